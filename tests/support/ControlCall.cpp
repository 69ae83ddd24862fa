/*
 * Makes an asynchronous request read like a plain function call: the callback fills a local answer
 * while the caller pumps engine frames until `answered` is set.
 */
#include "tests/support/ControlCall.h"

#include <gtest/gtest.h>

#include "platform/network/HttpClient.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TestServer.h"

namespace testsupport {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

ControlAnswer controlCall(const TestServer& server, const std::string& path, const std::string& body) {
    HttpRequest request;
    request.url = server.url(path);
    if (!body.empty()) {
        request.method = HttpRequest::Method::Post;
        request.body = body;
        request.headers.push_back("Content-Type: application/json");
    }
    ControlAnswer answer;
    request.callback = [&answer](const HttpResponse& r) {
        answer.succeeded = r.succeeded;
        answer.body = r.body;
        answer.error = r.error;
        // Set for a failed reply too, so the wait ends on either outcome and the caller tells them
        // apart by `succeeded`.
        answer.answered = true;
    };
    const HttpClient::RequestId id = HttpClient::getInstance()->sendImmediate(std::move(request));
    if (!pumpUntil([&answer] { return answer.answered; })) {
        // The callback holds `answer`: it must not run after we return.
        HttpClient::getInstance()->cancel(id);
        // Not fatal: the test goes on, and the caller gets an answer with both flags false and an
        // empty body.
        ADD_FAILURE() << "control " << path << " did not answer";
    }
    return answer;
}

}  // namespace testsupport
