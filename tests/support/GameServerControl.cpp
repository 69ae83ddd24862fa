#include "tests/support/GameServerControl.h"

#include <gtest/gtest.h>

#include "platform/network/HttpClient.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TestServer.h"

namespace testsupport {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

rapidjson::Document GameServerControl::call(const std::string& what, const std::string& body) const {
    HttpRequest request;
    request.url = server_.url("/__game/" + what);
    if (!body.empty()) {
        request.method = HttpRequest::Method::Post;
        request.body = body;
        request.headers.push_back("Content-Type: application/json");
    }
    bool done = false;
    std::string text;
    request.callback = [&](const HttpResponse& r) {
        text = r.body;
        done = true;
    };
    HttpClient::getInstance()->sendImmediate(std::move(request));
    EXPECT_TRUE(pumpUntil([&] { return done; })) << "control " << what;
    rapidjson::Document d;
    d.Parse(text.c_str());
    return d;
}

std::vector<std::string> GameServerControl::requestField(const std::string& method, const char* field) const {
    rapidjson::Document d = call("requests?method=" + method);
    std::vector<std::string> out;
    if (d.IsArray())
        for (const auto& r : d.GetArray())
            if (r.IsObject() && r.HasMember(field) && r[field].IsString()) out.push_back(r[field].GetString());
    return out;
}

std::vector<std::string> GameServerControl::queries(const std::string& method) const {
    return requestField(method, "query");
}

std::vector<std::string> GameServerControl::bodies(const std::string& method) const {
    return requestField(method, "body");
}

}  // namespace testsupport
