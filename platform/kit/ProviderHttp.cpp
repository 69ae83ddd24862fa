/*
 * Sends a provider request through the engine's HttpClient and reduces the response to a status, a
 * body and an error text; it also percent-encodes text for queries.
 */
#include "platform/kit/ProviderHttp.h"

#include <utility>

#include "platform/network/HttpClient.h"

namespace kit {

void providerRequest(const std::string& method, const std::string& url, const std::string& body,
                     ProviderDone done) {
    using engine::network::HttpClient;
    using engine::network::HttpRequest;
    using engine::network::HttpResponse;
    HttpRequest request;
    request.url = url;
    // For any other method the request keeps its default method, and body is ignored.
    if (method == "POST") {
        request.method = HttpRequest::Method::Post;
        request.body = body;
        request.headers.push_back("Content-Type: application/json");
    }
    request.callback = [done = std::move(done)](const HttpResponse& response) {
        // A reply of exactly 1048576 bytes still passes; a longer one reaches done with an empty
        // body.
        if (response.body.size() > kMaxProviderReply) {
            done(response.status, std::string(), "the reply is too long");
            return;
        }
        // An answer outside 2xx still is an answer: its status and body tell why.
        done(response.status, response.body, response.status == 0 ? response.error : std::string());
    };
    HttpClient::getInstance()->sendImmediate(std::move(request));
}

std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps bytes above 127 positive, so c >> 4 stays within the 16 hex digits. A
    // space (0x20) becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace kit
