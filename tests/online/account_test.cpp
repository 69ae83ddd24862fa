/*
 * Runs the account calls of the server client (sign-in, update, detail, linking, friend list)
 * against the local game server. A test usually sets up a player or scripts a reply, makes the
 * call, then pumps frames until the callback has run. It checks the raw query the server received
 * and the state the client was left in. Some replies are meant to call nothing back, so those
 * tests let a fixed time pass and check that nothing happened.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "online/UrlEncode.h"
#include "tests/online/OnlineFixture.h"

using onlinetest::OnlineTest;

namespace {

class AccountTest : public OnlineTest {
protected:
    // Tells three outcomes apart: true or false is what the callback was given, and an empty
    // optional means that no callback came within `wait` seconds. That is why the result of
    // waitFor is not needed here.
    std::optional<bool> login(const std::string& googleId, const std::string& name = "", double wait = 5) {
        std::optional<bool> got;
        server()->loginToServer(googleId, [&](bool ok) { got = ok; }, name);
        waitFor([&] { return got.has_value(); }, wait);
        return got;
    }
};

TEST_F(AccountTest, LoginAddressSendsThePushTokenOnlyWhenReal) {
    const std::string token26(26, 'T');
    // The border is between 25 and 26 bytes: 25 times 'x' is left out, 26 times 'T' is sent. The
    // last token has 30 bytes and an '&', which would split the query if it went out unencoded.
    const struct { std::string token; bool sent; } cases[] = {
        {"Not Ready", false}, {"Error", false}, {std::string(25, 'x'), false}, {token26, true},
        {token26 + "&x=1", true}};
    for (const auto& c : cases) {
        // Forgets the logins of earlier rounds; otherwise the count of one below would fail from
        // the second token on.
        control("reset", "{}");
        VNDataManager::getInstance()->setDeviceToken(c.token);
        ASSERT_TRUE(login("g&1", "A b").value_or(false)) << c.token;
        const auto q = queries("user.login");
        ASSERT_EQ(q.size(), 1u);
        // The whole query is compared as text, so the order of the items counts too: the optional
        // push token stands between the name and methodName.
        std::string expected = "applicationKey=60718&type=1&google_id=g%261&name=A%20b";
        if (c.sent) expected += "&android_push_token=" + urlencode(c.token);
        EXPECT_EQ(q[0], expected + "&methodName=user.login") << c.token;
    }
}

// The id is 2^63 - 1. Read through a double it would round up to 9223372036854775808, so this
// fails if the id loses precision on its way.
TEST_F(AccountTest, LoginStoresTheWhole64BitIdAndToken) {
    control("player", R"({"user_id":"9223372036854775807","google_id":"big"})");
    ASSERT_TRUE(login("big").value_or(false));
    EXPECT_EQ(server()->userId, 9223372036854775807ULL);
    EXPECT_FALSE(server()->accessToken.empty());
    EXPECT_EQ(server()->requestStatus[ServerRequestTypeSignIn], ServerRequestStatusRunning);
}

// Two replies without a user id: the refused name ends in a callback with false, while code 1 ends
// in silence. The second login waits just one second because it is expected to use up its whole
// wait.
TEST_F(AccountTest, LoginWithoutUserIdAnswersOnlyForCode237) {
    EXPECT_EQ(login("g", "offensive"), std::optional<bool>(false));
    script(R"({"method":"user.login","code":1,"msg":{}})");
    EXPECT_EQ(login("g", "", 1.0), std::nullopt) << "other codes call nothing back";
    EXPECT_EQ(server()->userId, 0u);
}

TEST_F(AccountTest, LoginTellsTheChatChannelTheNewCredentials) {
    std::uint64_t chatId = 0;
    std::string chatToken;
    server()->links.updateChatCredentials = [&](std::uint64_t id, const std::string& t) {
        chatId = id;
        chatToken = t;
    };
    ASSERT_TRUE(login("g7").value_or(false));
    EXPECT_EQ(chatId, server()->userId);
    EXPECT_EQ(chatToken, server()->accessToken);
}

TEST_F(AccountTest, UpdateSendsOnlyGivenItemsAndReportsCodes) {
    int code = 0;
    // The answer is checked without pumping a frame, so code 3 has to be given inside the call
    // itself.
    server()->updatePlayerDetail([&](int c) { code = c; }, "x", 0, 0, 0, 0, 0, false);
    EXPECT_EQ(code, 3) << "not signed in";

    addPlayer();
    const std::string longName = "Abcdefghij Klmnopqrstuvwxyz1234";  // 31 bytes
    // Zero, an empty name and false mean "not given" and leave their key out of the query. The
    // 31-byte name is expected to go out as the 10 bytes before its space. Result 1 is a
    // successful update, 2 a refused name.
    const struct { std::string name; int pc, op, g, coin, last; bool sw; std::string tail; int result; } cases[] = {
        {"", 0, 0, 0, 0, 0, false, "&methodName=user.update", 1},
        {"Ann & Bo", 1, 2, 2, 50, 9, true,
         "&methodName=user.update&name=Ann%20%26%20Bo&profile_category=1&online_preference=2&gender=2&coin=50"
         "&last_notification_id=9&switch_account=1", 1},
        {longName, 0, 0, 0, 0, 0, false, "&methodName=user.update&name=Abcdefghij", 1},
        {"offensive word", 0, 0, 0, 0, 0, false, "&methodName=user.update&name=offensive%20word", 2},
    };
    for (const auto& c : cases) {
        control("reset", "{}");
        addPlayer();
        code = 0;
        server()->updatePlayerDetail([&](int r) { code = r; }, c.name, c.pc, c.op, c.g, c.coin, c.last, c.sw);
        ASSERT_TRUE(waitFor([&] { return code != 0; })) << c.name;
        EXPECT_EQ(code, c.result) << c.name;
        const auto q = queries("user.update");
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(afterPrefix(q[0]), c.tail);
    }
    // A body that is not JSON still has to reach the callback, as code 333, or the caller would
    // wait for ever.
    script(R"({"method":"user.update","body":"oops"})");
    code = 0;
    server()->updatePlayerDetail([&](int r) { code = r; }, "", 0, 0, 0, 5, 0, false);
    ASSERT_TRUE(waitFor([&] { return code != 0; }));
    EXPECT_EQ(code, 333);
}

// The value 2 stands for the "no" side of three items here: gender gives isMale false,
// online_preference gives onlinePreference false and profile_category gives isPictureVisible
// false. The Facebook id is 2^64 - 1, which fits an unsigned 64-bit number but no signed one.
TEST_F(AccountTest, GetDetailFillsTheRecordAndSeedsTheNotificationIdOnce) {
    const onlinetest::Player me = addPlayer(
        R"({"name":"Me","gender":2,"coin":77,"online_preference":2,"facebook_id":"18446744073709551615",
            "last_notification_id":12,"profile_category":2,"total_match":5,"match_won":3,"match_lost":2,
            "normal_rank":9,"smart_rank":4})");
    ServerHandler::BuddyPtr got;
    bool called = false;
    server()->getPlayerDetails(me.userId, [&](ServerHandler::BuddyPtr b) { got = b; called = true; });
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->userId, me.userId);
    EXPECT_EQ(got->name, "Me");
    EXPECT_FALSE(got->isMale);
    EXPECT_FALSE(got->onlinePreference);
    EXPECT_FALSE(got->isPictureVisible);
    EXPECT_EQ(got->facebookId, 18446744073709551615ULL);
    // The order of the statistics is part of what is checked: matches played, won, lost, then
    // coins, then normal rank.
    const int stats[5] = {5, 3, 2, 77, 9};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got->statistics[i], stats[i]) << i;
    EXPECT_EQ(got->smartRank, 4);
    EXPECT_EQ(got->status, 2);
    EXPECT_EQ(server()->lastNotificationId, 12);

    control("player", R"({"user_id":"5","last_notification_id":40})");
    server()->lastNotificationId = 30;
    called = false;
    server()->getPlayerDetails(me.userId, [&](ServerHandler::BuddyPtr) { called = true; });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(server()->lastNotificationId, 30) << "only while still -1";
    EXPECT_EQ(afterPrefix(queries("user.getDetail")[0]),
              "&methodName=user.getDetail&other_user_id=" + std::to_string(me.userId));
}

TEST_F(AccountTest, GetDetailOfAnUnknownPlayerIsNullAndAnInvalidReplyIsSilent) {
    addPlayer();
    bool called = false;
    // Starts as a real record, so that the null seen afterwards must have come from the callback.
    ServerHandler::BuddyPtr got = std::make_shared<BuddyDetail>();
    server()->getPlayerDetails(424242, [&](ServerHandler::BuddyPtr b) { got = b; called = true; });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(got, nullptr);

    called = false;
    script(R"({"method":"user.getDetail","msg":{"user_id":-4}})");
    server()->getPlayerDetails(1, [&](ServerHandler::BuddyPtr b) { got = b; called = true; });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(got, nullptr) << "a negative id is no usable id";

    called = false;
    script(R"({"method":"user.getDetail","code":500})");
    server()->getPlayerDetails(1, [&](ServerHandler::BuddyPtr) { called = true; });
    settle(0.5);
    EXPECT_FALSE(called);
}

TEST_F(AccountTest, LinkAccountTellsLinkedInUseAndMovedApart) {
    const onlinetest::Player other = addPlayer(R"({"name":"Other"})");
    // The account belongs to "other".
    bool done = false;
    // Without force, the first link of a free account runs the last callback. This also makes
    // "other" the holder for the steps below.
    server()->linkFacebookId("fb&tok", 0, nullptr, [&] { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_EQ(queries("user.linkAccount").size(), 1u);
    EXPECT_EQ(afterPrefix(queries("user.linkAccount")[0]),
              "&methodName=user.linkAccount&type=1&account_id=fb%26tok&force_link=0");

    addPlayer();
    int first = 0, second = 0;
    server()->linkFacebookId("fb&tok", 0, [&] { ++first; }, [&] { ++second; });
    ASSERT_TRUE(waitFor([&] { return first + second > 0; }));
    EXPECT_EQ(first, 1) << "in use elsewhere: code 228";
    EXPECT_EQ(second, 0);

    std::vector<std::string> order;
    // Finishing at once lets the client go on to its own callback. The expected order shows that
    // the chat gets the new credentials before it reconnects, as it would otherwise come back with
    // the old ones.
    server()->links.reconnectChat = [&](std::function<void()> finished) {
        order.push_back("reconnect");
        finished();
    };
    server()->links.updateChatCredentials = [&](std::uint64_t, const std::string&) { order.push_back("credentials"); };
    first = 0;
    server()->linkFacebookId("fb&tok", 1, [&] { ++first; order.push_back("first"); }, nullptr);
    ASSERT_TRUE(waitFor([&] { return first > 0; }));
    EXPECT_EQ(server()->userId, other.userId) << "the account moved to this device";
    EXPECT_NE(server()->accessToken, other.accessToken) << "with a new token";
    EXPECT_EQ(order, (std::vector<std::string>{"credentials", "reconnect", "first"}));

    script(R"({"method":"user.linkAccount","code":228})");
    first = 0;
    server()->linkFacebookId("fb&tok", 1, [&] { ++first; }, nullptr);
    settle(0.5);
    EXPECT_EQ(first, 0) << "force 1 and 228 call nothing";
}

TEST_F(AccountTest, FriendListRepliesNeedTheSignedInStateAndFillKnownFriends) {
    addPlayer();
    addPlayer(R"({"facebook_id":"111","is_online":1,"gender":2})", false);
    addPlayer(R"({"facebook_id":"222","is_online":3,"profile_category":2})", false);
    addPlayer(R"({"facebook_id":"333"})", false);
    auto known = std::make_shared<BuddyDetail>();
    known->facebookId = 111;
    known->isDetailsFetched = true;
    std::vector<ServerHandler::BuddyPtr> added;
    // Stands in for the friend list: 111 is found and updated in place, while an id without a
    // record leads to a new one handed to addFetchedFriend.
    server()->links.friendByFacebookId = [&](std::uint64_t id) { return id == 111 ? known : nullptr; };
    server()->links.addFetchedFriend = [&](const ServerHandler::BuddyPtr& b) { added.push_back(b); };

    bool called = false;
    server()->setUserIdAndOnlineStatusForFacebookFriend("111,222", [&] { called = true; });
    settle(0.5);
    EXPECT_FALSE(called) << "not signed in: dropped";
    EXPECT_EQ(server()->friendIdList, "111,222");

    // addPlayer leaves this status unset, so the test sets the state a real login ends in. Without
    // it the reply would be dropped as above.
    server()->requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusRunning;
    // The server also names 333, which was not asked about.
    script(R"({"method":"buddyRoom.getUserList","msg":{"fb_friends":[
        {"facebook_id":111,"user_id":4000000000,"is_online":1,"gender":2},
        {"facebook_id":222,"user_id":8,"is_online":3,"profile_category":2},
        {"facebook_id":333,"user_id":9,"is_online":1}, "junk"]}})");
    server()->setUserIdAndOnlineStatusForFacebookFriend("111,222", [&] { called = true; });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(afterPrefix(queries("buddyRoom.getUserList").back()),
              "&fb_friend_list=111%2c222&methodName=buddyRoom.getUserList");
    // 4000000000 is above 2147483647, so an id squeezed into a signed 32-bit number would show
    // here.
    EXPECT_EQ(known->userId, 4000000000ULL);
    EXPECT_EQ(known->status, 1);
    EXPECT_FALSE(known->isMale);
    // Of the four entries one is new: 111 is known already, 333 was not asked for and "junk" is no
    // object.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->facebookId, 222u);
    EXPECT_EQ(added[0]->userId, 8u);
    EXPECT_EQ(added[0]->status, 3);
    EXPECT_FALSE(added[0]->isPictureVisible);
    EXPECT_TRUE(added[0]->name.empty());

    // A friend hiding the online state keeps its status.
    known->onlinePreference = false;
    // The script was used up by the call before, so the stored player answers, with is_online 1.
    // An overwritten status would therefore read 1 instead of 2.
    known->status = 2;
    called = false;
    server()->setUserIdAndOnlineStatusForFacebookFriend("111", [&] { called = true; });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(known->status, 2);
}

}  // namespace
