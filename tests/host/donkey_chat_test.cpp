// Two players chat for real: two `donkey play` processes on one local game
// server, each signed in to the games account and the social network, typed
// to through standard input while they run. Messages go both ways in order,
// the partner list brings the newest conversation to the top with its news,
// a long press reports a message, a friends' room request is accepted into
// its waiting room, and the conversation is there again after a restart.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "online/ServerHandler.h"
#include "tests/host/DonkeyProcess.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SocialControl.h"
#include "tests/support/TempDir.h"

using donkeytest::DonkeyProcess;
using testsupport::TempDir;

namespace {

const std::vector<std::string> kJvmEnv = {"ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"};
const std::string kDot = " \xC2\xB7 ";

class DonkeyChat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(local.start()) << local.error();
        local.pointHttpClientHere();
        control().call("reset", "{}");
        // The installed build: the menu asks for no update.
        control().call("config", std::string(R"({"androidBuildVersion":")") + ServerHandler::kDefaultBuildVersion +
                                     R"(","iosBuildVersion":")" + ServerHandler::kDefaultBuildVersion + "\"}");
        social().reset();
        // Adam's friends: Cyd, who plays but is not here, then Bobby.
        social().addUser("902", "Bobby S");
        social().addUser("903", "Cyd S");
        social().addUser("901", "Adam S", R"(["903","902"])");
        rapidjson::Document cyd = control().call("player", R"({"name":"Cyd S","facebook_id":"903"})");
        ASSERT_TRUE(cyd.IsObject() && cyd.HasMember("user_id"));
    }

    testsupport::GameServerControl control() const { return testsupport::GameServerControl(local.server()); }
    testsupport::SocialControl social() const { return testsupport::SocialControl(local.server()); }

    void start(DonkeyProcess& player, const TempDir& dir) {
        ASSERT_TRUE(player.startTalking({"play", "--fast", "--server",
                                         "127.0.0.1:" + std::to_string(local.server().port()), "--ca",
                                         local.certs().caFile, "--data-dir", dir.path()},
                                        dir.path(), kJvmEnv));
    }
    // Where `text` shows in the player's output at or after `from`; game
    // time is let pass (half a second a look) until it does. npos when it
    // never comes.
    static std::size_t await(DonkeyProcess& player, const std::string& text, std::size_t from = 0) {
        for (int look = 0; look < 1200; ++look) {
            const std::size_t at = player.out().find(text, from);
            if (at != std::string::npos) return at;
            if (!player.running()) break;
            player.say("wait 0.5");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::string::npos;
    }
    // The number of the last control printed with these words after it.
    static std::string numberOf(const std::string& out, const std::string& words) {
        std::string number;
        const std::regex control("\\[([0-9]+)\\] " + words);
        for (auto it = std::sregex_iterator(out.begin(), out.end(), control); it != std::sregex_iterator(); ++it)
            number = (*it)[1].str();
        return number;
    }
    // A first-time player names themself on the menu, then signs in to the
    // social network as `socialId` from the settings' switch.
    void firstSession(DonkeyProcess& player, const std::string& name, const std::string& socialId) {
        social().loginAs(socialId);
        for (const std::string& line : std::vector<std::string>{"wait 3", "clear 1", "type 1 " + name, "done", "tap eula", "tap save",
                                       "wait 2", "tap menu", "tap settings", "tap social network"})
            player.say(line);
        ASSERT_NE(await(player, "You have logged in with facebook"), std::string::npos) << player.out();
        player.say("tap okay");
        player.say("back");
        const std::size_t back = await(player, "press the back key");
        ASSERT_NE(back, std::string::npos) << player.out();
        ASSERT_NE(await(player, "] INBOX", back), std::string::npos) << player.out();
    }
    void quit(DonkeyProcess& player) {
        player.say("quit");
        EXPECT_EQ(player.wait(60.0), 0) << player.err();
    }
    // The inbox from the menu, its chat connected (it connects every 3 s).
    static std::size_t openInbox(DonkeyProcess& player) {
        const std::size_t from = player.out().size();
        player.say("tap inbox");
        player.say("wait 5");
        return await(player, "== notification ==", from);
    }
    static void typeAndSend(DonkeyProcess& player, const std::string& text) {
        const std::string field = numberOf(player.out(), "text field: \\(Type a message\\)");
        ASSERT_FALSE(field.empty()) << player.out();
        player.say("type " + field + " " + text);
        player.say("tap send");
    }
    // A player's user id and token on the server, by name.
    std::pair<std::string, std::string> account(const std::string& name) const {
        rapidjson::Document state = control().call("state");
        if (!state.IsObject() || !state.HasMember("players")) return {};
        for (const auto& p : state["players"].GetArray()) {
            if (!p["name"].IsString() || p["name"].GetString() != name) continue;
            const rapidjson::Value& raw = p["user_id"].IsObject() ? p["user_id"]["raw"] : p["user_id"];
            const std::string id = raw.IsString() ? raw.GetString() : raw.IsUint64() ? std::to_string(raw.GetUint64()) : "";
            return {id, p["access_token"].IsString() ? p["access_token"].GetString() : ""};
        }
        return {};
    }

    testsupport::LocalServer local;
};

TEST_F(DonkeyChat, TwoPlayersChatRequestARoomAndFindTheirConversationAfterARestart) {
    TempDir adamDir, bobbyDir;
    DonkeyProcess adam, bobby;
    start(bobby, bobbyDir);
    ASSERT_NO_FATAL_FAILURE(firstSession(bobby, "Bobby", "902"));
    start(adam, adamDir);
    ASSERT_NO_FATAL_FAILURE(firstSession(adam, "Adam", "901"));
    // Bobby came before Adam played: a new launch finds him among the friends
    // (the social network's session kept from the last one).
    quit(bobby);
    start(bobby, bobbyDir);
    ASSERT_NE(await(bobby, "] INBOX"), std::string::npos) << bobby.out();

    // Adam's inbox lists Cyd first, and opens that conversation.
    std::size_t at = openInbox(adam);
    ASSERT_NE(at, std::string::npos) << adam.out();
    ASSERT_NE(await(adam, "open" + kDot + "Cyd S\n  [", at), std::string::npos) << adam.out();
    const std::size_t adamsInbox = at;

    // Bobby writes first.
    at = openInbox(bobby);
    ASSERT_NE(await(bobby, "open" + kDot + "Adam S", at), std::string::npos) << bobby.out();
    typeAndSend(bobby, "are you there \xC3\xA9");
    ASSERT_NE(await(bobby, "You" + kDot + "are you there \xC3\xA9", at), std::string::npos) << bobby.out();

    // Adam's list brings Bobby to the top with his news.
    const std::size_t news = await(adam, "Bobby S" + kDot + "new\n", adamsInbox);
    ASSERT_NE(news, std::string::npos) << adam.out();
    const std::string list = adam.out().substr(adam.out().rfind("list buddy", news));
    EXPECT_LT(list.find("Bobby S" + kDot + "new"), list.find("Cyd S")) << list;
    adam.say("tap Bobby S");
    const std::size_t bubble = await(adam, "Bobby S" + kDot + "are you there \xC3\xA9", news);
    ASSERT_NE(bubble, std::string::npos) << adam.out();
    typeAndSend(adam, "here \xF0\x9F\x91\x8B");
    ASSERT_NE(await(adam, "You" + kDot + "here \xF0\x9F\x91\x8B", bubble), std::string::npos) << adam.out();
    const std::size_t heard = await(bobby, "Adam S" + kDot + "here \xF0\x9F\x91\x8B", at);
    ASSERT_NE(heard, std::string::npos) << bobby.out();
    // In order on Bobby's side: his question, then the answer.
    const std::string bobbys = bobby.out().substr(bobby.out().rfind("list msg", heard));
    EXPECT_LT(bobbys.find("You" + kDot + "are you there"), bobbys.find("Adam S" + kDot + "here")) << bobbys;

    // A long press on Adam's words reports them, exactly.
    const std::string words = numberOf(bobby.out(), "Adam S" + kDot + "here");
    ASSERT_FALSE(words.empty());
    bobby.say("hold " + words);
    ASSERT_NE(await(bobby, "Report Message!", heard), std::string::npos) << bobby.out();
    bobby.say("tap yes");
    const auto [adamId, adamToken] = account("Adam S");
    const auto [bobbyId, bobbyToken] = account("Bobby S");
    ASSERT_FALSE(adamId.empty() || bobbyId.empty());
    bool reported = false;
    for (int look = 0; look < 100 && !reported; ++look) {
        rapidjson::Document state = control().call("state");
        for (const auto& r : state["reports"].GetArray())
            reported = reported || (r["message"].IsString() && r["userId"].IsString() &&
                                    std::string(r["message"].GetString()) == "here \xF0\x9F\x91\x8B" &&
                                    r["userId"].GetString() == bobbyId);
        if (!reported) bobby.say("wait 0.5");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(reported) << "no report of the message";

    // Adam asks Bobby to a friends' room; Bobby accepts its card.
    const std::string started = donkeytest::controlAt(
        local.server().port(), local.certs().caFile,
        "/V3/PHP/rest.php?applicationKey=60718&user_id=" + adamId + "&access_token=" + adamToken +
            "&methodName=buddyRoom.start&buddyRoomType=1&user_id_list=" + bobbyId);
    ASSERT_NE(started.find("room_id"), std::string::npos) << started;
    const std::size_t card = await(bobby, "Game Room Request (", heard);
    ASSERT_NE(card, std::string::npos) << bobby.out();
    EXPECT_NE(bobby.out().find("Adam S invites you", card), std::string::npos);
    bobby.say("tap accept");
    const std::size_t room = await(bobby, "== waiting room ==", card);
    ASSERT_NE(room, std::string::npos) << bobby.out();
    EXPECT_NE(await(bobby, "Saved Buddy Room (", room), std::string::npos) << bobby.out().substr(room);

    // Adam again after a restart: Bobby's conversation first and open, in order.
    quit(adam);
    start(adam, adamDir);
    ASSERT_NE(await(adam, "] INBOX"), std::string::npos) << adam.out();
    at = openInbox(adam);
    ASSERT_NE(at, std::string::npos) << adam.out();
    const std::size_t reopened = await(adam, "You" + kDot + "here \xF0\x9F\x91\x8B", at);
    ASSERT_NE(reopened, std::string::npos) << adam.out();
    const std::string again = adam.out().substr(at);
    EXPECT_NE(again.find("list buddy: rows 1-2 of 2\n  [" ), std::string::npos) << again;
    EXPECT_LT(again.find("open" + kDot + "Bobby S"), again.find("Cyd S")) << again;
    EXPECT_LT(again.find("Bobby S" + kDot + "are you there \xC3\xA9"), again.find("You" + kDot + "here")) << again;
    quit(adam);
    quit(bobby);
}

}  // namespace
