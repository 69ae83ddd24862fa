// Online play through the desktop host: a whole online game with no input,
// a room-size game driven through standard input, two players of one
// machine meeting in a room of `donkey server`, and a game whose connection
// the server drops.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/DonkeyProcess.h"
#include "tests/host/DonkeyRun.h"
#include "tests/host/OnlineDonkey.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TempDir.h"

using donkeytest::DonkeyProcess;
using testsupport::TempDir;

namespace {

const std::vector<std::string> kJvmEnv = {"ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"};
constexpr double kGameSeconds = 240.0;

std::string resultLine(const std::string& out) {
    const std::size_t at = out.rfind("\nResult:");
    return at == std::string::npos ? std::string() : out.substr(at + 1);
}

// The cards in the order the table showed them played.
std::vector<std::string> cardsPlayed(const std::string& out) {
    std::vector<std::string> cards;
    const std::regex move("\nseat [0-9] [^\n]* plays ([0-9JQKA]+[SHCD])");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), move); it != std::sregex_iterator(); ++it)
        cards.push_back((*it)[1].str());
    return cards;
}

bool showsTheResult(const std::string& out) {
    return out.find("YOUR PLACE") != std::string::npos || out.find("YOU ARE THE DONKEY!") != std::string::npos;
}

// A session that opens the room-size chooser and taps a size, then lets the
// game play.
std::string roomSizeSession(int size) {
    return "wait 3\nscene 2\ntap " + std::to_string(size) + " Players\nwait 1200\nshow\nquit\n";
}

// Lets `seconds` of game time pass in a talking donkey and returns once the
// program has taken it: the mark sent after it is refused in its output.
// False when the program ends first.
bool playOn(DonkeyProcess& donkey, int seconds, int mark) {
    const std::string tag = "sync-mark-" + std::to_string(mark);
    donkey.say("wait " + std::to_string(seconds));
    donkey.say("tap " + tag);
    while (donkey.out().find("'" + tag + "'") == std::string::npos) {
        if (!donkey.running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether something on loopback accepts a connection at the port.
bool listens(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool open = connect(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    close(fd);
    return open;
}

// The folders of the session certificates under `root`.
int sessionFolders(const std::string& root) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().filename().string().rfind("donkey-server-", 0) == 0) ++n;
    return n;
}

// What the running process says first that matches `line` (on its error
// output with `onErr`), its groups from the first on; empty when it ends or
// falls silent before saying it.
std::vector<std::string> awaitSaid(DonkeyProcess& process, bool onErr, const std::regex& line) {
    std::smatch found;
    for (int i = 0; i < 3000; ++i) {
        const std::string said = onErr ? process.err() : process.out();
        if (std::regex_search(said, found, line)) {
            std::vector<std::string> groups;
            for (std::size_t g = 1; g < found.size(); ++g) groups.push_back(found[g].str());
            return groups;
        }
        if (!process.running()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

rapidjson::Document parse(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str());
    return d;
}

std::string autoplayOnline(unsigned seed) {
    TempDir dir;
    DonkeyProcess donkey;
    EXPECT_TRUE(donkey.start({"play", "--autoplay", "--online", "--fast", "--seed", std::to_string(seed), "--data-dir",
                              dir.path()},
                             "", dir.path(), kJvmEnv));
    EXPECT_EQ(donkey.wait(kGameSeconds), 0) << donkey.out() << donkey.err();
    return donkey.out();
}

}  // namespace

TEST(DonkeyOnline, AutoplayPlaysOneWholeOnlineGameFromTheMenuTheSameWayForOneSeed) {
    const std::string first = autoplayOnline(11);
    EXPECT_TRUE(std::regex_search(first, std::regex("\nonline game, 4 seats: seat 0 \\([^)]*\\), seat 1 "))) << first;
    EXPECT_TRUE(std::regex_search(resultLine(first), std::regex(
                    "^Result: ranks seat 0=[1-4] seat 1=[1-4] seat 2=[1-4] seat 3=[1-4]; loser: seat [0-3] ")))
        << first;
    EXPECT_NE(first.find("\nseat 0 "), std::string::npos) << "the server played the local seat's turns";
    EXPECT_GE(cardsPlayed(first).size(), 52u);
    EXPECT_EQ(autoplayOnline(11), first);
}

TEST(DonkeyOnline, AutoplayDealsTheSeedItIsGiven) {
    EXPECT_NE(autoplayOnline(12), autoplayOnline(13));
}

// A first run: the name entry, then Random Play, and waits while the game plays.
std::string newcomerSession() {
    std::string script = "wait 3\nclear 1\ntype 1 Anna\ndone\ntap eula\ntap save\ntap random play\n";
    for (int i = 0; i < 150; ++i) script += "wait 4\n";
    return script + "show\ntap play again\nwait 3\nshow\nquit\n";
}

TEST(DonkeyOnline, ANewcomersFirstRandomGameFromTheMainMenuToTheResultAndBack) {
    TempDir dir;
    DonkeyProcess donkey;
    ASSERT_TRUE(donkey.start({"play", "--fast", "--data-dir", dir.path()}, newcomerSession(), dir.path(), kJvmEnv));
    ASSERT_EQ(donkey.wait(kGameSeconds), 0) << donkey.err();
    const std::string out = donkey.out();
    EXPECT_NE(donkey.err().find("playing on the local game server at 127.0.0.1:"), std::string::npos) << donkey.err();
    // The menu's random play, its waiting room, the table with the name given.
    const std::size_t room = out.find("\n== waiting room ==\n");
    ASSERT_NE(room, std::string::npos) << out;
    EXPECT_TRUE(std::regex_search(out.substr(room), std::regex("^\n== waiting room ==\n\\[1\\] BACK\nRandom Player \\([0-9]+\\)\n")))
        << out.substr(room, 300);
    // Its seats read as their players; their icons' panels take no touches and are not listed.
    const std::string roomScreen = out.substr(room, out.find("\n== ", room + 1) - room);
    EXPECT_NE(roomScreen.find("\nAnna\n"), std::string::npos) << roomScreen;
    EXPECT_EQ(roomScreen.find("touch panel"), std::string::npos) << roomScreen;
    EXPECT_NE(out.find("  seat 0 Anna: "), std::string::npos) << out;
    // The table is an online one: no computer level, and the number over
    // the record button is the voice message's, not a turn's.
    EXPECT_NE(out.find("-- table (online game)"), std::string::npos) << out;
    EXPECT_EQ(out.find("-- table (level"), std::string::npos) << out;
    EXPECT_NE(out.find("  voice message: hold HOLD TO TALK, up to 10 s\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("time counter"), std::string::npos) << out;
    EXPECT_GE(cardsPlayed(out).size(), 52u);
    // To the result, and from it back to the menu.
    const std::size_t over = out.find("\ngame over: ");
    ASSERT_NE(over, std::string::npos) << out;
    EXPECT_TRUE(showsTheResult(out.substr(over))) << out.substr(over);
    const std::size_t again = out.find("tap PLAY AGAIN", over);
    ASSERT_NE(again, std::string::npos);
    EXPECT_NE(out.find("== main menu ==", again), std::string::npos) << out.substr(again);
}

// The local server started for `donkey play` goes with it: at the session's
// end, and when the program is ended by a signal mid-game.
TEST(DonkeyOnline, TheLocalServerAndItsCertificatesGoWithTheSession) {
    struct Case {
        const char* name;
        int signal;  // 0: the session ends by itself
        int code;
    };
    const Case cases[] = {{"quit", 0, 0}, {"SIGTERM", SIGTERM, -2}, {"SIGHUP", SIGHUP, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TempDir temp;  // where the session's certificates go
        std::vector<std::string> env = kJvmEnv;
        env.push_back("TMPDIR=" + temp.path());
        // A session ended by a signal is still at the waiting room or the table then.
        std::string script = "wait 3\nscene 2\ntap 3 Players\n";
        if (c.signal != 0)
            for (int i = 0; i < 300; ++i) script += "wait 4\n";
        DonkeyProcess donkey;
        ASSERT_TRUE(donkey.start({"play", "--fast", "--data-dir", dir.path()}, script + "quit\n", dir.path(), env));
        const std::vector<std::string> serving =
            awaitSaid(donkey, true, std::regex("playing on the local game server at 127\\.0\\.0\\.1:([0-9]+)"));
        ASSERT_EQ(serving.size(), 1u) << donkey.err();
        const int port = std::stoi(serving[0]);
        if (c.signal != 0) {
            awaitSaid(donkey, false, std::regex("tap 3 Players"));
            ASSERT_NE(donkey.out().find("tap 3 Players"), std::string::npos) << donkey.out();
            ASSERT_TRUE(donkey.running()) << donkey.out();
            EXPECT_TRUE(listens(port));
            EXPECT_EQ(sessionFolders(temp.path()), 1);
            donkey.signal(c.signal);
        }
        EXPECT_EQ(donkey.wait(kGameSeconds), c.code) << donkey.err();
        EXPECT_EQ(sessionFolders(temp.path()), 0) << "the session's certificates went";
        // The server ends on its own time once told to.
        bool closed = false;
        for (int i = 0; i < 1000 && !closed; ++i) {
            closed = !listens(port);
            if (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(closed) << "nothing listens at " << port << " any more";
    }
}

// Where `text` shows at or after `from` when the screen is printed on
// demand: words that change alone (the top-player card) print nothing by
// themselves. npos when it does not within two minutes of game time.
std::size_t awaitShown(DonkeyProcess& donkey, const std::string& text, std::size_t from = 0) {
    for (int look = 0; look < 120; ++look) {
        const std::size_t at = donkey.out().find(text, from);
        if (at != std::string::npos) return at;
        if (!donkey.running()) break;
        donkey.say("wait 1");
        donkey.say("show");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::string::npos;
}

// The line after each `marker` in the output, in order.
std::vector<std::string> linesAfter(const std::string& out, const std::string& marker) {
    std::vector<std::string> found;
    for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + 1)) {
        const std::size_t from = at + marker.size();
        found.push_back(out.substr(from, out.find('\n', from) - from));
    }
    return found;
}

// A newcomer on the local server started for the session, named "Player"
// as a first name entry may be, logs in to the social network from the
// settings: the menu, the profile and the top-player card all show the
// social name, and the next launch on the same data folder finds the login
// kept (the server's port and certificates are new, its state the same).
TEST(DonkeyOnline, TheSocialLoginOnTheLocalServerShowsItsNameEverywhereAndIsKeptForTheNextLaunch) {
    TempDir dir;
    DonkeyProcess donkey;
    ASSERT_TRUE(donkey.startTalking({"play", "--fast", "--data-dir", dir.path()}, dir.path(), kJvmEnv));
    ASSERT_NO_FATAL_FAILURE(donkeytest::enterName(donkey, "Player"));
    const std::size_t back = donkeytest::socialLoginFromTheSettings(donkey);
    ASSERT_NE(back, std::string::npos);
    const std::size_t topper = awaitShown(donkey, "TOP PLAYER\n", back);
    ASSERT_NE(topper, std::string::npos) << donkey.out().substr(back);
    donkey.say("tap player frame");
    const std::size_t profile = donkey.await("== player preferences ==", topper);
    ASSERT_NE(profile, std::string::npos) << donkey.out().substr(back);
    ASSERT_NE(donkey.await("[3] EDIT PROFILE", profile), std::string::npos) << donkey.out().substr(profile);

    const std::string since = donkey.out().substr(back);
    const std::vector<std::string> menu = linesAfter(since, "] player frame\n");
    ASSERT_FALSE(menu.empty()) << since;
    const std::string social = menu.back();
    EXPECT_NE(social, "Player") << since;
    for (const std::string& name : linesAfter(since, "TOP PLAYER\n")) EXPECT_EQ(name, social) << since;
    const std::vector<std::string> shown = linesAfter(since.substr(profile - back), "] SHARE\n");
    ASSERT_FALSE(shown.empty()) << since;
    EXPECT_EQ(shown.front(), social) << since;
    donkey.say("quit");
    ASSERT_EQ(donkey.wait(60.0), 0) << donkey.err();

    DonkeyProcess again;
    ASSERT_TRUE(again.startTalking({"play", "--fast", "--data-dir", dir.path()}, dir.path(), kJvmEnv));
    // The sign-in, its friend fetch with the kept session among it, ends
    // before the menu asks for its top player.
    const std::size_t signedIn = awaitShown(again, "TOP PLAYER\n");
    ASSERT_NE(signedIn, std::string::npos) << again.out();
    EXPECT_EQ(again.out().find("Facebook server issue"), std::string::npos) << again.out();
    EXPECT_EQ(linesAfter(again.out(), "] player frame\n").back(), social) << again.out();
    for (const char* line : {"tap menu", "tap settings"}) again.say(line);
    const std::size_t settings = again.await("== settings ==", signedIn);
    ASSERT_NE(settings, std::string::npos) << again.out().substr(signedIn);
    EXPECT_NE(again.await("switch Social network: on", settings), std::string::npos) << again.out().substr(settings);
    again.say("quit");
    EXPECT_EQ(again.wait(60.0), 0) << again.err();
}

TEST(DonkeyOnline, OfflineThereIsNoServerAndTheMenuMeetsTheNoNetworkPopup) {
    TempDir dir;
    DonkeyProcess donkey;
    // The menu's chat reconnection, every 3 s, asks for the network first.
    ASSERT_TRUE(donkey.start({"play", "--fast", "--offline", "--data-dir", dir.path()}, "wait 6\nshow\nquit\n",
                             dir.path(), kJvmEnv));
    ASSERT_EQ(donkey.wait(60.0), 0) << donkey.err();
    EXPECT_EQ(donkey.err().find("game server"), std::string::npos) << donkey.err();
    EXPECT_FALSE(std::filesystem::exists(dir.file("game-server.log")));
    const std::string out = donkey.out();
    const std::size_t menu = out.find("== main menu ==");
    ASSERT_NE(menu, std::string::npos) << out;
    EXPECT_NE(out.find("No Internet", menu), std::string::npos) << out;
}

TEST(DonkeyOnline, ServerOptionsAreCheckedBeforeAnythingStarts) {
    struct Case {
        const char* args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"play --server nowhere", 2, "--server takes HOST:PORT"},
        {"play --server 127.0.0.1:99999", 2, "--server takes HOST:PORT"},
        {"play --server 127.0.0.1:4000 --ca /nonexistent/ca.pem", 3, "/nonexistent/ca.pem cannot be read"},
        {"play --ca /tmp/ca.pem", 2, "--ca goes with --server"},
        {"play --offline --server 127.0.0.1:4000", 2, "--offline plays without a game server"},
        {"play --online", 2, "--online goes with --autoplay"},
        {"server --port 70000", 2, "--port takes a port"},
        {"server --autoplay", 2, "unknown option '--autoplay' for server"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const donkeytest::Run run = donkeytest::runDonkey(std::string(c.args) + " --no-jvm --data-dir " + dir.path(), "",
                                                          dir.path());
        EXPECT_EQ(run.code, c.code) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    }
}

TEST(DonkeyOnline, ARoomSizeGameOfFiveThroughStandardInput) {
    TempDir dir;
    DonkeyProcess donkey;
    ASSERT_TRUE(donkey.start({"play", "--fast", "--data-dir", dir.path()}, roomSizeSession(5), dir.path(), kJvmEnv));
    ASSERT_EQ(donkey.wait(kGameSeconds), 0) << donkey.err();
    const std::string out = donkey.out();
    EXPECT_NE(out.find("load scene type 2"), std::string::npos) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("\\[[0-9]+\\] 3 Players"))) << "the tiles are controls by their rooms";
    EXPECT_NE(out.find("tap 5 Players"), std::string::npos) << out;
    // Five seats at the table, every card of the pack played, the result.
    EXPECT_NE(out.find("\n  seat 4 "), std::string::npos) << out;
    EXPECT_EQ(out.find("\n  seat 5 "), std::string::npos) << out;
    EXPECT_GE(cardsPlayed(out).size(), 52u) << out;
    EXPECT_TRUE(showsTheResult(out)) << out;
}

TEST(DonkeyOnline, TwoPlayersOfOneMachineMeetInARoomOfDonkeyServer) {
    TempDir dir;
    DonkeyProcess server;
    ASSERT_TRUE(server.start({"server", "--fast", "--data-dir", dir.path()}, "", dir.path()));
    const std::vector<std::string> address = awaitSaid(
        server, false, std::regex("listens on 127\\.0\\.0\\.1:([0-9]+)\nits certificate authority: ([^\n]+)\n"));
    const std::string said = server.out();
    ASSERT_EQ(address.size(), 2u) << said << server.err();
    const std::string port = address[0];
    const std::string ca = address[1];
    EXPECT_NE(said.find("play --server 127.0.0.1:" + port + " --ca " + ca + " --data-dir"), std::string::npos) << said;

    DonkeyProcess players[2];
    TempDir folders[2];
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(players[i].start({"play", "--fast", "--server", "127.0.0.1:" + port, "--ca", ca, "--data-dir",
                                      folders[i].path()},
                                     roomSizeSession(4), folders[i].path(), kJvmEnv));
    std::string outs[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(players[i].wait(kGameSeconds), 0) << players[i].err();
        outs[i] = players[i].out();
        EXPECT_TRUE(showsTheResult(outs[i])) << outs[i];
    }
    // One room holds them both, and both saw its game card for card.
    const rapidjson::Document state = parse(donkeytest::controlAt(std::stoi(port), ca, "/__game/state"));
    ASSERT_TRUE(state.IsObject() && state.HasMember("rooms")) << "no state from the server";
    int shared = 0;
    for (const auto& room : state["rooms"].GetArray())
        if (room["userIds"].Size() == 2) ++shared;
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(state["rooms"].Size(), 1u) << "no other room was opened";
    EXPECT_GE(cardsPlayed(outs[0]).size(), 52u);
    EXPECT_EQ(cardsPlayed(outs[0]), cardsPlayed(outs[1]));

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(30.0), 0) << server.err();
    EXPECT_NE(server.out().find("stopping the game server"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ca)) << "the session's certificates went with it";
}

// The server drops the player's connection a dozen moves into the game,
// without a goodbye or with one.
class DroppedConnection : public testing::TestWithParam<const char*> {};

TEST_P(DroppedConnection, IsRejoinedAndTheGameEnds) {
    testsupport::LocalServer local;
    ASSERT_TRUE(local.start()) << local.error();
    local.pointHttpClientHere();
    const testsupport::GameServerControl control(local.server());
    const std::string how = GetParam();
    control.call("reset", "{}");
    // The game waits for the dropped player (the join wait) to come back.
    control.call("rooms", R"({"roomWait":800,"joinWait":30000,"fillerDelay":30,"turnWait":300,"leadWait":0,"dealWait":0})");
    TempDir dir;
    DonkeyProcess donkey;
    ASSERT_TRUE(donkey.startTalking({"play", "--fast", "--server", "127.0.0.1:" + std::to_string(local.server().port()),
                                     "--ca", local.certs().caFile, "--data-dir", dir.path()},
                                    dir.path(), kJvmEnv));
    donkey.say("wait 3");
    donkey.say("scene 2");
    donkey.say("tap 3 Players");
    // The game plays in steps of game time, each taken before the next: the
    // session ends when the result shows, whatever pace the machine keeps.
    int roomId = 0;
    std::string userId;
    bool cut = false;
    std::size_t answered = 0;  // the output up to the last pop-up answered
    for (int step = 0; step < 1000 && !showsTheResult(donkey.out()); ++step) {
        ASSERT_TRUE(playOn(donkey, 2, step)) << donkey.out() << donkey.err();
        // The lost connection's pop-up, once shown, is answered by RETRY.
        const std::string out = donkey.out();
        if (out.find("Internet not connected", answered) != std::string::npos) {
            donkey.say("tap RETRY");  // by title, or by name
            donkey.say("tap btnOK");
            answered = out.size();
        }
        if (cut) continue;
        // A dozen moves into the game, the server drops the player.
        rapidjson::Document state = control.call("state", "");
        for (const auto& room : state["rooms"].GetArray()) {
            if (room["userIds"].Size() != 1) continue;
            const int id = room["id"].GetInt();
            rapidjson::Document game = control.call("game?room_id=" + std::to_string(id), "");
            if (game.IsObject() && game["records"].Size() >= 12) {
                roomId = id;
                userId = room["userIds"][0].GetString();
            }
        }
        if (userId.empty()) continue;
        control.call("cut", "{\"room_id\":" + std::to_string(roomId) + ",\"user_id\":\"" + userId +
                                "\",\"how\":\"" + how + "\"}");
        cut = true;
    }
    ASSERT_TRUE(cut) << donkey.out();
    donkey.say("quit");
    ASSERT_EQ(donkey.wait(kGameSeconds), 0) << donkey.err();
    rapidjson::Document game = control.call("game?room_id=" + std::to_string(roomId), "");
    EXPECT_TRUE(game["over"].GetBool());
    const std::string out = donkey.out();
    EXPECT_TRUE(showsTheResult(out)) << out;
    // The table lost the channel, asked, joined the room again and played on.
    const std::size_t asked = out.find("Internet not connected");
    ASSERT_NE(asked, std::string::npos) << out;
    EXPECT_FALSE(cardsPlayed(out.substr(asked)).empty()) << out;
    std::ifstream logFile(dir.file("donkey.log"));
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    const std::size_t lost = log.find("SocketServerHandler on");
    ASSERT_NE(lost, std::string::npos) << log;
    EXPECT_NE(log.find("socket join room", lost), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(DonkeyOnline, DroppedConnection, testing::Values("close", "disconnect"));
