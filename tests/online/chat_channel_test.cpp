/*
 * Drives the player's chat against a test server and checks what ends up sent, heard and stored.
 * Three fixtures build on each other: the first connects the real chat handler and can add a
 * second raw client as a partner, the second feeds the history store directly, and the third holds
 * back player lookups so that a test answers them by hand. Both chat handlers are singletons that
 * reach the rest of the game through the hooks in ChannelServices. Network results arrive only
 * while a test pumps, so each wait has to come before the checks that depend on it. Stored
 * conversations live in the user settings and outlast the handler that wrote them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "online/ChannelJson.h"
#include "online/ChatHistroyHandler.h"
#include "online/ChatMessageGetter.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "tests/online/ChannelFixture.h"

using engine::network::SocketIOClient;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// Both singletons are destroyed before and after each test, so the first getInstance() in a test
// builds a fresh one that sees the hooks set here.
class ChatChannelTest : public channeltest::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        ChatSocketServerHandler::destroyInstance();
        ChatHistroyHandler::destroyInstance();
        // Every sender is a known friend unless a test says otherwise.
        ChannelServices::getInstance()->buddyByUserId = [this](std::uint64_t id) {
            // An id that is not in the map gives null, and the map starts empty, so a sender
            // counts as known only after a test has put it there.
            auto it = friends.find(id);
            return it == friends.end() ? nullptr : it->second;
        };
    }
    void TearDown() override {
        // The arrow calls the client's own release(), not the one of unique_ptr; reset() then
        // destroys the object. Tests that never call otherUser() have a null pointer here.
        if (other) other->release();
        other.reset();
        ChatSocketServerHandler::destroyInstance();
        ChatHistroyHandler::destroyInstance();
        ChannelTest::TearDown();
    }

    ChatSocketServerHandler* chat() { return ChatSocketServerHandler::getInstance(); }

    // An ASSERT that fails in this helper or in otherUser() returns from the helper only; the
    // calling test goes on.
    void connect() {
        int results = 0;
        // Success adds 1 and failure 100, so a total of 1 proves exactly one call with true. Two
        // successes would give 2, and a success followed by a failure 101.
        chat()->reconnectChat([&results](bool ok) { results += ok ? 1 : 100; });
        ASSERT_TRUE(pumpUntil([&] { return chat()->socketConnected; }));
        EXPECT_EQ(results, 1);
        EXPECT_EQ(chat()->socketState, 3);
        pumpFor(0.1);  // the join reaches the server
    }

    // A second chat user, joined, who records what reaches it.
    void otherUser(std::uint64_t id) {
        other = SocketIOClient::connect(url("/chat"), nullptr, certs().caFile);
        ASSERT_TRUE(pumpUntil([&] { return other->isConnected(); }));
        bool joined = false;
        // Both handlers are registered before join_chat goes out, so the answer cannot arrive
        // while nobody listens.
        other->on("chat_joined", [&joined](SocketIOClient*, const std::string&) { joined = true; });
        other->on("chatUser_" + std::to_string(id),
                  [this](SocketIOClient*, const std::string& data) { otherGot.push_back(data); });
        // The token is derived from the id, "token-7" for user 7; the raw messages that tests emit
        // through this client carry the same token.
        other->emit("join_chat", "{\"user_id\":" + std::to_string(id) + ",\"access_token\":\"token-" +
                                     std::to_string(id) + "\"}");
        ASSERT_TRUE(pumpUntil([&] { return joined; }));
    }

    // The sender stays unset; the record handed back after sending is expected to carry the
    // signed-in id.
    ChatMessagePtr message(std::uint64_t to, const std::string& text) {
        auto m = std::make_shared<ChatMessage>();
        m->receiverId = to;
        m->text = text;
        return m;
    }

    // The hook reads this map at each call, so a friend added in the middle of a test is known
    // from then on.
    std::map<std::uint64_t, ChannelServices::BuddyPtr> friends;
    std::unique_ptr<SocketIOClient> other;
    // Raw payloads in order of arrival, kept unparsed.
    std::vector<std::string> otherGot;
};

// The chat service reads its ids as the numbers a double writes ("42.0");
// the digits stay exact however large the id.
TEST_F(ChatChannelTest, IdsGoOutAsWholeNumbersWithATrailingPointZero) {
    std::string joinedWith;
    chat()->reconnectChat(nullptr);
    ASSERT_NE(chat()->getClient(), nullptr);
    // The client exists as soon as reconnectChat returns, while the connection is still being
    // made, so this handler is in place before the server can confirm the join.
    chat()->getClient()->on("chat_joined", [&joinedWith](SocketIOClient*, const std::string& data) {
        rapidjson::Document doc;
        doc.Parse(data.c_str());
        if (doc.IsObject() && doc.HasMember("joined_with") && doc["joined_with"].IsString())
            joinedWith = doc["joined_with"].GetString();
    });
    ASSERT_TRUE(pumpUntil([&] { return !joinedWith.empty(); }));
    // The server's reply quotes the join request as text. Searching that text matters, because a
    // parsed number could not show whether ".0" was written.
    EXPECT_NE(joinedWith.find("\"user_id\":42.0"), std::string::npos) << joinedWith;

    // This is the largest 64-bit value, 2^64 - 1. A real double would round it to
    // 18446744073709551616, so the exact digits show that the number is not converted on its way
    // out.
    EXPECT_EQ(JsonObjectText().addWholeNumber("id", 18446744073709551615ULL).str(),
              "{\"id\":18446744073709551615.0}");
}

TEST_F(ChatChannelTest, SentMessagesAreDeliveredConfirmedAndFiledUnderTheirReceivers) {
    connect();
    otherUser(7);
    std::vector<ChatMessagePtr> sent;
    std::vector<ChatMessagePtr> heard;
    chat()->messageListener = [&heard](const ChatMessagePtr& m) { heard.push_back(m); };
    chat()->sendMessage(message(7, "to seven"), [&sent](const ChatMessagePtr& m) { sent.push_back(m); });
    chat()->sendMessage(message(9, "to nine"), nullptr);  // keeps the sent callback
    // Both confirmations come through the callback given with the first message; the null passed
    // with the second did not clear it.
    ASSERT_TRUE(pumpUntil([&] { return sent.size() == 2; }));
    EXPECT_EQ(sent[0]->receiverId, 7u);
    EXPECT_EQ(sent[0]->senderId, kUserId);
    EXPECT_EQ(sent[1]->receiverId, 9u);
    EXPECT_EQ(heard.size(), 2u);
    // Compares the pointers, not the contents: listener and sent callback receive the same object,
    // so a change made by one is seen by the other.
    EXPECT_EQ(heard[0], sent[0]);  // one shared record
    ASSERT_TRUE(pumpUntil([&] { return otherGot.size() == 1; }));

    // An own message is filed under its receiver, so the two messages end up in two separate
    // conversations.
    auto withSeven = ChatHistroyHandler::getInstance()->getChatHistoryWithUser(7);
    ASSERT_EQ(withSeven.size(), 1u);
    EXPECT_EQ(withSeven[0]->text, "to seven");
    EXPECT_EQ(withSeven[0]->senderId, kUserId);
    EXPECT_FALSE(withSeven[0]->messageId.empty());
    auto withNine = ChatHistroyHandler::getInstance()->getChatHistoryWithUser(9);
    ASSERT_EQ(withNine.size(), 1u);
    EXPECT_EQ(withNine[0]->text, "to nine");
    EXPECT_FALSE(logged("token-42"));
}

TEST_F(ChatChannelTest, ReceivedMessagesAreStoredMarkedUnreadAndHeard) {
    // The friend has to be known before the message arrives, because the unread mark is set on the
    // record that the lookup returns.
    auto seven = std::make_shared<BuddyDetail>();
    seven->userId = 7;
    friends[7] = seven;
    connect();
    otherUser(7);
    std::vector<ChatMessagePtr> heard;
    chat()->messageListener = [&heard](const ChatMessagePtr& m) { heard.push_back(m); };
    // The receiver id is written as 42.0 and must still be read as the integer 42. The text starts
    // with the prefix that marks own messages in older stored entries.
    other->emit("message", R"({"sender_id":7,"access_token":"token-7","receiver_id":42.0,"message":"MY_MSGhi"})");
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0]->senderId, 7u);
    EXPECT_EQ(heard[0]->receiverId, kUserId);
    EXPECT_TRUE(seven->hasNewMessage);
    // The flag is asked for by user id here, whatever the getter's name suggests.
    EXPECT_TRUE(UserDefaultManager::getInstance()->getNewNotificationForFacbookId(7));
    // The text that looks like one of the player's own stays the partner's.
    auto history = ChatHistroyHandler::getInstance()->getChatHistoryWithUser(7);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]->senderId, 7u);
    EXPECT_EQ(history[0]->text, "MY_MSGhi");
}

TEST_F(ChatChannelTest, AbuseNoticesAreFlaggedAndNotStored) {
    connect();
    std::vector<ChatMessagePtr> sent;
    // A flagged message still runs the sent callback, with isAbusive set and the receiver filled
    // in, but leaves no entry in the conversation.
    chat()->sendMessage(message(7, "a badword"), [&sent](const ChatMessagePtr& m) { sent.push_back(m); });
    ASSERT_TRUE(pumpUntil([&] { return !sent.empty(); }));
    EXPECT_TRUE(sent[0]->isAbusive);
    EXPECT_EQ(sent[0]->receiverId, 7u);
    EXPECT_TRUE(ChatHistroyHandler::getInstance()->getChatHistoryWithUser(7).empty());
}

TEST_F(ChatChannelTest, ConnectionStatesAndCallbacks) {
    // Ignored while connecting: the second callback never runs.
    int first = 0;
    int second = 0;
    chat()->reconnectChat([&first](bool ok) { first += ok ? 1 : -1; });
    chat()->reconnectChat([&second](bool) { ++second; });
    ASSERT_TRUE(pumpUntil([&] { return chat()->socketConnected; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // A server close after the connect calls nothing (the callback was used).
    chat()->getClient()->emit("test_command", "disconnect");
    // State 2 is what these tests see after a server close, a failed attempt and a cancelled one;
    // state 3 means connected.
    ASSERT_TRUE(pumpUntil([&] { return chat()->socketState == 2; }));
    EXPECT_FALSE(chat()->socketConnected);
    EXPECT_EQ(first, 1);
    // Nothing is sent while disconnected.
    std::vector<ChatMessagePtr> sent;
    chat()->sendMessage(message(7, "lost"), [&sent](const ChatMessagePtr& m) { sent.push_back(m); });
    // Gives a stray confirmation time to arrive before its absence is checked.
    pumpFor(0.3);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ChatChannelTest, AFailedConnectionReportsFalse) {
    ChannelServices::getInstance()->socketPort = 1;  // nobody listens there
    int result = 0;
    chat()->reconnectChat([&result](bool ok) { result = ok ? 1 : -1; });
    ASSERT_TRUE(pumpUntil([&] { return result != 0; }));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(chat()->socketState, 2);
}

TEST_F(ChatChannelTest, DisconnectWhileConnectingLeavesNoConnectionBehind) {
    int result = 0;
    chat()->reconnectChat([&result](bool ok) { result = ok ? 1 : -1; });
    // The waiting callback gets its false inside this call: the result is checked below with no
    // pumping in between.
    chat()->disconnectSocket();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(chat()->getClient(), nullptr);
    // Lets the abandoned attempt run its course; if it could still complete, it would turn the
    // state back to connected.
    pumpFor(0.4);
    EXPECT_FALSE(chat()->socketConnected);
    EXPECT_EQ(chat()->socketState, 2);
}

TEST_F(ChatChannelTest, AForcedReconnectKeepsOneConnection) {
    connect();
    otherUser(7);
    std::vector<ChatMessagePtr> heard;
    chat()->messageListener = [&heard](const ChatMessagePtr& m) { heard.push_back(m); };
    chat()->socketState = 0;  // what callers write to force it
    connect();
    other->emit("message", R"({"sender_id":7,"access_token":"token-7","receiver_id":42,"message":"once"})");
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    // A leftover first connection would deliver the same message a second time, so the test waits
    // a little longer before it counts. Both the listener and the store must show one.
    pumpFor(0.3);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(ChatHistroyHandler::getInstance()->getChatHistoryWithUser(7).size(), 1u);
}

TEST_F(ChatChannelTest, ANewIdentityRejoinsUnderTheNewId) {
    connect();
    otherUser(7);
    std::vector<ChatMessagePtr> heard;
    chat()->messageListener = [&heard](const ChatMessagePtr& m) { heard.push_back(m); };
    useIdentity(43, "token-43");
    // The new id is taken over at once, while the connection under it comes up later and has to be
    // waited for.
    chat()->updateUserIdAndAccessToken();
    EXPECT_EQ(chat()->getUserId(), 43u);
    ASSERT_TRUE(pumpUntil([&] { return chat()->socketConnected; }));
    pumpFor(0.1);
    // The message is addressed to 43, so it can be heard only if the server knows this connection
    // by the new id.
    other->emit("message", R"({"sender_id":7,"access_token":"token-7","receiver_id":43,"message":"new id"})");
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0]->receiverId, 43u);
}

TEST_F(ChatChannelTest, LargeIdsStayWhole) {
    // The value is 1152921504606846979. Doubles of this size are 256 apart, so a detour through
    // one would drop the 3 and file the message under another id.
    const std::uint64_t big = (1ull << 60) + 3;
    // Hands the payload straight to the receiving code, with no connection. The sender is named by
    // user_id here, where the messages emitted by the other client use sender_id.
    chat()->onChatMessageReceived("{\"user_id\":" + std::to_string(big) + ",\"message\":\"hi\"}");
    auto history = ChatHistroyHandler::getInstance()->getChatHistoryWithUser(big);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]->senderId, big);
    // The new instance has to read the order back from the settings, so the id must survive being
    // stored as well as being parsed.
    ChatHistroyHandler::destroyInstance();
    ASSERT_EQ(ChatHistroyHandler::getInstance()->getConversationOrder().size(), 1u);
    EXPECT_EQ(ChatHistroyHandler::getInstance()->getConversationOrder()[0], big);
}

// --- the history store ---

class ChatHistoryTest : public ChatChannelTest {
protected:
    ChatHistroyHandler* history() { return ChatHistroyHandler::getInstance(); }
    // Goes straight into the store as if the message had come from the given user; the message id
    // is optional and empty by default.
    void received(std::uint64_t from, const std::string& text, const std::string& id = "") {
        auto m = std::make_shared<ChatMessage>();
        m->senderId = from;
        m->receiverId = kUserId;
        m->text = text;
        m->messageId = id;
        history()->addNewMessageForUser(m);
    }
    // Leaves historyIndex alone, because the store assigns the slot when the request is added.
    ChatMessagePtr request(std::uint64_t from, int roomUserId, const std::string& text) {
        auto m = std::make_shared<ChatMessage>();
        m->senderId = from;
        m->receiverId = kUserId;
        m->isGameRequest = true;
        m->request.roomUserId = roomUserId;
        m->request.message = text;
        return m;
    }
};

TEST_F(ChatHistoryTest, TheEleventhEntryPushesTheOldestOut) {
    for (int i = 0; i < 10; ++i) received(7, "m" + std::to_string(i), "id" + std::to_string(i));
    // Ten entries are the limit per partner. Adding m10 drops m0 and moves the rest down one slot,
    // so m1 sits in slot 0 and m10 in slot 9.
    received(7, "m10", "id10");
    EXPECT_EQ(ChatHistroyHandler::getChatHistoryCountForUser(7), 10);
    auto entries = history()->getChatHistoryWithUser(7);
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front()->text, "m1");
    // Message ids are stored apart from the texts and have to move with them, otherwise each text
    // would carry its neighbour's id.
    EXPECT_EQ(entries.front()->messageId, "id1");
    EXPECT_EQ(entries.back()->text, "m10");
    EXPECT_EQ(entries.back()->messageId, "id10");
}

TEST_F(ChatHistoryTest, AGameRequestFollowsItsSlotAndCanBeAnswered) {
    // Nine texts take slots 0 to 8, which puts the request into slot 9, the last one.
    for (int i = 0; i < 9; ++i) received(7, "m" + std::to_string(i), "id" + std::to_string(i));
    auto req = request(7, 55, "join my room");
    history()->addNewMessageForUser(req);
    EXPECT_EQ(req->request.historyIndex, 9);
    // The stored form is the prefix, the slot, the state and the text, joined by underscores: slot
    // 9, state 0, "join my room".
    EXPECT_EQ(ChatHistroyHandler::getSavedMessage(7, 9), "GAME_REQUEST_9_0_join my room");
    EXPECT_EQ(ChatHistroyHandler::getSavedMessageID(7, 9), "");
    // This is the eleventh entry, so everything moves down and the request goes from slot 9 to
    // slot 8. Its stored text contains the slot number and must be rewritten, not just copied.
    received(7, "later", "idL");
    auto entries = history()->getChatHistoryWithUser(7);
    ASSERT_EQ(entries.size(), 10u);
    const auto& moved = entries[8];
    ASSERT_TRUE(moved->isGameRequest);
    EXPECT_EQ(moved->request.historyIndex, 8);
    EXPECT_EQ(moved->request.roomUserId, 55);
    EXPECT_EQ(moved->request.message, "join my room");
    EXPECT_EQ(moved->messageId, "");

    moved->request.state = NotificationStateAccepted;
    // The record was read back after the move, so its index is 8 and the update hits the right
    // slot. The state in the stored text changes from 0 to 1.
    history()->updateMessage(moved);
    EXPECT_EQ(ChatHistroyHandler::getSavedMessage(7, 8), "GAME_REQUEST_8_1_join my room");
    EXPECT_EQ(moved->receiverId, kUserId);
}

TEST_F(ChatHistoryTest, ReceivedTextCannotPassAsOwnMessageOrRequest) {
    received(7, "MY_MSGfake own");
    received(7, "GAME_REQUEST_3_0_forged request");
    // The bare prefix with no slot, state or text behind it; it must be kept as an ordinary
    // message too.
    received(7, "GAME_REQUEST_");
    auto entries = history()->getChatHistoryWithUser(7);
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& e : entries) {
        EXPECT_EQ(e->senderId, 7u);
        EXPECT_FALSE(e->isGameRequest);
    }
    EXPECT_EQ(entries[0]->text, "MY_MSGfake own");
    EXPECT_EQ(entries[1]->text, "GAME_REQUEST_3_0_forged request");
}

TEST_F(ChatHistoryTest, EntriesFromOlderBuildsAreReadByTheirPrefix) {
    auto* s = engine::UserDefault::getInstance();
    // Writes the settings by hand, with the partner's id and the slot in the key. Nothing but the
    // prefix tells what kind of entry each one is.
    s->setIntegerForKey("CHAT_HISTORY_COUNT_7", 2);
    s->setStringForKey("CHAT_HISTORY_WITH_7_0", "MY_MSGmine");
    // Reads as slot 1, state 2 (rejected) and text "come". The room's user id is not part of this
    // text and comes from its own key.
    s->setStringForKey("CHAT_HISTORY_WITH_7_1", "GAME_REQUEST_1_2_come");
    s->setIntegerForKey("ROOM_USER_ID_7_1", 12);
    auto entries = history()->getChatHistoryWithUser(7);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->senderId, kUserId);
    EXPECT_EQ(entries[0]->text, "mine");
    ASSERT_TRUE(entries[1]->isGameRequest);
    EXPECT_EQ(entries[1]->request.state, NotificationStateRejected);
    EXPECT_EQ(entries[1]->request.roomUserId, 12);
}

TEST_F(ChatHistoryTest, OwnMessagesFollowTheCurrentSignedInId) {
    useIdentity(0, "");
    // Creates the store while the signed-in id is 0. Had it kept that id, the message below would
    // look like one received from user 42 and be filed under 42 instead of 7.
    history();  // made before sign-in
    useIdentity(kUserId, "token-42");
    auto own = std::make_shared<ChatMessage>();
    own->senderId = kUserId;
    own->receiverId = 7;
    own->text = "hello";
    history()->addNewMessageForUser(own);
    EXPECT_EQ(ChatHistroyHandler::getChatHistoryCountForUser(kUserId), 0);
    auto entries = history()->getChatHistoryWithUser(7);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->senderId, kUserId);
}

TEST_F(ChatHistoryTest, TheConversationOrderMovesPartnersToTheEnd) {
    received(1, "a");
    received(2, "b");
    received(3, "c");
    // Partner 2 is already listed and moves to the end instead of being added again: 1, 2, 3
    // becomes 1, 3, 2.
    received(2, "d");
    EXPECT_EQ(history()->getConversationOrder(), (std::vector<std::uint64_t>{1, 3, 2}));
    EXPECT_EQ(ChatHistroyHandler::getChatHistoryOrderSize(), 3);
    EXPECT_EQ(ChatHistroyHandler::getChatHistoryUserIdOnIndex(2), 2u);
    // The order must come out the same when a new instance loads it from the settings.
    ChatHistroyHandler::destroyInstance();
    EXPECT_EQ(history()->getConversationOrder(), (std::vector<std::uint64_t>{1, 3, 2}));
}

TEST_F(ChatHistoryTest, RemovingAMessageTakesItOut) {
    received(7, "a", "ida");
    received(7, "b", "idb");
    received(7, "c", "idc");
    // Sender and message id are enough to find the entry: the sender picks the conversation and
    // the id the message in it. The later entry then closes the gap.
    auto victim = std::make_shared<ChatMessage>();
    victim->senderId = 7;
    victim->messageId = "idb";
    history()->removeMessageForUser(victim);
    auto entries = history()->getChatHistoryWithUser(7);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->text, "a");
    EXPECT_EQ(entries[1]->text, "c");
}

// --- unknown senders ---

class UnknownSenderTest : public ChatHistoryTest {
protected:
    void SetUp() override {
        ChatHistoryTest::SetUp();
        auto* services = ChannelServices::getInstance();
        // Keeps the callback instead of answering, so a test decides when, in which order and with
        // what each lookup ends. The same index in asked and replies belongs to the same lookup.
        services->getPlayerDetails = [this](std::uint64_t id, std::function<void(ChannelServices::BuddyPtr)> cb) {
            asked.push_back(id);
            replies.push_back(std::move(cb));
        };
        services->addNewBuddyDetail = [this](const ChannelServices::BuddyPtr& b) {
            added.push_back(b);
            // Makes the added player known to the friend hook, so later messages from that player
            // need no lookup.
            friends[b->userId] = b;
        };
        services->unknownSenderListener = [this](const ChatMessagePtr& m) { heard.push_back(m); };
    }
    // An id of 0 answers with a null record, which stands for a failed lookup.
    void reply(std::size_t i, std::uint64_t id) {
        ChannelServices::BuddyPtr b;
        if (id) {
            b = std::make_shared<BuddyDetail>();
            b->userId = id;
        }
        // Calls a copy, because the callback may start another lookup; that would grow the vector
        // and could move the function while it runs.
        auto cb = replies[i];
        cb(b);
    }
    std::vector<std::uint64_t> asked;
    std::vector<std::function<void(ChannelServices::BuddyPtr)>> replies;
    std::vector<ChannelServices::BuddyPtr> added;
    std::vector<ChatMessagePtr> heard;
};

TEST_F(UnknownSenderTest, AStrangerIsLookedUpAddedOnceAndHeard) {
    // The count is shared by the whole class and may include lookups that other tests left open,
    // so it is compared with its starting value and not with zero.
    const std::size_t before = ChatMessageGetter::inFlightCount();
    received(70, "first", "x1");
    received(70, "second", "x2");
    ASSERT_EQ(asked, (std::vector<std::uint64_t>{70}));  // the second joins the first lookup
    reply(0, 70);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(added[0]->hasNewMessage);
    EXPECT_FALSE(added[0]->isFacebookFriend);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0]->senderId, 70u);
    EXPECT_EQ(heard[0]->receiverId, kUserId);
    EXPECT_EQ(heard[0]->text, "first");
    // The notice carries sender, receiver and text but no message id, although the message was
    // received with "x1".
    EXPECT_EQ(heard[0]->messageId, "");
    EXPECT_EQ(heard[1]->text, "second");
    // Now known: no further lookup.
    received(70, "third");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(ChatMessageGetter::inFlightCount(), before);
}

TEST_F(UnknownSenderTest, RepliesPairWithTheirOwnSenders) {
    received(70, "from seventy");
    received(80, "from eighty");
    ASSERT_EQ(asked.size(), 2u);
    // Answers the second lookup first. Each reply must find the messages of its own sender, and
    // the notices follow the order of the replies.
    reply(1, 80);
    reply(0, 70);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0]->senderId, 80u);
    EXPECT_EQ(heard[0]->text, "from eighty");
    EXPECT_EQ(heard[1]->senderId, 70u);
    EXPECT_EQ(heard[1]->text, "from seventy");
}

// Writing to a player found by tag: the partner is looked up once and listed
// with nothing unread, so the sender's inbox has the conversation at once.
TEST_F(UnknownSenderTest, AnOwnMessageToAStrangerListsThePartnerWithNothingUnread) {
    auto own = [this](std::uint64_t to, const std::string& text) {
        auto m = std::make_shared<ChatMessage>();
        m->senderId = kUserId;
        m->receiverId = to;
        m->text = text;
        history()->addNewMessageForUser(m);
    };
    // Only the presence of an entry for 7 matters; with it, the message to 7 starts no lookup.
    friends[7] = std::make_shared<BuddyDetail>();
    own(7, "to a friend");
    own(80, "hi");
    // Joins the lookup that the first message to 80 started, just as repeated messages from a
    // stranger do.
    own(80, "again");
    ASSERT_EQ(asked, (std::vector<std::uint64_t>{80}));
    reply(0, 80);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->userId, 80u);
    // The player wrote this message, so the partner is listed without an unread mark; a stranger
    // who writes first is added with one.
    EXPECT_FALSE(added[0]->hasNewMessage);
    EXPECT_FALSE(added[0]->isFacebookFriend);
    EXPECT_TRUE(heard.empty()) << "no unknown-sender notice for one's own message";
    own(80, "known now");
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(UnknownSenderTest, AFailedOrMismatchedReplyAddsNobody) {
    received(70, "x");
    received(80, "y");
    reply(0, 0);   // failed
    // The lookup was for 80, so a record for 99 is turned down instead of being added under the
    // wrong name.
    reply(1, 99);  // names somebody else
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(heard.empty());
    // Without a listener the sender is still added.
    ChannelServices::getInstance()->unknownSenderListener = nullptr;
    received(90, "z");
    // Index 2, because the lookups for 70 and 80 took 0 and 1.
    reply(2, 90);
    EXPECT_EQ(added.size(), 1u);
}

}  // namespace

namespace {

TEST_F(ChatChannelTest, WithoutOverridesTheServerClientIsUsed) {
    ServerHandler* server = ServerHandler::getInstance();
    // The server client is shared with other tests, so its id and token are saved here and put
    // back at the end.
    const std::uint64_t savedId = server->userId;
    const std::string savedToken = server->accessToken;
    // Read before reset() and set again after it, so that the chat still finds the test server
    // once the fixture's overrides are gone.
    const int port = ChannelServices::getInstance()->socketPort;
    ChannelServices::getInstance()->reset();
    ChannelServices::getInstance()->socketPort = port;
    server->configure("127.0.0.1", port, "key");
    server->userId = 77;
    server->accessToken = "token-77";
    // The chat now takes id 77 and its token from the server client, as no override supplies them.
    connect();
    EXPECT_EQ(chat()->getUserId(), 77u);
    // The server client stores game requests through the history it was lent.
    ASSERT_TRUE(server->links.addNewMessageForUser);
    auto request = std::make_shared<ChatMessage>();
    request->senderId = 5;
    request->receiverId = 77;
    request->isGameRequest = true;
    request->request.message = "come";
    server->links.addNewMessageForUser(request);
    // The request is filed under its sender, 5, in the first slot: slot 0, state 0, text "come".
    EXPECT_EQ(ChatHistroyHandler::getSavedMessage(5, 0), "GAME_REQUEST_0_0_come");
    // A new sign-in reaches the chat through its link.
    server->userId = 78;
    server->accessToken = "token-78";
    ASSERT_TRUE(server->links.updateChatCredentials);
    // The chat takes over the new id within this call; nothing is pumped before the check.
    server->links.updateChatCredentials(78, "token-78");
    EXPECT_EQ(chat()->getUserId(), 78u);
    server->userId = savedId;
    server->accessToken = savedToken;
    server->configure("", 0, "");
}

}  // namespace
