#pragma once

#include <string>

namespace kit {

struct HttpReply {
    long status = 0;      // the HTTP status; 0 when no reply came
    std::string body;
    std::string error;    // why no reply came
};

// One blocking HTTP request to a social-network provider (worker threads
// only). body is sent as JSON for POST; GET sends none.
HttpReply providerRequest(const std::string& method, const std::string& url,
                          const std::string& body);

// Percent-encodes a query value.
std::string urlEncode(const std::string& text);

}  // namespace kit
