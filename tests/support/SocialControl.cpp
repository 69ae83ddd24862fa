/*
 * Turns calls on the test server's social network into JSON requests under /__social/ and parses
 * the answers.
 */
#include "tests/support/SocialControl.h"

#include <gtest/gtest.h>

#include "tests/support/ControlCall.h"
#include "tests/support/TestServer.h"

namespace testsupport {

// An answer that reports failure fails the test but does not stop it. A body that is not JSON
// leaves a null document, so check its type before reading members.
rapidjson::Document SocialControl::call(const std::string& what, const std::string& body) const {
    const ControlAnswer answer = controlCall(server_, "/__social/" + what, body);
    if (answer.answered) {
        EXPECT_TRUE(answer.succeeded) << "social control " << what << ": " << answer.error << " " << answer.body;
    }
    rapidjson::Document d;
    d.Parse(answer.body.c_str(), answer.body.size());
    return d;
}

// The strings go in unescaped, so id and name must not hold quotes or backslashes, and friendsJson
// must itself be a JSON array. addUser("7", "An") sends
// {"id":"7","name":"An","friends":[],"installed":true}.
void SocialControl::addUser(const std::string& id, const std::string& name, const std::string& friendsJson,
                            bool installed) const {
    call("user", R"({"id":")" + id + R"(","name":")" + name + R"(","friends":)" + friendsJson +
                     R"(,"installed":)" + (installed ? "true" : "false") + "}");
}

void SocialControl::loginAs(const std::string& id) const { call("login-as", R"({"id":")" + id + R"("})"); }

std::string SocialControl::address() const { return server_.url("/social"); }

}  // namespace testsupport
