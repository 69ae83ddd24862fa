/*
 * Polls the local test server through ServerHandler and checks what each reply does to the last
 * handled id, the stored messages, the request listener and the peek notices. A reply is either
 * scripted whole or made by the server from items queued with the notify control call. The fixture
 * collects both message paths in vectors, which change only while the main loop is pumped, so a
 * test pumps first and reads them afterwards.
 */
#include <gtest/gtest.h>

#include "online/PeekNotificationHandler.h"
#include "online/ServerHandler.h"
#include "tests/online/OnlineFixture.h"

using onlinetest::OnlineTest;

namespace {

class PollTest : public OnlineTest {
protected:
    // The base set-up runs first because it resets the online services, which would drop a link or
    // listener put in before it.
    void SetUp() override {
        OnlineTest::SetUp();
        me = addPlayer(R"({"name":"Me"})");
        // The tests call getNotifications directly instead of starting to listen, so the request's
        // status is put to running by hand.
        server()->requestStatus[ServerRequestTypeNotification] = ServerRequestStatusRunning;
        server()->links.addNewMessageForUser = [this](const ChatMessagePtr& m) { stored.push_back(m); };
        server()->gameRequestListener = [this](ChatMessagePtr m) { heard.push_back(m); };
    }
    // One poll from `lastId`; waits until its reply had its effect or the
    // time passed.
    void poll(int lastId) {
        const std::size_t before = queries("user.update").size();
        server()->getNotifications(lastId);
        // A fixed time rather than a condition, because several polls are expected to change
        // nothing and so leave nothing to wait for.
        settle(0.25);
        (void)before;
    }
    int notify(const std::string& json) {
        rapidjson::Document d = control("notify", json);
        return d["id"].GetInt();
    }
    // Joins every update sent, so that a missing or repeated one changes the string. A single
    // update to id 7 reads "&methodName=user.update&last_notification_id=7;".
    std::string updates() {
        std::string out;
        for (const auto& q : queries("user.update")) out += afterPrefix(q) + ";";
        return out;
    }
    onlinetest::Player me;
    std::vector<ChatMessagePtr> stored;
    std::vector<ChatMessagePtr> heard;
};

TEST_F(PollTest, ScriptedRepliesFollowTheIdRules) {
    // Starting from 5, the id stays for an equal id, a missing one and one sent as a string. Only
    // the number 7 moves it, and only then is the server told.
    const struct { const char* msg; int lastBefore; int lastAfter; bool update; } cases[] = {
        {R"({"last_notification_id":5,"content":[{"notification_id":5,"notification_type":6,"message":"x"}]})", 5, 5, false},
        {R"({"content":[]})", 5, 5, false},
        {R"({"last_notification_id":"9"})", 5, 5, false},
        {R"({"last_notification_id":7,"content":[]})", 5, 7, true},
    };
    for (const auto& c : cases) {
        // The expectations below look at all user.update queries on record, so each case starts
        // from a reset server and a newly signed-in player.
        control("reset", "{}");
        me = addPlayer();
        script(std::string(R"({"method":"notification.get","msg":)") + c.msg + "}");
        poll(c.lastBefore);
        EXPECT_EQ(server()->lastNotificationId, c.lastAfter) << c.msg;
        if (c.update) {
            // The update is a request of its own that follows the reply, so it may reach the
            // server after poll has returned.
            ASSERT_TRUE(waitFor([&] { return queries("user.update").size() == 1; }, 3)) << c.msg;
            EXPECT_EQ(updates(), "&methodName=user.update&last_notification_id=" + std::to_string(c.lastAfter) + ";");
        } else {
            EXPECT_TRUE(queries("user.update").empty()) << c.msg;
        }
    }
    // The only item in these replies has type 6, which makes a notice and no stored message.
    EXPECT_TRUE(stored.empty());
}

TEST_F(PollTest, ItemsBecomeRequestsAndNotices) {
    std::vector<std::string> noticed;
    // Puts the type's number before the text. Notice types run one below the server's: item 18 has
    // notification_type 3 and is heard as "2- Rank".
    PeekNotificationHandler::getInstance()->noticeListener = [&](PeekNotificationWithType* n) {
        noticed.push_back(std::to_string(n->type) + n->text);
    };
    // Usable items stand between one without a type, two of types that are passed over (2 and 7)
    // and a plain string. Item 20 comes after the string to show that a bad entry does not end the
    // walk through the list.
    script(R"({"method":"notification.get","msg":{"last_notification_id":20,"content":[
        {"notification_id":11,"notification_type":1,"message":"Join me","message_id":"m1",
         "data":{"room_id":31,"user_id":6000000000,"room_user_id":44}},
        {"notification_id":12,"notification_type":1,"message":"Bare"},
        {"notification_id":13,"message":"no type"},
        {"notification_id":14,"notification_type":2,"message":"ignored"},
        {"notification_id":15,"notification_type":7,"message":"ignored"},
        {"notification_id":16,"notification_type":6,"message":"A friend just logged in"},
        {"notification_id":17,"notification_type":6,"message":"A friend just logged in"},
        {"notification_id":18,"notification_type":3,"message":"Rank"},
        {"notification_id":19,"notification_type":4,"message":"Left"},
        "junk",
        {"notification_id":20,"notification_type":5,"message":"Joined"}]}})");
    poll(10);
    ASSERT_EQ(stored.size(), 2u);
    ASSERT_EQ(heard.size(), 2u);
    // Compares pointers: the link and the listener get the same message object.
    EXPECT_EQ(heard[0], stored[0]);
    const ChatMessage& first = *stored[0];
    EXPECT_TRUE(first.isGameRequest);
    // The id does not fit in 32 bits, so a narrower conversion on the way would show here.
    EXPECT_EQ(first.senderId, 6000000000ULL);
    EXPECT_EQ(first.receiverId, me.userId);
    EXPECT_EQ(first.messageId, "m1");
    // The invitation's words go to request.message, and the chat text stays empty.
    EXPECT_TRUE(first.text.empty());
    EXPECT_EQ(first.request.notificationId, 11);
    EXPECT_EQ(first.request.roomId, 31);
    EXPECT_EQ(first.request.roomUserId, 44);
    EXPECT_EQ(first.request.message, "Join me");
    EXPECT_EQ(first.request.state, NotificationStateUnanswered);
    const ChatMessage& bare = *stored[1];
    // Item 12 has no data object and no message_id, which leaves zeros and an empty id instead of
    // dropping the request.
    EXPECT_EQ(bare.request.roomId, 0);
    EXPECT_EQ(bare.senderId, 0u);
    EXPECT_TRUE(bare.messageId.empty());
    EXPECT_EQ(server()->notifications.size(), 2u);

    EXPECT_EQ(noticed, (std::vector<std::string>{"5- A friend just logged in", "5- A friend just logged in",
                                                 "2- Rank", "3- Left", "4- Joined"}));
    EXPECT_EQ(PeekNotificationHandler::getInstance()->noticeQueue.size(), 4u) << "the equal notice queued once";
    EXPECT_EQ(server()->lastNotificationId, 20);
}

TEST_F(PollTest, MoreThanTheLimitIsFetchedOverTheNextPolls) {
    // The 13 items get ids 1 to 13. A poll asks for at most 10, so the first brings ids 1 to 10
    // and the second, sent from 10, brings the remaining three, ending with "r12".
    for (int i = 0; i < 13; ++i)
        notify("{\"user_id\":\"" + std::to_string(me.userId) +
               "\",\"notification_type\":1,\"message\":\"r" + std::to_string(i) + "\"}");
    poll(0);
    EXPECT_EQ(stored.size(), 10u);
    EXPECT_EQ(server()->lastNotificationId, 10) << "the last item handled, not the newest held";
    poll(server()->lastNotificationId);
    ASSERT_EQ(stored.size(), 13u);
    EXPECT_EQ(stored.back()->request.message, "r12");
    EXPECT_EQ(server()->lastNotificationId, 13);
    EXPECT_EQ(afterPrefix(queries("notification.get")[1]),
              "&methodName=notification.get&limit=10&last_notification_id=10");
}

TEST_F(PollTest, ASlowReplyDoesNotRepeatItemsAQuickerOneBrought) {
    const std::string mine = "{\"user_id\":\"" + std::to_string(me.userId) + "\",\"notification_type\":1,";
    notify(mine + "\"message\":\"a\"}");
    // Two polls in flight with the same id; the second answers late, when
    // the server holds one more.
    script(R"({"method":"notification.get","delay":0})");
    // Scripts are used up in order, so the first poll is answered at once and the second after 500
    // ms.
    script(R"({"method":"notification.get","delay":500})");
    server()->getNotifications(0);
    server()->getNotifications(0);
    // Waiting for "a" places the next notify after the first reply but before the second one is
    // due.
    ASSERT_TRUE(waitFor([&] { return stored.size() == 1; }, 3));
    notify(mine + "\"message\":\"b\"}");
    ASSERT_TRUE(waitFor([&] { return stored.size() >= 2; }, 3));
    // Extra time in which a repeated "a" would arrive. The late reply starts from id 0 again, yet
    // only item 2 lies above the id already handled.
    settle(0.3);
    std::vector<std::string> messages;
    for (const auto& m : stored) messages.push_back(m->request.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(server()->lastNotificationId, 2);
}

TEST_F(PollTest, RepliesAfterStoppingChangeNothingAndRaiseNoAlert) {
    script(R"({"method":"notification.get","delay":200,"msg":{"last_notification_id":9,"content":[
        {"notification_id":9,"notification_type":6,"message":"x"}]}})");
    server()->getNotifications(3);
    // Stops while the reply is still 200 ms away; the half second below outlasts it. The id then
    // stays at 3, which the poll was sent with, and does not become the reply's 9.
    server()->stopListeningForNotification();
    settle(0.5);
    EXPECT_EQ(server()->lastNotificationId, 3);
    EXPECT_TRUE(PeekNotificationHandler::getInstance()->noticeQueue.empty());

    // Listening is still stopped here. The sign-in status is the probe: it would show a reaction
    // to code 207.
    server()->requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusRunning;
    script(R"({"method":"notification.get","code":207})");
    server()->getNotifications(3);
    settle(0.4);
    EXPECT_EQ(server()->requestStatus[ServerRequestTypeSignIn], ServerRequestStatusRunning)
        << "dropped before it was judged";
}

TEST_F(PollTest, PollsUpdateDoesNotTakeAPendingNameUpdatesResult) {
    // Holds the name update's reply back, so that the poll, moving the id from 1 to 4, sends its
    // own user.update while the first is still pending.
    script(R"({"method":"user.update","delay":300})");
    int result = 0;
    server()->updatePlayerDetail([&](int r) { result = r; }, "offensive name", 0, 0, 0, 0, 0, false);
    script(R"({"method":"notification.get","msg":{"last_notification_id":4,"content":[]}})");
    server()->getNotifications(1);
    // Zero means not called yet. The first value to arrive is judged, so a result taken from the
    // poll's quicker update would show up in place of 2.
    ASSERT_TRUE(waitFor([&] { return result != 0; }, 3));
    EXPECT_EQ(result, 2);
}

}  // namespace
