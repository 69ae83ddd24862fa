// Two players chat for real: two `donkey play` processes on one local game
// server, each signed in to the games account and the social network, typed
// to through standard input while they run. Messages go both ways in order,
// the partner list brings the newest conversation to the top with its news,
// a long press reports a message, a friends' room request is accepted into
// its waiting room, and the conversation is there again after a restart.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/OnlineDonkey.h"

using donkeytest::DonkeyProcess;
using testsupport::TempDir;

namespace {

const std::string kDot = " \xC2\xB7 ";

class DonkeyChat : public donkeytest::OnlineDonkeyTest {
protected:
    void SetUp() override {
        OnlineDonkeyTest::SetUp();
        if (HasFatalFailure()) return;
        // Adam's friends: Cyd, who plays but is not here, then Bobby.
        social().addUser("902", "Bobby S");
        social().addUser("903", "Cyd S");
        social().addUser("901", "Adam S", R"(["903","902"])");
        rapidjson::Document cyd = control().call("player", R"({"name":"Cyd S","facebook_id":"903"})");
        ASSERT_TRUE(cyd.IsObject() && cyd.HasMember("user_id"));
    }
    void firstSession(DonkeyProcess& player, const std::string& name, const std::string& socialId) {
        ASSERT_NO_FATAL_FAILURE(enterName(player, name));
        ASSERT_NO_FATAL_FAILURE(socialLogin(player, socialId));
    }
    // The inbox from the menu, its chat connected (it connects every 3 s).
    static std::size_t openInbox(DonkeyProcess& player) {
        const std::size_t from = player.out().size();
        player.say("tap inbox");
        player.say("wait 5");
        return player.await("== notification ==", from);
    }
    static void typeAndSend(DonkeyProcess& player, const std::string& text) {
        const std::string field = donkeytest::controlNumber(player.out(), "text field: \\(Type a message\\)");
        ASSERT_FALSE(field.empty()) << player.out();
        player.say("type " + field + " " + text);
        player.say("tap send");
    }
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
    ASSERT_NE(bobby.await("] INBOX"), std::string::npos) << bobby.out();

    // Adam's inbox lists Cyd first, and opens that conversation.
    std::size_t at = openInbox(adam);
    ASSERT_NE(at, std::string::npos) << adam.out();
    ASSERT_NE(adam.await("open" + kDot + "Cyd S\n  [", at), std::string::npos) << adam.out();
    const std::size_t adamsInbox = at;

    // Bobby writes first.
    at = openInbox(bobby);
    ASSERT_NE(bobby.await("open" + kDot + "Adam S", at), std::string::npos) << bobby.out();
    typeAndSend(bobby, "are you there \xC3\xA9");
    ASSERT_NE(bobby.await("You" + kDot + "are you there \xC3\xA9", at), std::string::npos) << bobby.out();

    // Adam's list brings Bobby to the top with his news.
    const std::size_t news = adam.await("Bobby S" + kDot + "new\n", adamsInbox);
    ASSERT_NE(news, std::string::npos) << adam.out();
    const std::string list = adam.out().substr(adam.out().rfind("list buddy", news));
    EXPECT_LT(list.find("Bobby S" + kDot + "new"), list.find("Cyd S")) << list;
    adam.say("tap Bobby S");
    const std::size_t bubble = adam.await("Bobby S" + kDot + "are you there \xC3\xA9", news);
    ASSERT_NE(bubble, std::string::npos) << adam.out();
    typeAndSend(adam, "here \xF0\x9F\x91\x8B");
    ASSERT_NE(adam.await("You" + kDot + "here \xF0\x9F\x91\x8B", bubble), std::string::npos) << adam.out();
    const std::size_t heard = bobby.await("Adam S" + kDot + "here \xF0\x9F\x91\x8B", at);
    ASSERT_NE(heard, std::string::npos) << bobby.out();
    // In order on Bobby's side: his question, then the answer.
    const std::string bobbys = bobby.out().substr(bobby.out().rfind("list msg", heard));
    EXPECT_LT(bobbys.find("You" + kDot + "are you there"), bobbys.find("Adam S" + kDot + "here")) << bobbys;

    // A long press on Adam's words reports them, exactly.
    const std::string words = donkeytest::controlNumber(bobby.out(), "Adam S" + kDot + "here");
    ASSERT_FALSE(words.empty());
    bobby.say("hold " + words);
    ASSERT_NE(bobby.await("Report Message!", heard), std::string::npos) << bobby.out();
    bobby.say("tap yes");
    const std::string bobbyId = account("Bobby S").first;
    ASSERT_FALSE(bobbyId.empty());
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
    const std::string started = request(account("Adam S"), "buddyRoom.start",
                                        "&buddyRoomType=1&user_id_list=" + bobbyId);
    ASSERT_NE(started.find("room_id"), std::string::npos) << started;
    const std::size_t card = bobby.await("Game Room Request (", heard);
    ASSERT_NE(card, std::string::npos) << bobby.out();
    EXPECT_NE(bobby.out().find("Adam S invites you", card), std::string::npos);
    bobby.say("tap accept");
    const std::size_t room = bobby.await("== waiting room ==", card);
    ASSERT_NE(room, std::string::npos) << bobby.out();
    EXPECT_NE(bobby.await("Saved Buddy Room (", room), std::string::npos) << bobby.out().substr(room);

    // Adam again after a restart: Bobby's conversation first and open, in order.
    quit(adam);
    start(adam, adamDir);
    ASSERT_NE(adam.await("] INBOX"), std::string::npos) << adam.out();
    at = openInbox(adam);
    ASSERT_NE(at, std::string::npos) << adam.out();
    const std::size_t reopened = adam.await("You" + kDot + "here \xF0\x9F\x91\x8B", at);
    ASSERT_NE(reopened, std::string::npos) << adam.out();
    const std::string again = adam.out().substr(at);
    EXPECT_NE(again.find("list buddy: rows 1-2 of 2\n  [" ), std::string::npos) << again;
    EXPECT_LT(again.find("open" + kDot + "Bobby S"), again.find("Cyd S")) << again;
    EXPECT_LT(again.find("Bobby S" + kDot + "are you there \xC3\xA9"), again.find("You" + kDot + "here")) << again;
    quit(adam);
    quit(bobby);
}

}  // namespace
