#pragma once

#include <rapidjson/document.h>

#include <string>

namespace testsupport {

class TestServer;

// The control routes of the test server's social network (/__social/):
// its users, who logs in, refusals, and the requests it received. Each call
// waits for the answer, running engine frames (main thread).
class SocialControl {
public:
    explicit SocialControl(const TestServer& server) : server_(server) {}

    // POST with a JSON body, or GET when body is empty; the parsed answer.
    rapidjson::Document call(const std::string& what, const std::string& body = "") const;
    void reset() const { call("reset", "{}"); }
    // A user: id, name, the ids of friends already known, and whether the
    // user has the game (friends who do not can be invited).
    void addUser(const std::string& id, const std::string& name, const std::string& friendsJson = "[]",
                 bool installed = true) const;
    void loginAs(const std::string& id) const;
    // The next call of route ("login", "friends", "graph") answers with this
    // JSON's status, error, body or delay instead.
    void refuse(const std::string& json) const { call("refuse", json); }
    // The provider's address as the kit's "SocialNetworkProvider" setting.
    std::string address() const;

private:
    const TestServer& server_;
};

}  // namespace testsupport
