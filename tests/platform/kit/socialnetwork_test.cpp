#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/UserDefault.h"
#include "platform/kit/DesktopSocialNetwork.h"
#include "tests/platform/kit/KitFixture.h"
#include "tests/platform/kit/ProviderStub.h"
#include "tests/platform/kit/RecordingListeners.h"

namespace {

class DesktopSocialNetworkTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        network_.init(&listener_);
    }
    void useProvider(const ProviderStub& provider) {
        engine::UserDefault::getInstance()->setStringForKey("SocialNetworkProvider", provider.address() + "/");
    }
    // Waits for the next notice.
    bool heardSoMany(size_t count) {
        return framesUntil([&] { return listener_.heard.size() >= count; });
    }

    RecordingListener listener_;
    kit::DesktopSocialNetwork network_;
};

// A friendly provider: logs anyone in, knows two friends, echoes graph paths.
ProviderStub::Reply friendly(const ProviderStub::Request& request) {
    if (request.target == "/social/login") {
        return {200, R"({"access_token":"tok en&1","user":{"id":"u-1","name":"Ada"}})"};
    }
    if (request.target.rfind("/social/friends?", 0) == 0) {
        return {200, R"({"data":[{"id":"u-2","name":"Bo"},{"name":"no id"},{"id":"u-3","name":"Cy"}]})"};
    }
    if (request.target.rfind("/social/graph/", 0) == 0) {
        return {200, R"({"echo":")" + request.method + "\"}"};
    }
    return {404, R"({"error":"unknown"})"};
}

TEST_F(DesktopSocialNetworkTest, WithoutAProviderLoginFailsWithAClearMessage) {
    network_.login({"public_profile"});
    EXPECT_TRUE(listener_.heard.empty());
    nextFrame();
    ASSERT_EQ(listener_.heard.size(), 1u);
    EXPECT_EQ(listener_.heard[0], "login failed: no social network provider is set (setting \"SocialNetworkProvider\")");
    EXPECT_FALSE(network_.isLoggedIn());

    network_.fetchFriends();
    network_.graphRequest("me", "GET", {}, "me");
    nextFrame();
    EXPECT_EQ(listener_.heard[1], "friends failed: no social network provider is set");
    EXPECT_EQ(listener_.heard[2], R"(graph me {"error":"no social network provider is set"})");
}

TEST_F(DesktopSocialNetworkTest, LogsInFetchesFriendsAndAnswersGraphRequests) {
    ProviderStub provider(friendly);
    useProvider(provider);
    network_.login({"user_friends", "public_profile"});
    ASSERT_TRUE(heardSoMany(2));
    EXPECT_EQ(listener_.heard[0], "login ok");
    EXPECT_EQ(listener_.heard[1], "user u-1 Ada");
    EXPECT_TRUE(network_.isLoggedIn());
    EXPECT_EQ(network_.getAccessToken(), "tok en&1");
    ASSERT_EQ(provider.requests().size(), 1u);
    EXPECT_EQ(provider.requests()[0].method, "POST");
    EXPECT_EQ(provider.requests()[0].body, R"({"permissions":["user_friends","public_profile"]})");

    network_.fetchFriends();
    ASSERT_TRUE(heardSoMany(3));
    EXPECT_EQ(listener_.heard[2], "friends ok");
    const std::vector<kit::KitUser> friends = network_.getFriends();
    ASSERT_EQ(friends.size(), 2u);  // the entry without an id is left out
    EXPECT_EQ(friends[0].id, "u-2");
    EXPECT_EQ(friends[1].name, "Cy");
    EXPECT_EQ(provider.requests()[1].target, "/social/friends?access_token=tok%20en%261");

    network_.graphRequest("/me/picture", "POST", {{"type", "large"}, {"a b", "c&d"}}, "picture");
    ASSERT_TRUE(heardSoMany(4));
    EXPECT_EQ(listener_.heard[3], R"(graph picture {"echo":"POST"})");
    EXPECT_EQ(provider.requests()[2].target,
              "/social/graph/me/picture?access_token=tok%20en%261&a%20b=c%26d&type=large");

    network_.logout();
    EXPECT_FALSE(network_.isLoggedIn());
    EXPECT_TRUE(network_.getFriends().empty());
}

TEST_F(DesktopSocialNetworkTest, TheProvidersRefusalIsTheMessage) {
    ProviderStub provider([](const ProviderStub::Request&) {
        return ProviderStub::Reply{403, R"({"error":"account suspended"})"};
    });
    useProvider(provider);
    network_.login({"public_profile"});
    ASSERT_TRUE(heardSoMany(1));
    EXPECT_EQ(listener_.heard[0], "login failed: account suspended");
    EXPECT_FALSE(network_.isLoggedIn());
}

TEST_F(DesktopSocialNetworkTest, UnreadableRepliesAreFailures) {
    ProviderStub provider([](const ProviderStub::Request& request) {
        if (request.target == "/social/login") return ProviderStub::Reply{200, R"({"user":{}})"};
        return ProviderStub::Reply{200, "not json"};
    });
    useProvider(provider);
    network_.login({});
    ASSERT_TRUE(heardSoMany(1));
    EXPECT_EQ(listener_.heard[0], "login failed: the provider gave no access token");
}

TEST_F(DesktopSocialNetworkTest, AnUnreachableProviderIsAFailure) {
    std::string address;
    {
        ProviderStub gone(friendly);
        address = gone.address();
    }
    engine::UserDefault::getInstance()->setStringForKey("SocialNetworkProvider", address);
    network_.login({});
    ASSERT_TRUE(heardSoMany(1));
    EXPECT_EQ(listener_.heard[0].rfind("login failed: the social network provider cannot be reached", 0), 0u)
        << listener_.heard[0];
}

}  // namespace
