// What the table and the result screen tell the game server: the problem
// report from the table's send-data button, the coins won, and the
// notification polling the result screen starts for a signed-in player.
// Against the local test server.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cctype>
#include <memory>
#include <string>

#include "table/ProblemReport.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "screens/MainMenuScene.h"
#include "table/GameResultScene.h"
#include "table/GameScene.h"
#include "table/TableHooks.h"
#include "table/VNGameManager.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TempDir.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/table/screens/TableScreenFixture.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

// Undoes the query encoding: %XX becomes the byte with that hex value and + becomes a space, so
// "%7B+" gives "{ ". A % with fewer than two characters after it is copied as it stands, while
// "%ZZ" makes std::stoi throw.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// The value of one parameter of a raw query.
std::string parameter(const std::string& query, const std::string& name) {
    const std::string key = "&" + name + "=";
    const std::size_t at = query.find(key);
    if (at == std::string::npos) return "<none>";
    const std::size_t from = at + key.size();
    // The value is returned still encoded. For the last parameter find gives npos, and npos - from
    // is still a huge count, which substr cuts off at the end of the query.
    return query.substr(from, query.find('&', from) - from);
}

class ServerReportsTest : public testsupport::LocalServerSuite<TableScreenFixture> {
protected:
    void SetUp() override {
        TableScreenFixture::SetUp();
        ASSERT_TRUE(serverRunning()) << "no test server";
        local().pointServerClientHere("60718");
        ServerHandler* client = ServerHandler::getInstance();
        // The tests count queries from zero, so the server is reset before each of them. The new
        // player's id and token are then put into the client by hand, with no login request.
        control().call("reset", "{}");
        const rapidjson::Document player = control().call("player", "{}");
        ASSERT_TRUE(player.IsObject());
        client->userId = player["user_id"].GetUint64();
        client->accessToken = player["access_token"].GetString();
    }
    // The client is a singleton that outlives the test, so its polling, identity and server
    // settings would carry over into the next one. Polling is stopped first, while the identity is
    // still in place.
    void TearDown() override {
        ServerHandler* client = ServerHandler::getInstance();
        client->stopListeningForNotification();
        client->userId = 0;
        client->accessToken.clear();
        client->configure("", 0, "");
        TableScreenFixture::TearDown();
    }

    // Static, so that the waiting lambdas can call it without capturing the fixture.
    static testsupport::GameServerControl control() { return testsupport::GameServerControl(local().server()); }

    // A bot table past its deal, with the (hidden) send-data button pressed.
    GameScene* openTableAndReport() {
        // Null comes back when the table or its button is missing, so callers assert on the result
        // before they use it.
        GameScene* table = GameScene::createScene(GameModeBot, BotLevelBasic, 4, nullptr, nullptr);
        show(table);
        if (!table) return nullptr;
        advance(5.f);
        engine::Node* button = table->getLayoutRoot()->findDescendantByName("btnSendData");
        if (!button) return nullptr;
        button->setVisible(true);  // kept hidden by the table; the touch handler is there
        // The touch alone, no frame after it: the server's answer can only
        // come in a frame, so what the table shows until then is seen here
        // however fast the answer is.
        engine::Director::getInstance()->getEventDispatcher()->injectTap(1, centreOf(button));
        return table;
    }
    // Also false when the button cannot be found. After openTableAndReport has returned a table
    // the button is known to exist, so false then means disabled.
    static bool buttonEnabled(GameScene* table) {
        auto* button = dynamic_cast<engine::ui::Widget*>(table->getLayoutRoot()->findDescendantByName("btnSendData"));
        return button && button->isEnabled();
    }
    static bool indicatorUp(GameScene* table) {
        return table->getLoadingIndicator() && table->getLoadingIndicator()->isVisible();
    }
};

// Follows one report from the tap to its receipt. The waiting state is checked before any frame is
// pumped, then the label's text is the sign that the answer came, and the server's query log shows
// what was sent.
TEST_F(ServerReportsTest, TheSendDataButtonUploadsTheAssistantsKnowledgeAndShowsTheTransaction) {
    GameScene* table = openTableAndReport();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->getGameManager()->isPaused()) << "a bot game waits for the report";
    EXPECT_TRUE(indicatorUp(table));
    EXPECT_FALSE(buttonEnabled(table));
    engine::ui::Text* label = table->getTransactionLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(
        testsupport::pumpUntilAtFrameRate([&] { return label->getString().rfind("Transaction ID: ", 0) == 0; }));

    const auto sent = control().queries("user.addDebugData");
    ASSERT_EQ(sent.size(), 1u);
    rapidjson::Document dump;
    dump.Parse(percentDecoded(parameter(sent[0], "data")).c_str());
    ASSERT_TRUE(dump.IsObject()) << "the dump travels as one encoded JSON object";
    EXPECT_EQ(dump.MemberCount(), 7u);
    // "Transaction ID: " is 16 characters long, so the rest is the id: "Transaction ID: 7" gives
    // 7.
    EXPECT_GE(std::stoi(label->getString().substr(16)), 1);
    EXPECT_FALSE(label->isVisible()) << "the id is kept, not shown";
    EXPECT_FALSE(table->getGameManager()->isPaused());
    EXPECT_FALSE(indicatorUp(table));
}

// The cases reach the same end by different ways: in the first the table's own time-out ends the
// wait, in the second the answer itself does. A wait above zero selects the time-out branch.
TEST_F(ServerReportsTest, AReportThatGetsNoReceiptFreesTheTableAndSaysSo) {
    struct Case {
        const char* what;
        const char* script;
        float wait;  // virtual seconds after the request reached the server
    };
    const Case cases[] = {
        {"a refused reply, given up after the time-out", R"({"method":"user.addDebugData","code":500})",
         ProblemReport::kTimeoutSeconds + 1.f},
        {"a reply without an id", R"({"method":"user.addDebugData","msg":{}})", 0.f},
    };
    for (const Case& c : cases) {
        // Nothing resets the query log between the cases, so the wait is for growth and not for
        // presence: with one report logged by the first case, the second waits for a count of 2.
        const std::size_t before = control().queries("user.addDebugData").size();
        control().script(c.script);
        GameScene* table = openTableAndReport();
        ASSERT_NE(table, nullptr) << c.what;
        ASSERT_TRUE(
            testsupport::pumpUntil([before] { return control().queries("user.addDebugData").size() > before; }))
            << c.what;
        CommonPopup* popup = table->getCommonPopup();
        if (c.wait > 0.f) {
            testsupport::pumpFor(0.3);  // the refusal arrives; the table waits out its time-out
            advance(c.wait);
        } else {
            // The outcome of this wait is not checked here, because the popup check after both
            // branches fails if the popup never shows.
            testsupport::pumpUntilAtFrameRate([popup] { return popup->isVisible(); });
        }
        EXPECT_TRUE(popup->isVisible()) << c.what;
        EXPECT_EQ(popup->getDescriptionText()->getString(), ProblemReport::kFailedText) << c.what;
        EXPECT_FALSE(table->getGameManager()->isPaused()) << c.what;
        EXPECT_FALSE(indicatorUp(table)) << c.what;
        EXPECT_TRUE(buttonEnabled(table)) << c.what << ": another report may be tried";
        EXPECT_EQ(table->getTransactionLabel()->getString().find("Transaction ID"), std::string::npos) << c.what;
    }
}

TEST_F(ServerReportsTest, AnAnswerAfterTheTableWasLeftFindsNothingToWriteInto) {
    // The delay holds the answer back, so that the table can be left while its report is still
    // open.
    control().script(R"({"method":"user.addDebugData","delay":400})");
    GameScene* table = openTableAndReport();
    ASSERT_NE(table, nullptr);
    table->backAction();
    ASSERT_TRUE(answerPopup());
    advance(0.5f);
    ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    // The request must be seen at the server, or the test could pass without any answer being due.
    ASSERT_TRUE(testsupport::pumpUntil([] { return !control().queries("user.addDebugData").empty(); }));
    testsupport::pumpFor(0.8);  // the answer comes and goes to no table
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

// The coins of a game reach the server as a player update carrying them.
struct CoinCase {
    const char* what;
    int position;
    GameMode mode;
    bool share;
    // The "coin" values expected, in the order they are sent. An empty list means that no update
    // may arrive.
    std::vector<std::string> coinsSent;
};

class CoinReportTest : public ServerReportsTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinReportTest, TheServerIsToldOfTheCoinsWon) {
    const CoinCase& c = GetParam();
    // The result screen takes the amount and the unpaid state from the data manager, so both are
    // set before it is created.
    VNDataManager::getInstance()->setGameCoins(150);
    VNDataManager::getInstance()->setGameCoinsPaid(false);
    GameResultScene* result = GameResultScene::createScene(c.position, 4, c.mode);
    ASSERT_NE(result, nullptr);
    show(result);
    if (c.share) result->shareStateChanged(3);
    const std::size_t expected = c.coinsSent.size();
    // With no coins expected this condition holds at once, and the 0.3 s after it gives an
    // unwanted update time to show up. A wait that runs out is not asserted here, since the
    // comparison at the end reports the missing coins along with the case.
    testsupport::pumpUntil([&] { return control().queries("user.update").size() >= expected; }, 5.0);
    testsupport::pumpFor(0.3);
    std::vector<std::string> coins;
    for (const std::string& query : control().queries("user.update")) {
        coins.push_back(parameter(query, "coin"));
        EXPECT_EQ(parameter(query, "name"), "<none>") << c.what << ": the coins alone";
    }
    EXPECT_EQ(coins, c.coinsSent) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Results, CoinReportTest,
    testing::Values(CoinCase{"online win", 2, GameModeOnline, false, {"150"}},
                    CoinCase{"online loss", -1, GameModeOnline, false, {}},
                    CoinCase{"bot win, paid at the table", 1, GameModeBot, false, {}},
                    CoinCase{"online win and a share", 1, GameModeOnline, true, {"150", "10"}}),
    [](const testing::TestParamInfo<CoinCase>& info) {
        // GoogleTest takes no spaces or punctuation in these names, so "bot win, paid at the
        // table" becomes "botwinpaidatthetable". The cast is needed because std::isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(ServerReportsTest, ABotGamesWinIsReportedOnceWhenTheLocalSeatIsPaid) {
    GameScene* table = GameScene::createScene(GameModeBot, BotLevelBasic, 4, nullptr, nullptr);
    show(table);
    ASSERT_NE(table, nullptr);
    // The first call below has to find the game unpaid, and the second has to find it paid by the
    // first.
    VNDataManager::getInstance()->setGameCoinsPaid(false);
    const TableHooks& hooks = table->getGameManager()->hooks;
    ASSERT_TRUE(hooks.payGameCoins);
    hooks.payGameCoins(40);
    hooks.payGameCoins(40);  // paid already
    ASSERT_TRUE(testsupport::pumpUntil([] { return !control().queries("user.update").empty(); }, 5.0));
    // Leaves time for a second report to arrive; counting straight away could miss it.
    testsupport::pumpFor(0.3);
    const auto sent = control().queries("user.update");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(parameter(sent[0], "coin"), "40");
}

// A paid game of no coins is still reported (the update leaves a zero coin out).
TEST_F(ServerReportsTest, TheCoinReportSendsAGameOfNoCoinsToo) {
    GameResultScene::coinReport()(0);
    ASSERT_TRUE(testsupport::pumpUntil([] { return !control().queries("user.update").empty(); }, 5.0));
    const auto sent = control().queries("user.update");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(parameter(sent[0], "coin"), "<none>");
}

TEST_F(ServerReportsTest, TheResultScreenStartsNotificationPollingForASocialNetworkPlayerOnly) {
    for (const bool socialLogin : {false, true}) {
        ServerHandler* client = ServerHandler::getInstance();
        // Polling is stopped before each pass, so that a running status can only come from that
        // pass's createScene. The scene is not shown, as creating it is enough to start the
        // polling.
        client->stopListeningForNotification();
        UserDefaultManager::getInstance()->setFacebookLoggedIn(socialLogin);
        ASSERT_NE(GameResultScene::createScene(1, 4, GameModeBot), nullptr);
        EXPECT_EQ(client->requestStatus[0] == ServerRequestStatusRunning, socialLogin) << socialLogin;
    }
}

}  // namespace
