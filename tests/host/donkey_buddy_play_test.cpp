// Quick buddy play for real: a player at `donkey play` signs in to the
// social network on the quick buddy play screen, picks three friends and
// starts the room; the three friends, each a headless client of their own
// (their inbox, their answer, their room and game channel), get the game
// request, accept it, and all four sit in one waiting room and play one
// online game to its result.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "online/ServerHandler.h"
#include "platform/network/SocketIOClient.h"
#include "tests/host/DonkeyProcess.h"
#include "tests/support/ControlCall.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/LocalServer.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/SocialControl.h"
#include "tests/support/TempDir.h"

using donkeytest::DonkeyProcess;
using engine::network::SocketIOClient;
using testsupport::TempDir;

namespace {

const std::vector<std::string> kJvmEnv = {"ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"};
constexpr double kSessionSeconds = 300.0;

std::size_t after(const std::string& out, std::size_t from, const std::string& what) {
    return from == std::string::npos ? std::string::npos : out.find(what, from);
}

// One friend's own client without a screen: the game server's request
// interface with the friend's token (the inbox, the answer, the room's
// status) and a game-room channel of its own.
class FriendClient {
public:
    enum class Step { Inbox, Accepted, Connecting, Joined };

    FriendClient(const testsupport::TestServer& server, std::string caFile, std::string name, std::uint64_t userId,
                 std::string token)
        : name(std::move(name)), userId(userId), server_(server), caFile_(std::move(caFile)),
          token_(std::move(token)) {}
    ~FriendClient() {
        if (socket_) {
            socket_->on("card_played", nullptr);
            socket_->release();
        }
    }

    // One step of what the player does with the request; the answer waits
    // for `mayAnswer`.
    void step(bool mayAnswer) {
        if (step_ == Step::Inbox && !mayAnswer && !requestText.empty()) return;
        switch (step_) {
            case Step::Inbox: return readInbox(mayAnswer);
            case Step::Accepted: return awaitRoom();
            case Step::Connecting: return join();
            case Step::Joined: return;
        }
    }

    const std::string name;
    const std::uint64_t userId;
    std::string requestText;
    int roomId = 0;
    int roomUserId = 0;
    int records = 0;
    bool over = false;

private:
    rapidjson::Document rest(const std::string& method, const std::string& params) const {
        const std::string path = "/V3/PHP/rest.php?applicationKey=60718&user_id=" + std::to_string(userId) +
                                 "&access_token=" + token_ + "&methodName=" + method + params;
        rapidjson::Document d;
        const std::string body = testsupport::controlCall(server_, path).body;
        d.Parse(body.c_str());
        return d;
    }

    void readInbox(bool mayAnswer) {
        rapidjson::Document d = rest("notification.get", "&limit=20&last_notification_id=0");
        if (!d.IsObject() || !d.HasMember("responseMsg") || !d["responseMsg"].IsObject()) return;
        const auto& msg = d["responseMsg"];
        if (!msg.HasMember("content") || !msg["content"].IsArray()) return;
        for (const auto& item : msg["content"].GetArray()) {
            if (!item.IsObject() || !item.HasMember("notification_type") || item["notification_type"] != 1) continue;
            requestText = item["message"].GetString();
            const auto& data = item["data"];
            roomId = data["room_id"].GetInt();
            const int answer = data["room_user_id"].GetInt();
            if (!mayAnswer) return;
            rapidjson::Document reply = rest("buddyRoom.respond", "&room_user_id=" + std::to_string(answer) + "&type=1");
            if (reply.IsObject() && reply["responseCode"] == 1) step_ = Step::Accepted;
            return;
        }
    }

    // As the waiting room does: the room's status until it is ready.
    void awaitRoom() {
        rapidjson::Document d = rest("room.getStatus", "&room_id=" + std::to_string(roomId));
        if (!d.IsObject() || d["responseCode"] != 1 || d["responseMsg"]["status"] != 1) return;
        for (const auto& entry : d["responseMsg"]["room_user_list"].GetArray())
            if (entry["user_id"].GetUint64() == userId) roomUserId = entry["room_user_id"].GetInt();
        socket_ = SocketIOClient::connect(server_.url("/"), nullptr, caFile_);
        if (socket_) step_ = Step::Connecting;
    }

    void join() {
        if (!socket_->isConnected()) return;
        socket_->on("card_played", [this](SocketIOClient*, const std::string& text) {
            ++records;
            if (text.find("\"game_over\":true") != std::string::npos) over = true;
        });
        socket_->emit("join_room", "{\"room_id\":" + std::to_string(roomId) + ",\"user_id\":" + std::to_string(userId) +
                                       ",\"access_token\":\"" + token_ + "\"}");
        step_ = Step::Joined;
    }

    const testsupport::TestServer& server_;
    const std::string caFile_;
    const std::string token_;
    Step step_ = Step::Inbox;
    std::unique_ptr<SocketIOClient> socket_;
};

// The first run's name entry, the main menu's quick buddy play, the social
// sign-in there, three friends picked and the start; then the game plays.
std::string buddyPlaySession() {
    std::string script =
        "wait 3\nclear 1\ntype 1 Anna\ndone\ntap eula\ntap save\nwait 2\n"
        "tap buddy play\nwait 2\ntap facebook login\nwait 60\nshow\n"
        "tap add\nwait 1\ntap add\nwait 1\ntap add\nwait 1\nshow\ntap start\n";
    for (int i = 0; i < 150; ++i) script += "wait 4\n";
    return script + "show\nquit\n";
}

// The local server and its social network: the player at the terminal
// signs in as the social user "100", whose three friends play the game.
class DonkeyFriends : public testing::Test {
protected:
    static constexpr const char* kNames[3] = {"Ana", "Bo", "Cy"};

    void SetUp() override {
        ASSERT_TRUE(local.start()) << local.error();
        local.pointHttpClientHere();
        control.call("reset", "{}");
        social.reset();
        // The server asks for the game's own build: no update to offer.
        control.call("config", std::string("{\"androidBuildVersion\":\"") + ServerHandler::kDefaultBuildVersion + "\"}");
        // Turns that run out are the server's to play, and soon.
        control.call("rooms", R"({"joinWait":30000,"turnWait":300,"leadWait":0,"dealWait":0})");
        social.addUser("100", "Anna Social");
        for (int i = 0; i < 3; ++i) {
            const std::string socialId = std::to_string(201 + i);
            social.addUser(socialId, kNames[i], "[\"100\"]");
            rapidjson::Document p = control.call(
                "player", std::string("{\"name\":\"") + kNames[i] + "\",\"facebook_id\":\"" + socialId + "\"}");
            ASSERT_TRUE(p.IsObject() && p.HasMember("user_id"));
            friends.push_back(std::make_unique<FriendClient>(local.server(), local.certs().caFile, kNames[i],
                                                             p["user_id"].GetUint64(), p["access_token"].GetString()));
        }
        social.loginAs("100");
    }

    bool startDonkey(const std::string& session) {
        return donkey.start({"play", "--fast", "--server", "127.0.0.1:" + std::to_string(local.server().port()),
                             "--ca", local.certs().caFile, "--data-dir", dir.path()},
                            session, dir.path(), kJvmEnv);
    }

    testsupport::LocalServer local;
    const testsupport::GameServerControl control{local.server()};
    const testsupport::SocialControl social{local.server()};
    std::vector<std::unique_ptr<FriendClient>> friends;
    TempDir dir;
    DonkeyProcess donkey;
};

TEST_F(DonkeyFriends, ThreeFriendsAcceptTheQuickBuddyPlayRequestAndAllFourPlayOneOnlineGame) {
    const char* const* names = kNames;
    ASSERT_TRUE(startDonkey(buddyPlaySession()));
    // The friends find the request in their inboxes and answer it once the
    // player waits in the room; then they follow the game.
    const auto start = std::chrono::steady_clock::now();
    bool allOver = false;
    while (donkey.running() && std::chrono::steady_clock::now() - start < std::chrono::seconds(280)) {
        const bool waiting = donkey.out().find("== waiting room ==") != std::string::npos;
        for (auto& f : friends) f->step(waiting);
        testsupport::pumpFor(0.05);
        allOver = std::all_of(friends.begin(), friends.end(), [](const auto& f) { return f->over; });
        if (allOver) break;
    }
    ASSERT_EQ(donkey.wait(kSessionSeconds), 0) << donkey.out() << donkey.err();
    const std::string out = donkey.out();

    // The friends who play, picked on the screen, and the start.
    std::size_t at = out.find("== buddy play ==");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "tap FACEBOOK LOGIN");
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(after(out, at, std::string(names[i]) + " ("), std::string::npos) << names[i] << out;
    at = after(out, at, "tap START");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "== waiting room ==");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_NE(after(out, at, "Quick Buddy play"), std::string::npos) << out.substr(at, 400);
    // The same four at the table.
    at = after(out, at, "== game ==");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string table = out.substr(at, 1000);
    EXPECT_TRUE(std::regex_search(table, std::regex("\n  seat 0 Anna[^\n]*: 1[23] cards"))) << table;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::regex_search(table, std::regex(std::string("\n  seat [1-3] ") + names[i] + ": 1[23] cards")))
            << names[i] << table;
    EXPECT_TRUE(after(out, at, "YOUR PLACE") != std::string::npos ||
                after(out, at, "YOU ARE THE DONKEY!") != std::string::npos)
        << out.substr(at);

    // Each friend got the request, sat in the room and saw the game's end.
    for (const auto& f : friends) {
        SCOPED_TRACE(f->name);
        EXPECT_NE(f->requestText.find("Anna"), std::string::npos) << f->requestText;
        EXPECT_GT(f->roomUserId, 0);
        EXPECT_GE(f->records, 52);
        EXPECT_TRUE(f->over);
        EXPECT_EQ(f->roomId, friends[0]->roomId);
    }
    // One room of the four, and no other.
    rapidjson::Document state = control.call("state", "");
    ASSERT_TRUE(state.IsObject() && state.HasMember("rooms"));
    ASSERT_EQ(state["rooms"].Size(), 1u);
    const auto& room = state["rooms"][0];
    EXPECT_EQ(room["id"].GetInt(), friends[0]->roomId);
    EXPECT_EQ(room["userIds"].Size(), 4u);
}

// The friends' screens from the terminal: quick buddy play's saved rooms
// button asks for the social sign-in and, signed in, opens the saved rooms
// (the pending action carried out); the friends screen's rows, its search
// field, a row's star and message button, the invitation and the way back;
// quick buddy play's search, add and remove, and its question on the way
// back.
TEST_F(DonkeyFriends, TheFriendsScreensAreUsedFromTheTerminal) {
    const std::string session =
        "wait 3\nclear 1\ntype 1 Anna\ndone\ntap eula\ntap save\nwait 2\n"
        "tap buddy play\nwait 2\ntap saved rooms\nwait 1\ntap login\nwait 60\nshow\n"
        "scene 1\nwait 2\ntap menu\ntap buddies\nwait 2\nshow\n"
        "type search b\ndone\nwait 1\nshow\ntap star\ntap message\nwait 1\nshow\ntap cancel\n"
        "tap invite\nwait 1\ntap back\nwait 2\n"
        "tap buddy play\nwait 2\ntype search c\ndone\nwait 1\ntap add\nwait 1\nshow\ntap remove\ntap add\n"
        "tap back\nwait 1\nshow\ntap okay\nwait 2\nshow\nquit\n";
    ASSERT_TRUE(startDonkey(session));
    ASSERT_EQ(donkey.wait(kSessionSeconds), 0) << donkey.out() << donkey.err();
    const std::string out = donkey.out();

    // The saved rooms behind the social sign-in.
    std::size_t at = out.find("tap SAVED ROOMS");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "Facebook login required");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "tap LOGIN");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_NE(after(out, at, "== saved"), std::string::npos) << out.substr(at, 1500);

    // The friends screen: a row a friend, read and used.
    at = after(out, at, "tap BUDDIES");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "== buddy and invite ==");
    ASSERT_NE(at, std::string::npos) << out.substr(out.find("tap BUDDIES"), 1500);
    EXPECT_NE(after(out, at, "list buddy: rows 1-3 of 3"), std::string::npos) << out.substr(at, 1500);
    EXPECT_TRUE(std::regex_search(out.substr(at, 1500),
                                  std::regex("\\] Ana \\(AAA[0-9A-Z]{4}\\) \xC2\xB7 (Online|Offline) \xC2\xB7 \\[[0-9]+\\] "
                                             "\xE2\x98\x86 star \xC2\xB7 \\[[0-9]+\\] MESSAGE")))
        << out.substr(at, 1500);
    at = after(out, at, "type \"b\" into text field");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "list buddy: rows 1-1 of 1");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "tap MESSAGE");
    ASSERT_NE(at, std::string::npos) << out;
    // The chat window's send view over the starred row.
    EXPECT_NE(after(out, at, "\xE2\x98\x85 starred"), std::string::npos) << out.substr(at, 1500);
    EXPECT_NE(after(out, at, "text field: (Type your message)"), std::string::npos) << out.substr(at, 1500);
    at = after(out, at, "tap INVITE");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "== main menu ==");
    ASSERT_NE(at, std::string::npos) << out;

    // Quick buddy play: a friend found by typing, seated and unseated.
    at = after(out, at, "type \"c\" into text field");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "] REMOVE");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "QUICK GAME");
    ASSERT_NE(at, std::string::npos) << out;
    at = after(out, at, "tap OKAY");
    EXPECT_NE(after(out, at, "== main menu =="), std::string::npos) << out.substr(at);

    // The star and the invitation stayed: the favourite in the settings, the
    // share in the desktop kit's record.
    std::ifstream shares(dir.file("shares.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(shares, line)) << "no share recorded";
    EXPECT_NE(line.find("#Quarrow - vornel card game, Lets play!"), std::string::npos) << line;
}

}  // namespace
