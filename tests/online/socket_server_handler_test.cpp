/*
 * Runs a SocketServerHandler against a test server and checks what it sends, delivers, logs and
 * refuses. A test usually calls joined, which connects, enters room 7 and routes later states into
 * a list, and then script, which makes the server send chosen messages to that room over a second
 * connection. Results arrive while the test pumps: pumpUntil waits for something that must happen,
 * pumpFor gives something that must not happen the time to show itself. The privacy table, the
 * clip address checks and the upload request and reply checks call the channel's methods directly
 * instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "online/SocketServerHandler.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/Base64.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpRequest.h"
#include "tests/online/ChannelFixture.h"

using engine::network::SocketIOClient;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// Holds the channel under test, the scripting connection and the counters their callbacks write
// to. The helpers use ASSERT macros, which return from the helper alone, so after a failed joined
// or script the test body still runs on.
class SocketServerHandlerTest : public channeltest::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        failed = 0;
        // Counts failure events from here on, so a test can tell a lost link from a disconnect
        // that was asked for, which must leave the count at 0.
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            SocketServerHandler::kSocketFailedEvent, [this](engine::EventCustom*) { ++failed; });
    }
    void TearDown() override {
        // The peer may never have been made, since script creates it on first use. Both
        // connections go before the base fixture is torn down.
        if (peer) peer->release();
        peer.reset();
        channel.reset();
        ChannelTest::TearDown();
    }

    // A channel that is connected and has joined room 7 (the join reply seen).
    void joined() {
        bool connected = false;
        channel = SocketServerHandler::create([&connected]() { connected = true; });
        ASSERT_TRUE(pumpUntil([&] { return connected; }));
        std::shared_ptr<card_played_response> reply;
        // The join reply goes to this callback and takes response id 0, so the channel then
        // expects 1. Tests number their first scripted state from there.
        channel->sendJoinRoomRequest([&reply](std::shared_ptr<card_played_response> r) { reply = r; });
        ASSERT_TRUE(pumpUntil([&] { return reply != nullptr; }));
        EXPECT_EQ(reply->response_id, 0);
        EXPECT_EQ(channel->expectedResponseId, 1);
        // Set after the join reply has been seen, so the list starts empty and holds nothing but
        // later states.
        channel->cardPlayedListener = [this](std::shared_ptr<card_played_response> r) { states.push_back(r); };
    }

    // A second connection that drives the server's test commands.
    void script(const std::string& event, const std::string& messagesJson) {
        // Made once per test and kept for later scripts. No connect callback is given, so the wait
        // asks the client itself.
        if (!peer) {
            peer = SocketIOClient::connect(url("/"), nullptr, certs().caFile);
            ASSERT_TRUE(pumpUntil([&] { return peer->isConnected(); }));
            peer->on("room_script_done", [this](SocketIOClient*, const std::string&) { ++scriptsDone; });
        }
        // Taken before the emit, so the done notice of an earlier script can't end this wait.
        const int before = scriptsDone;
        // The messages are pasted in as raw JSON and must already be an array: for card_played and
        // [1] the text is {"room_id":7,"event":"card_played","messages":[1]}.
        peer->emit("room_script", R"({"room_id":7,"event":")" + event + R"(","messages":)" + messagesJson + "}");
        // The notice arrives on the peer's connection, so the channel may not have handled the
        // messages yet. Callers pump again before they look at the results.
        ASSERT_TRUE(pumpUntil([&] { return scriptsDone > before; }));
    }

    std::shared_ptr<SocketServerHandler> channel;
    std::unique_ptr<SocketIOClient> peer;
    std::vector<std::shared_ptr<card_played_response>> states;
    int scriptsDone = 0;
    int failed = 0;
};

// The three arrays a state needs to count as sound. The scripted stream test sends a state without
// them and expects it to be dropped.
const char* kArrays = R"("player_finished":[],"player_cards":[],"cards_on_table":[])";

// The smallest state the channel accepts: state(1) gives
// {"response_id":1,"player_finished":[],"player_cards":[],"cards_on_table":[]}.
std::string state(int responseId) {
    return "{\"response_id\":" + std::to_string(responseId) + "," + kArrays + "}";
}

TEST_F(SocketServerHandlerTest, JoinReplyThenMovesGoToTheListener) {
    joined();
    CardProperties* ace = CardProperties::createWithWireCode("14-1");
    // The server answers a played card with a new state for the room, so the player's own move
    // comes back through the same listener as everyone else's.
    channel->sendCardPropertieToSocket(ace);
    ASSERT_TRUE(pumpUntil([&] { return !states.empty(); }));
    const auto& s = *states.front();
    EXPECT_EQ(s.response_id, 1);
    EXPECT_FALSE(s.resync);
    EXPECT_EQ(s.last_turn_room_player_id, kRoomPlayerId);
    EXPECT_TRUE(s.card_played->isAceOfSpades());
    ASSERT_EQ(s.cards_on_table.size(), 1u);
    EXPECT_EQ(s.cards_on_table.at(0)->ownerId, kRoomPlayerId);
    // Compares pointers: the room state the channel keeps is the very object the listener was
    // given.
    EXPECT_EQ(channel->roomState, states.front());
    // The token travels only inside the messages.
    EXPECT_FALSE(logged("token-42"));
    // Also proves that log lines were being captured, so the check above can't pass on an empty
    // log.
    EXPECT_TRUE(logged("Socket connecting to Socket  & time"));
}

TEST_F(SocketServerHandlerTest, AWrongAccessTokenIsNotLetIntoTheRoom) {
    useIdentity(kUserId, "stolen");
    bool connected = false;
    channel = SocketServerHandler::create([&connected]() { connected = true; });
    // The connection itself succeeds with the wrong token; it is the join that gets no answer.
    ASSERT_TRUE(pumpUntil([&] { return connected; }));
    bool replied = false;
    channel->sendJoinRoomRequest([&replied](std::shared_ptr<card_played_response>) { replied = true; });
    pumpFor(0.4);
    EXPECT_FALSE(replied);
}

TEST_F(SocketServerHandlerTest, AScriptedStreamKeepsOnlySoundCurrentStates) {
    joined();
    // Six messages against an expected id that starts at 1. State 1 is delivered, the text and the
    // state without arrays are refused, the second 1 is stale, and 3 is ahead of the expected 2,
    // so it is delivered as a resync. State 4 names the card 99-9 and is refused, which leaves the
    // expected id at 4.
    script("card_played", std::string("[") + state(1) + ",\"not json\"," + R"({"response_id":2})" + "," +
                              state(1) + "," + state(3) + "," + R"({"response_id":4,"player_finished":[],)" +
                              R"("player_cards":[{"player_id":1,"card_list":["99-9"]}],"cards_on_table":[]})" + "]");
    ASSERT_TRUE(pumpUntil([&] { return states.size() >= 2; }));
    // Two states are already there; the extra time would let a wrongly accepted third one arrive
    // before the exact count is checked.
    pumpFor(0.2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]->response_id, 1);
    EXPECT_FALSE(states[0]->resync);
    EXPECT_EQ(states[1]->response_id, 3);
    EXPECT_TRUE(states[1]->resync);  // 2 never came sound
    EXPECT_EQ(channel->expectedResponseId, 4);
    EXPECT_TRUE(logged("card_played refused"));
}

// A state with finished players logs them on a line of their own before the
// whole state's line.
TEST_F(SocketServerHandlerTest, AStateWithFinishedPlayersLogsThemOnALineOfTheirOwn) {
    joined();
    script("card_played", R"([{"response_id":1,"round_id":4,"card_played":"14-1","player_finished":[2,3],)"
                          R"("player_cards":[],"cards_on_table":[{"cardThrown":"14-1","playerId":2}]}])");
    ASSERT_TRUE(pumpUntil([&] { return !states.empty(); }));
    std::vector<std::string> lines;
    {
        // The captured lines are shared with whatever writes the log, so they are read under their
        // mutex.
        std::lock_guard<std::mutex> lock(logMutex);
        for (const std::string& l : logLines)
            if (l.rfind("CPR ID1", 0) == 0) lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "CPR ID1RI 4CP 14-1 pF 2 pF 3");
    // Compared as a prefix, because the rest of the line is a time that differs from run to run.
    // The card on the table shows up here as cT 14-1 and is absent from the shorter line.
    EXPECT_EQ(lines[1].rfind("CPR ID1RI 4CP 14-1 pF 2 pF 3 cT 14-1 time ", 0), 0u) << lines[1];
}

TEST_F(SocketServerHandlerTest, OutsideTheTableAndWaitingRoomStatesAreIgnored) {
    joined();
    // The scene changes after the join, so the link is up and the scene alone decides. The ignored
    // state must not use up its id either: the channel still expects 1.
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeMainMenu);
    script("card_played", "[" + state(1) + "]");
    pumpFor(0.3);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(channel->expectedResponseId, 1);
}

TEST_F(SocketServerHandlerTest, AReconnectReplacesTheOldConnection) {
    joined();
    bool again = false;
    // Called while the first connection is still up. The listener set by joined stays in place
    // across the change, so a connection left behind would show up as a second delivery of state
    // 5.
    channel->connectSocket([&again]() { again = true; });
    ASSERT_TRUE(pumpUntil([&] { return again; }));
    bool rejoined = false;
    channel->sendJoinRoomRequest([&rejoined](std::shared_ptr<card_played_response>) { rejoined = true; });
    ASSERT_TRUE(pumpUntil([&] { return rejoined; }));
    script("card_played", "[" + state(5) + "]");
    ASSERT_TRUE(pumpUntil([&] { return !states.empty(); }));
    pumpFor(0.3);
    EXPECT_EQ(states.size(), 1u);  // once, not once per connection
    EXPECT_EQ(failed, 0);          // the old client's close is not a failure
    // State 3 goes with a live link. Other tests see 2 after a disconnect or release on this side
    // and 4 after the server closes the link.
    EXPECT_EQ(channel->socketState, 3);
    EXPECT_TRUE(channel->socketConnected);
}

TEST_F(SocketServerHandlerTest, DisconnectedAndReleasedChannelsSendAndDeliverNothing) {
    // Both ways of ending the link must look the same from outside. The second round joins with a
    // new channel but keeps the peer, whose done count simply runs on.
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "release" : "disconnect");
        states.clear();
        joined();
        int requests = 0;
        channel->cardRequestListener = [&requests](int, int) { ++requests; };
        if (release) channel->releaseSocket();
        else channel->disconnectSocket();
        EXPECT_EQ(channel->socketState, 2);
        EXPECT_FALSE(channel->socketConnected);
        EXPECT_EQ(channel->getClient(), nullptr);
        // With no client left, both sends must be dropped quietly rather than reach for a null
        // client.
        channel->sendRequestCards(5);
        channel->sendCardPropertieToSocket(CardProperties::createWithWireCode("2-1"));
        // The peer has a connection of its own, so the server can still send to the room after the
        // channel has left it.
        script("card_played", "[" + state(1) + "]");
        pumpFor(0.3);
        EXPECT_TRUE(states.empty());
        EXPECT_EQ(requests, 0);
        EXPECT_EQ(failed, 0);
    }
}

TEST_F(SocketServerHandlerTest, CardRequestsAndDisconnectsReachTheirListeners) {
    joined();
    std::vector<std::pair<int, int>> requests;
    std::vector<int> gone;
    channel->cardRequestListener = [&requests](int a, int b) { requests.emplace_back(a, b); };
    channel->playerDisconnectListener = [&gone](int id) { gone.push_back(id); };
    channel->sendRequestCards(5);
    ASSERT_TRUE(pumpUntil([&] { return !requests.empty(); }));
    // The server sends the request back to the room with the asker's id, so the asker hears its
    // own request as (own id, 5).
    EXPECT_EQ(requests[0], std::make_pair(kRoomPlayerId, 5));
    // The message leaves out the number of cards, which is then reported as 0.
    script("request_card_received", R"(["{\"request_player_id\":9}"])");
    ASSERT_TRUE(pumpUntil([&] { return requests.size() == 2; }));
    EXPECT_EQ(requests[1], std::make_pair(9, 0));

    script("player_disconnect", R"(["{\"player_id\":9}"])");
    ASSERT_TRUE(pumpUntil([&] { return !gone.empty(); }));
    EXPECT_EQ(gone[0], 9);
    // The local player's own id: the channel disconnects and tells no listener.
    script("player_disconnect", R"(["{\"player_id\":3}"])");
    ASSERT_TRUE(pumpUntil([&] { return channel->socketState == 2; }));
    EXPECT_EQ(gone.size(), 1u);
    EXPECT_FALSE(channel->socketConnected);
}

TEST_F(SocketServerHandlerTest, AServerCloseFailsTheChannelOnce) {
    joined();
    ASSERT_NE(channel->getClient(), nullptr);
    // Sent over the channel's own client and not the peer's, because the server closes the
    // connection the command came from.
    channel->getClient()->emit("test_command", "disconnect");
    ASSERT_TRUE(pumpUntil([&] { return failed > 0; }));
    // One failure has been seen by now; the extra time would let a second event for the same close
    // be counted.
    pumpFor(0.2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(channel->socketState, 4);
    EXPECT_FALSE(channel->socketConnected);
}

TEST_F(SocketServerHandlerTest, TheConnectCallbackWaitsForTheTableOrWaitingRoom) {
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeMainMenu);
    int calls = 0;
    channel = SocketServerHandler::create([&calls]() { ++calls; });
    // In the main menu the link comes up but the callback is held back, so the test waits for the
    // flag and not for the callback.
    ASSERT_TRUE(pumpUntil([&] { return channel->socketConnected; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(channel->hasPendingConnectCallback());
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeWaitingRoom);
    // Called by hand in place of a new connection. The first call hands over the waiting callback
    // and uses it up, so the second finds nothing to call.
    channel->onConnected("");
    channel->onConnected("");
    EXPECT_EQ(calls, 1);
}

TEST_F(SocketServerHandlerTest, LeavingDropsTheTableCallbacksOnlyWhileLinked) {
    joined();
    int dropped = 0;
    // The link is a set of three functions: one gives the seat of a room player, one drops the
    // table's callbacks, and the third is left empty here.
    channel->setTableLink({[](int) { return 1; }, [&dropped]() { ++dropped; }, nullptr});
    channel->sendLeaveRoomRequest();
    EXPECT_EQ(dropped, 1);
    // Takes away both the card listener and the table link, so the next leave request has nothing
    // to drop and the count stays at 1.
    channel->deleteGamePlayCallbacks();
    EXPECT_FALSE(channel->cardPlayedListener);
    channel->sendLeaveRoomRequest();
    EXPECT_EQ(dropped, 1);
}

// --- table chat and voice clips ---

TEST_F(SocketServerHandlerTest, ChatPrivacyNeedsBothSidesToAdmit) {
    joined();
    // Sender 5 is shown only if both preferences admit them: 2 admits everyone, 1 admits friends,
    // and 0 or an unknown value such as 7 admits nobody. So {2, 1, {5}} is shown, while {2, 1, {}}
    // is not, because the sender's 1 asks for a friendship.
    struct Case {
        int mine;
        int theirs;
        std::vector<int> friends;
        bool shown;
    } cases[] = {
        {2, 2, {}, true},   {1, 2, {}, false},  {1, 0, {}, false}, {2, 1, {5}, true},
        {2, 1, {}, false},  {2, 0, {5}, false}, {1, 1, {5}, true}, {0, 2, {5}, false},
        {7, 2, {5}, false},
    };
    for (const Case& c : cases) {
        channel->chatPreference = c.mine;
        channel->setFriendsRoomIds(c.friends);
        EXPECT_EQ(channel->validateSenderIdAsPerChatPrivacy(5, c.theirs), c.shown) << c.mine << " " << c.theirs;
    }
}

TEST_F(SocketServerHandlerTest, TableMessagesAndAbuseNoticesReachTheChatPanel) {
    joined();
    UserDefaultManager::getInstance()->setPlayerName("Ann");
    struct Line {
        std::string name, text, id;
        int sender;
    };
    std::vector<Line> lines;
    channel->groupMessageListener = [&lines](const std::string& n, const std::string& t, const std::string& i, int s) {
        lines.push_back({n, t, i, s});
    };
    channel->sendGroupChatMessage("hello all");
    ASSERT_TRUE(pumpUntil([&] { return !lines.empty(); }));
    // The player's own message returns from the server and is shown under "You", not under the
    // stored name Ann.
    EXPECT_EQ(lines[0].name, "You");
    EXPECT_EQ(lines[0].text, "hello all");
    EXPECT_EQ(lines[0].sender, kRoomPlayerId);
    EXPECT_FALSE(lines[0].id.empty());

    channel->sendGroupChatMessage("a badword here");
    ASSERT_TRUE(pumpUntil([&] { return lines.size() == 2; }));
    EXPECT_EQ(lines[1].name, "");
    // A notice about a refused message uses the same listener as chat. Its empty name, the id
    // "abuse" and the negative sender tell it apart from a player's line.
    EXPECT_EQ(lines[1].text, "abuse word");
    EXPECT_EQ(lines[1].id, "abuse");
    EXPECT_EQ(lines[1].sender, -303);

    // Another player's text under their name; a clip address while clips
    // are off never shows as text; a refused sender leaves no trace.
    script("new_message",
           R"(["{\"player_id\":9,\"user_name\":\"Bo\",\"message\":\"hi\",\"message_id\":\"m1\",\"chat_preference\":2}",)"
           R"("{\"player_id\":9,\"user_name\":\"Bo\",\"message\":\"private\",\"chat_preference\":0}"])");
    ASSERT_TRUE(pumpUntil([&] { return lines.size() == 3; }));
    EXPECT_EQ(lines[2].name, "Bo");
    EXPECT_EQ(lines[2].id, "m1");
    UserDefaultManager::getInstance()->setBroadCastAudioEnable(false);
    script("new_message",
           R"(["{\"player_id\":9,\"message\":\"https://127.0.0.1/clip\",\"chat_preference\":2,\"message_type\":2}"])");
    // The count of three afterwards covers two messages: the clip that is switched off and the
    // earlier one refused for its preference of 0.
    pumpFor(0.3);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(SocketServerHandlerTest, AVoiceClipFromASeatIsFetchedDecodedAndPlayed) {
    joined();
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeGameTable);
    // Room player 9 sits in seat 2 and everyone else gets 0, which means no seat. The seat number,
    // not the player id, ends up in the names of the clip files.
    channel->setTableLink({[](int roomPlayerId) { return roomPlayerId == 9 ? 2 : 0; }, nullptr, nullptr});
    const std::string clip = url("/clip/voice%20bytes");
    script("new_message", R"(["{\"player_id\":9,\"message\":\")" + clip +
                              R"(\",\"chat_preference\":2,\"message_type\":2}"])");
    // Playing is the last step, so once it has happened the downloaded and the decoded file both
    // exist.
    ASSERT_TRUE(pumpUntil([&] { return !host.played.empty(); }));
    const std::string decoded = writable + "Audios/2decodedAudio.mp3";
    EXPECT_EQ(host.played[0], decoded);
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(decoded), "voice bytes");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable + "Audios/audioFromUrl2.mp3"));
}

TEST_F(SocketServerHandlerTest, VoiceClipsFromElsewhereOrUnseatedSendersPlayNothing) {
    joined();
    channel->setTableLink({[](int roomPlayerId) { return roomPlayerId == 9 ? 2 : 0; }, nullptr, nullptr});
    // A clip must come over https from the test server's own host: the same host over http,
    // another host and a local file are all refused.
    EXPECT_TRUE(channel->isAcceptableClipUrl(url("/clip/x")));
    EXPECT_FALSE(channel->isAcceptableClipUrl("http://127.0.0.1/clip/x"));
    EXPECT_FALSE(channel->isAcceptableClipUrl("https://elsewhere.example/clip/x"));
    EXPECT_FALSE(channel->isAcceptableClipUrl("file:///etc/passwd"));
    const std::string clip = url("/clip/abc");
    // Each message is a string that itself holds JSON, so the inner quotes need a backslash in the
    // text sent, and that backslash needs escaping in the source.
    auto clipFrom = [&](int sender) {
        return "[\"{\\\"player_id\\\":" + std::to_string(sender) + ",\\\"message\\\":\\\"" + clip +
               "\\\",\\\"chat_preference\\\":2,\\\"message_type\\\":2}\"]";
    };
    script("new_message", clipFrom(4));  // not seated
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeGameTable);
    // Player 9 had a seat a moment ago; without the link no seat can be looked up, so the clip is
    // dropped.
    channel->clearTableLink();           // the table went
    script("new_message", clipFrom(9));
    pumpFor(0.4);
    EXPECT_TRUE(host.played.empty());
}

TEST_F(SocketServerHandlerTest, TheUploadIsTheMultipartPostOfTheRecordedFile) {
    joined();
    ChannelServices::getInstance()->applicationKey = "k&y";
    useIdentity(kUserId, "a b&c-d.e");
    // The old channel goes first, and the new one is made under the identity just set. The request
    // is then built without waiting for the connection.
    channel = nullptr;
    bool connected = false;
    channel = SocketServerHandler::create([&connected]() { connected = true; });
    const auto request = channel->buildAudioUploadRequest("RIFFdata");
    EXPECT_EQ(request.method, engine::network::HttpRequest::Method::Post);
    EXPECT_EQ(request.tag, "room.sendAudioFile");
    const std::string base = "https://127.0.0.1:" + std::to_string(ChannelServices::getInstance()->restPort);
    // Values in the query are percent-encoded down to the hyphen and the dot, with lowercase hex
    // digits: "a b&c-d.e" becomes a%20b%26c%2dd%2ee. A raw & in the key or token would otherwise
    // split the query.
    EXPECT_EQ(request.url, base + "/V3/PHP/rest.php?applicationKey=k%26y&user_id=42&access_token=a%20b%26c%2dd%2ee"
                                  "&room_id=7&room_user_id=3&chat_preference=2&methodName=room.sendAudioFile");
    ASSERT_EQ(request.headers.size(), 3u);
    EXPECT_EQ(request.headers[0], "Postman-Token: 3e1b5a2d-7f40-4c9e-a6d1-0b8f27c4e955");
    EXPECT_EQ(request.headers[1], "Cache-Control: no-cache");
    EXPECT_EQ(request.headers[2], "Content-Type: multipart/form-data; boundary=XqgClvGpbnTcrlpzfm3BR6ZJibFkKn9tV");
    // The body carries the recording as Base64 text, not as raw bytes. The boundary must match the
    // one in the Content-Type header, with two more hyphens after it at the end.
    const std::string b64 = engine::network::Base64::encode(std::string("RIFFdata"));
    EXPECT_EQ(request.body, "\r\n--XqgClvGpbnTcrlpzfm3BR6ZJibFkKn9tV\r\n"
                            "Content-Disposition: form-data; name=\"audio_file\"; filename=\"MyRecordedAudio.mp3\"\r\n"
                            "Content-Type: audio/mpeg\r\n\r\n" +
                                b64 + "\r\n\r\n--XqgClvGpbnTcrlpzfm3BR6ZJibFkKn9tV--\r\n");

    // The header's token is a setting.
    auto* store = engine::UserDefault::getInstance();
    // The same channel picks up the new value, so the setting is read each time a request is
    // built.
    store->setStringForKey(SocketServerHandler::kPostmanTokenKey, "0f0e0d0c-0b0a-4908-8706-050403020100");
    EXPECT_EQ(channel->buildAudioUploadRequest("x").headers[0],
              "Postman-Token: 0f0e0d0c-0b0a-4908-8706-050403020100");
    // Removed again so that the stored value doesn't outlive the test.
    store->deleteValueForKey(SocketServerHandler::kPostmanTokenKey);
}

TEST_F(SocketServerHandlerTest, TheUploadStartsOnTheMainThreadFromAnyCaller) {
    joined();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed over.
    std::ofstream(work.file("clip.mp3"), std::ios::binary) << "recorded";
    VNDataManager::getInstance()->setRecordedAudioPath(work.file("clip.mp3"));
    channel->sendAudioRecording();
    // Nothing went yet: it waits for the next frame. The test server has no
    // such method, so its refusal shows the request went out.
    EXPECT_FALSE(logged("voice clip upload"));
    ASSERT_TRUE(pumpUntil([&] { return logged("voice clip upload refused"); }));
    EXPECT_FALSE(logged("voice clip upload: no recorded file"));
    EXPECT_FALSE(logged("token-42"));
}

TEST_F(SocketServerHandlerTest, UploadRepliesAreJudgedInOrder) {
    // The status decides first: a body that would pass is refused with 0, -1, 404 or 503. Then the
    // body must be JSON with a responseCode of 1, and a responseMsg of false still refuses it,
    // while a missing one does not.
    struct Case {
        long status;
        const char* body;
        bool valid;
    } cases[] = {
        {200, R"({"responseCode":1})", true},
        {200, R"({"responseCode":1,"responseMsg":true})", true},
        {200, R"({"responseCode":1,"responseMsg":false})", false},
        {200, R"({"responseCode":500})", false},
        {200, R"({"responseCode":207})", false},
        {200, R"({"responseCode":204})", false},
        {200, R"({"responseInfo":"The auth token in invalid"})", false},
        {200, "<html>error</html>", false},
        {0, R"({"responseCode":1})", false},
        {-1, R"({"responseCode":1})", false},
        {404, R"({"responseCode":1})", false},
        {503, R"({"responseCode":1})", false},
    };
    // A missing response counts as a failed upload and must not be dereferenced.
    EXPECT_FALSE(SocketServerHandler::isValidResponse(nullptr));
    for (const Case& c : cases) {
        engine::network::HttpResponse r;
        r.status = c.status;
        r.body = c.body;
        EXPECT_EQ(SocketServerHandler::isValidResponse(&r), c.valid) << c.status << " " << c.body;
    }
}

}  // namespace
