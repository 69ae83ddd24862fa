// The sign-in chains end to end on this machine: the desktop plug-in kit
// (local games account, the test server's social network as its provider),
// the local game server and its chat channel (/chat). No prompt pop-up:
// each failure reports its code at once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "online/ChannelServices.h"
#include "online/ChatSocketServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/DesktopSocialNetwork.h"
#include "platform/kit/PluginKit.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/SocialControl.h"
#include "tests/support/TestServer.h"

namespace {

class DesktopSignInTest : public onlinetest::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        login()->deleteAllCallbacks();
        // Fresh desktop parts (installed again on first use).
        auto* kitParts = kit::PluginKit::getInstance();
        kitParts->install(std::unique_ptr<kit::GamesAccount>());
        kitParts->install(std::unique_ptr<kit::SocialNetwork>());
        kitParts->install(std::unique_ptr<kit::Analytics>());
        facebook()->friendList.clear();
        facebook()->fetchedFriends.clear();
        facebook()->friendIdList.clear();
        facebook()->playerName.clear();
        facebook()->installServerLinks();  // the fixture emptied the server client's links

        social().reset();
        social().addUser("100", "Ada Love");
        social().addUser("200", "Bo Plays", R"(["100"])");
        social().addUser("300", "Cy Watches", R"(["100"])");
        social().loginAs("100");
        engine::UserDefault::getInstance()->setStringForKey(kit::DesktopSocialNetwork::kProviderSetting,
                                                           social().address());
        // Bo plays the game; Cy does not.
        bo_ = addPlayer(R"({"name":"Bo","facebook_id":"200"})", false);

        // The chat channel of the same server, trusting its CA.
        ASSERT_TRUE(local().copyCaFile(work.file("cacert.pem")));
        engine::FileUtils::getInstance()->addSearchPath(work.path(), true);
        ChannelServices::getInstance()->reset();
        ChannelServices::getInstance()->socketPort = testServer().port();
        engine::setLogObserver([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogObserver(nullptr);
        login()->deleteAllCallbacks();
        facebook()->stopUpdateOnlineStatus();
        ChatSocketServerHandler::destroyInstance();
        ChannelServices::getInstance()->reset();
        settle(0.05);
        auto* kitParts = kit::PluginKit::getInstance();
        kitParts->install(std::unique_ptr<kit::SocialNetwork>());
        OnlineTest::TearDown();
    }
    static VNLoginManager* login() { return VNLoginManager::getInstance(); }
    static VNFacebookManager* facebook() { return VNFacebookManager::sharedManager(); }
    static UserDefaultManager* store() { return UserDefaultManager::getInstance(); }
    static testsupport::SocialControl social() { return testsupport::SocialControl(testServer()); }

    std::optional<int> signIn() {
        std::optional<int> result;
        login()->initialLogin([&result](int code) { result = code; });
        waitFor([&result] { return result.has_value(); });
        return result;
    }
    std::optional<bool> linkSocial() {
        std::optional<bool> outcome;
        login()->facebookLogin([&outcome](bool ok) { outcome = ok; });
        waitFor([&outcome] { return outcome.has_value(); });
        return outcome;
    }
    // Signs in to the games account and the server, then links the social account.
    void signInAndLink() {
        ASSERT_EQ(signIn(), 1);
        ASSERT_EQ(linkSocial(), true);
    }
    bool chatJoined() {
        ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
        if (!waitFor([chat] { return chat->socketState == 3; })) return false;
        // Sent and confirmed only once the server took our id and token.
        auto message = std::make_shared<ChatMessage>();
        message->receiverId = bo_.userId;
        message->text = "hello";
        bool confirmed = false;
        chat->sendMessage(message, [&confirmed](const ChatMessagePtr&) { confirmed = true; });
        return waitFor([&confirmed] { return confirmed; }, 5.0);
    }

    onlinetest::Player bo_;
    std::vector<std::string> logLines_;
};

TEST_F(DesktopSignInTest, LinkingFetchesTheProfileFriendsAndJoinsTheChat) {
    signInAndLink();
    const std::string token = store()->getFacebookAccessToken();
    EXPECT_FALSE(token.empty());
    EXPECT_TRUE(store()->isFacbookLogin());
    EXPECT_EQ(store()->getFacebookPlayerId(), "100");
    EXPECT_EQ(store()->getPlayerName(), "Ada Love");
    EXPECT_EQ(facebook()->playerName, "Ada Love");
    // The server now holds the social id with the player's record.
    ASSERT_NE(store()->getMyBuddyDetail(), nullptr);
    EXPECT_EQ(store()->getMyBuddyDetail()->facebookId, 100u);

    // Of the two friends only the one who plays stays, found by the refresh.
    ASSERT_TRUE(waitFor([] { return facebook()->friendList.size() == 1; }));
    EXPECT_EQ(facebook()->friendList[0]->userId, bo_.userId);
    EXPECT_EQ(facebook()->friendList[0]->facebookId, 200u);
    EXPECT_TRUE(facebook()->isUpdatingOnlineStatus());
    EXPECT_TRUE(chatJoined());

    // The token from outside went only to the settings store and the
    // server's link request; no log line holds it.
    for (const std::string& line : logLines_) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(DesktopSignInTest, ASignInAfterLinkingRunsEveryStepInOneCall) {
    signInAndLink();
    ChatSocketServerHandler::destroyInstance();
    login()->deleteAllCallbacks();
    facebook()->stopUpdateOnlineStatus();
    facebook()->friendList.clear();

    EXPECT_EQ(signIn(), 1);
    EXPECT_EQ(store()->getMyBuddyDetail()->facebookId, 100u);
    EXPECT_TRUE(waitFor([] { return facebook()->friendList.size() == 1; }));
    EXPECT_TRUE(chatJoined());
}

TEST_F(DesktopSignInTest, FriendDetailsOfTheRunningRefreshNeverBecomeTheOwnRecord) {
    signInAndLink();
    ASSERT_TRUE(waitFor([] { return facebook()->friendList.size() == 1 && facebook()->friendList[0]->isDetailsFetched; }));
    ASSERT_TRUE(facebook()->isUpdatingOnlineStatus());
    const std::uint64_t me = server()->userId;
    // Bo's details are asked again at the next refresh, while the sign-in
    // asks for the player's own record.
    facebook()->friendList[0]->isDetailsFetched = false;
    login()->deleteAllCallbacks();
    std::optional<int> result;
    login()->initialLogin([&result](int code) { result = code; });
    engine::Director::getInstance()->advance(VNFacebookManager::kRefreshInterval + 0.1f);
    ASSERT_TRUE(waitFor([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, 1);
    ASSERT_NE(store()->getMyBuddyDetail(), nullptr);
    EXPECT_EQ(store()->getMyBuddyDetail()->userId, me);
    EXPECT_EQ(store()->getMyBuddyDetail()->facebookId, 100u);
    EXPECT_TRUE(store()->isFacbookLogin());
    EXPECT_GE(queries("user.getDetail").size(), 3u);  // the own record twice, Bo's at least once
}

TEST_F(DesktopSignInTest, TheChatStepKeepsALiveConnection) {
    signInAndLink();
    ASSERT_TRUE(chatJoined());
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    const engine::network::SocketIOClient* live = chat->getClient();
    std::optional<bool> connected;
    login()->connectToChat([&connected](bool ok) { connected = ok; });
    ASSERT_TRUE(waitFor([&connected] { return connected.has_value(); }));
    EXPECT_TRUE(*connected);
    // The same connection, not a second one opened beside it.
    EXPECT_EQ(chat->getClient(), live);
    EXPECT_EQ(chat->socketState, 3);
    EXPECT_TRUE(chatJoined());
}

TEST_F(DesktopSignInTest, TheFiveSecondRefreshFollowsAFriendGoingOffline) {
    signInAndLink();
    ASSERT_TRUE(waitFor([] { return facebook()->friendList.size() == 1 && facebook()->friendList[0]->isDetailsFetched; }));
    const std::shared_ptr<BuddyDetail> bo = facebook()->friendList[0];
    EXPECT_EQ(bo->name, "Bo");
    const auto refresh = [] { engine::Director::getInstance()->advance(VNFacebookManager::kRefreshInterval + 0.1f); };
    refresh();
    EXPECT_TRUE(waitFor([bo] { return bo->status == 1; }));
    addPlayer(R"({"user_id":)" + std::to_string(bo_.userId) + R"(,"name":"Bo","facebook_id":"200","is_online":0})",
              false);
    refresh();
    EXPECT_TRUE(waitFor([bo] { return bo->status == 0; }));
    EXPECT_EQ(facebook()->getBuddyDetailByUserId(bo_.userId), bo);  // the same record, kept
}

TEST_F(DesktopSignInTest, RefusalsOfTheSocialNetworkFailTheLink) {
    struct Case {
        const char* name;
        const char* refusal;
        size_t linkRequests;  // sent before the refusal ended the chain
    };
    const Case cases[] = {
        {"login refused", R"({"route":"login","status":403,"error":"account suspended"})", 0},
        {"profile refused", R"({"route":"graph","status":500,"error":"graph down"})", 0},
        {"friends refused", R"({"route":"friends","status":503,"error":"try later"})", 1},
    };
    ASSERT_EQ(signIn(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control("reset", "{}");
        addPlayer(R"({"name":"Me"})");
        social().refuse(c.refusal);
        EXPECT_EQ(linkSocial(), false);
        EXPECT_EQ(queries("user.linkAccount").size(), c.linkRequests);
        login()->deleteAllCallbacks();
    }
    EXPECT_FALSE(facebook()->isUpdatingOnlineStatus());
}

TEST_F(DesktopSignInTest, TheAccountInUseMovesToThisDevice) {
    // This device links first.
    signInAndLink();
    const std::uint64_t first = server()->userId;
    ChatSocketServerHandler::destroyInstance();
    login()->deleteAllCallbacks();
    facebook()->logout();
    settle(0.2);

    // Another games account on this machine (another device), same social user.
    const onlinetest::Player other = addPlayer(R"({"name":"Other"})");
    store()->setFacebookLoggedIn(false);
    EXPECT_EQ(linkSocial(), true);  // without a pop-up the move needs no question
    EXPECT_EQ(server()->userId, first);
    EXPECT_NE(server()->accessToken, other.accessToken);
    const auto links = queries("user.linkAccount");
    ASSERT_GE(links.size(), 2u);
    EXPECT_NE(links.back().find("force_link=1"), std::string::npos) << links.back();
    EXPECT_TRUE(chatJoined());
}

}  // namespace
