#include "tests/support/SocialControl.h"

#include <gtest/gtest.h>

#include "platform/network/HttpClient.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TestServer.h"

namespace testsupport {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

rapidjson::Document SocialControl::call(const std::string& what, const std::string& body) const {
    HttpRequest request;
    request.url = server_.url("/__social/" + what);
    if (!body.empty()) {
        request.method = HttpRequest::Method::Post;
        request.body = body;
        request.headers.push_back("Content-Type: application/json");
    }
    bool done = false;
    std::string text;
    request.callback = [&](const HttpResponse& r) {
        EXPECT_TRUE(r.succeeded) << "social control " << what << ": " << r.error << " " << r.body;
        text = r.body;
        done = true;
    };
    const HttpClient::RequestId id = HttpClient::getInstance()->sendImmediate(std::move(request));
    if (!pumpUntil([&] { return done; })) {
        HttpClient::getInstance()->cancel(id);
        ADD_FAILURE() << "social control " << what << " did not answer";
    }
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    return d;
}

void SocialControl::addUser(const std::string& id, const std::string& name, const std::string& friendsJson) const {
    call("user", R"({"id":")" + id + R"(","name":")" + name + R"(","friends":)" + friendsJson + "}");
}

void SocialControl::loginAs(const std::string& id) const { call("login-as", R"({"id":")" + id + R"("})"); }

std::string SocialControl::address() const { return server_.url("/social"); }

}  // namespace testsupport
