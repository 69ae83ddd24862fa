#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/VNDataManager.h"
#include "online/ChannelServices.h"
#include "online/ServerHandler.h"
#include "online/SocketServerHandler.h"
#include "platform/engine/EventDispatcher.h"
#include "screens/MainMenuScene.h"
#include "table/GameScene.h"
#include "table/OnlineWaitTimes.h"
#include "table/Player.h"
#include "table/TableConnectionWatch.h"
#include "table/VNGameManager.h"
#include "tests/table/screens/OnlineScreenFixture.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/MainLoopPump.h"

namespace {

using S = std::vector<std::string>;

// Room ids 3 (this device, seat 0), 5 (seat 1) and 9 (seat 2); 3 leads.
const OnlineScreenFixture::Hands kDealt = {
    {3, {"14-1", "3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}}, {9, {"6-1", "9-4", "2-3"}}};

class OnlineTableScreenTest : public OnlineScreenFixture {
protected:
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        table = openDealtTable(kDealt);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->getMainPlayer()->mayPlace()) << "the join reply's leader plays first";
    }

    VNGameManager& game() { return *table->getGameManager(); }
    CommonPopup* popup() { return table->getCommonPopup(); }
    std::string popupTitle() {
        auto* title = dynamic_cast<engine::ui::Text*>(popup()->findDescendantByName("txtTitle"));
        return title ? title->getString() : "";
    }
    S hand(int seat) {
        S codes;
        for (CardProperties* card : game().getSeat(seat)->hand) codes.push_back(card->getWireCode());
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    S tableCards() {
        S codes;
        for (CardProperties* card : game().tableCards) codes.push_back(card->getWireCode());
        return codes;
    }
    bool indicatorUp() { return table->getLoadingIndicator() && table->getLoadingIndicator()->isVisible(); }
    int latestId() { return game().latestResponse ? game().latestResponse->response_id : -1; }
    // Closes the channel's connection from the server's side.
    void serverClosesTheChannel() {
        channel->getClient()->emit("test_command", "close_abruptly");
        ASSERT_TRUE(waitFor([&] { return !channel->socketConnected; }));
    }

    GameScene* table = nullptr;
};

TEST_F(OnlineTableScreenTest, TheLocalCardGoesToTheServerAndItsEchoIsApplied) {
    const int next = channel->expectedResponseId;
    ASSERT_TRUE(playLocalCard(table, "14-1"));
    ASSERT_TRUE(waitFor([&] { return latestId() == next; })) << "the echo reaches the controller";
    EXPECT_EQ(tableCards(), S{"14-1"}) << "shown once: the echo adds no second card";
    ASSERT_EQ(peerStates.size(), 1u) << "the room saw the card once";
    EXPECT_NE(peerStates[0].find("\"card_played\":\"14-1\""), std::string::npos);
}

TEST_F(OnlineTableScreenTest, ARecordThatDiffersFromTheTableRebuildsItFromTheRecord) {
    const int id = channel->expectedResponseId;
    // Seat 5 leads a spade nobody saw, and the hands are not the dealt ones.
    script("card_played", {state(id, 5, "5-1", 9, {{"5-1", 5}},
                                 {{3, {"14-1", "8-3"}}, {5, {"4-2", "9-3", "3-2"}}, {9, {"6-1", "9-4", "2-3"}}})});
    ASSERT_TRUE(waitFor([&] { return latestId() == id; }));
    advance(1.f);
    EXPECT_EQ(hand(0), (S{"14-1", "8-3"}));
    EXPECT_EQ(hand(1), (S{"3-2", "4-2", "9-3"}));
    EXPECT_EQ(tableCards(), S{"5-1"});
    EXPECT_EQ(table->getMainPlayer()->handSprites.size(), 2u) << "the hand row shows the server's hand";
    EXPECT_TRUE(game().getSeat(2)->isTurnActive()) << "play goes on from the record";
    EXPECT_FALSE(indicatorUp()) << "rebuilt from the record itself: no rejoin";
}

TEST_F(OnlineTableScreenTest, AMoveOfASeatThatHasNoTurnRejoinsWithAFreshJoinRoom) {
    const int id = channel->expectedResponseId;
    // Seat 9 moves although the turn is this device's: the table cannot
    // place it, and the state the channel kept is this very record.
    script("card_played",
           {state(id, 9, "6-1", 3, {{"6-1", 9}}, {{3, {"14-1", "3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}},
                                                 {9, {"9-4", "2-3"}}})});
    ASSERT_TRUE(waitFor([&] { return latestId() == id; }));
    const auto misfit = game().latestResponse;
    EXPECT_TRUE(indicatorUp()) << "\"Reconnecting game\"";
    EXPECT_FALSE(table->getConnectionWatch()->isReconnectAllowed());
    advance(2.1f);
    // The server answers a new "join_room" with the room's state (under the
    // same response id here, as the server did not move on).
    ASSERT_TRUE(waitFor([&] { return game().latestResponse != misfit; })) << "a join_room really went out";
    EXPECT_FALSE(game().latestResponse->card_played->cardId > 0) << "the table is rebuilt from the fresh state";
    EXPECT_FALSE(indicatorUp());
    EXPECT_TRUE(table->getConnectionWatch()->isReconnectAllowed());
    EXPECT_TRUE(static_cast<bool>(channel->cardPlayedListener));
}

TEST_F(OnlineTableScreenTest, TheServerClosingTheChannelAsksToRetryAndRetryRejoinsTheRoom) {
    serverClosesTheChannel();
    advance(1.f / 60.f);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popupTitle(), "Internet not connected");
    EXPECT_EQ(popup()->getRecentPopupType(), TableConnectionWatch::kPopupNoInternet);

    const int before = latestId();
    ASSERT_TRUE(answerPopup());  // RETRY
    advance(1.f);
    EXPECT_TRUE(indicatorUp());
    advance(1.1f);
    ASSERT_TRUE(waitFor([&] { return channel->socketConnected && latestId() != before && !indicatorUp(); }))
        << "connected again, joined, rebuilt";
    EXPECT_TRUE(static_cast<bool>(channel->cardPlayedListener)) << "the game's callbacks are back";
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(OnlineTableScreenTest, ACardPlayedWhileTheChannelIsDownIsNeverSentLater) {
    serverClosesTheChannel();
    advance(1.f / 60.f);
    ASSERT_TRUE(playLocalCard(table, "14-1"));
    advance(0.6f);  // its flight ends: the send finds the channel down
    ASSERT_TRUE(answerPopup());  // RETRY
    advance(2.1f);
    ASSERT_TRUE(waitFor([&] { return channel->socketConnected && !indicatorUp(); }));
    advance(1.f);
    testsupport::pumpFor(0.3);
    for (const std::string& seen : peerStates)
        EXPECT_EQ(seen.find("14-1"), std::string::npos) << "the room saw the card: " << seen;
}

TEST_F(OnlineTableScreenTest, BackgroundDropsTheCallbacksAndAShortAbsenceUsesTheKeptStateAtOnce) {
    table->deleteServerCallbacks();
    EXPECT_FALSE(static_cast<bool>(channel->cardPlayedListener));
    EXPECT_FALSE(table->hasSocketFailedListener());
    const int id = channel->expectedResponseId;
    // A move the table missed while it was away: the channel keeps it.
    script("card_played", {state(id, 3, "14-1", 5, {{"14-1", 3}},
                                 {{3, {"3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}}, {9, {"6-1", "9-4", "2-3"}}})});
    ASSERT_TRUE(waitFor([&] { return channel->roomState && channel->roomState->response_id == id; }));
    EXPECT_EQ(latestId(), 0);

    table->scheduleServerCallbacksForBelow3Seconds();
    EXPECT_FALSE(indicatorUp()) << "a short absence shows no indicator";
    advance(0.4f);
    EXPECT_EQ(latestId(), 0);
    advance(0.2f);
    EXPECT_EQ(latestId(), id) << "the kept state rebuilt the table half a second later";
    EXPECT_EQ(hand(0), (S{"3-2", "8-3"}));
    EXPECT_TRUE(static_cast<bool>(channel->cardPlayedListener));
    // The socket-failed listener stays removed; the 3 s checks watch on.
    EXPECT_FALSE(table->hasSocketFailedListener());
}

TEST_F(OnlineTableScreenTest, ALongAbsenceShowsReconnectingAndRejoinsTwoSecondsLater) {
    table->deleteServerCallbacks();
    table->scheduleServerCallbacks();
    EXPECT_TRUE(indicatorUp());
    advance(1.9f);
    EXPECT_FALSE(static_cast<bool>(channel->cardPlayedListener));
    advance(0.2f);
    EXPECT_TRUE(static_cast<bool>(channel->cardPlayedListener)) << "the kept join reply completes the rejoin";
    EXPECT_FALSE(indicatorUp());
}

TEST_F(OnlineTableScreenTest, WithoutAnAnswerTheGameIsGivenUpAndALateStateChangesNothing) {
    table->deleteServerCallbacks();
    // Nothing listens on this port: every connect attempt fails.
    ChannelServices::getInstance()->socketPort = 1;
    serverClosesTheChannel();
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getVirtualTime();
    table->scheduleServerCallbacks();
    EXPECT_TRUE(indicatorUp());
    advance(2.1f);
    EXPECT_TRUE(indicatorUp());
    ASSERT_TRUE(waitFor([&] { return !channel->getClient(); }, 2.0)) << "the connect attempt failed";
    EXPECT_TRUE(indicatorUp());
    director->fastForward(static_cast<float>(start + 64.5 - director->getVirtualTime()));
    // The turn holder's own watchdog has shown its lost-connection pop-up
    // by now; the watch still waits.
    EXPECT_FALSE(table->getConnectionWatch()->hasGivenUp()) << "still trying at 64.5 s";
    director->fastForward(0.6f);
    EXPECT_TRUE(table->getConnectionWatch()->hasGivenUp());
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popupTitle(), "Sorry");
    EXPECT_EQ(popup()->getRecentPopupType(), TableConnectionWatch::kPopupConnectionLost);
    EXPECT_FALSE(indicatorUp());

    // The room state comes after all: nothing takes it.
    EXPECT_FALSE(channel->hasJoinReplyCallback());
    channel->onCardPlayedReceived(state(channel->expectedResponseId, 3, "14-1", 5, {{"14-1", 3}},
                                        {{3, {"3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}}, {9, {"6-1", "9-4", "2-3"}}}));
    advance(0.5f);
    EXPECT_EQ(latestId(), 0);
    EXPECT_EQ(hand(0), (S{"14-1", "3-2", "8-3"}));
    EXPECT_EQ(popupTitle(), "Sorry");
    EXPECT_FALSE(table->getConnectionWatch()->isReconnectAllowed());
    table->scheduleServerCallbacks();
    EXPECT_FALSE(indicatorUp()) << "the give-up is for good";
}

// The player's own turn lasts as long as the room says the server waits
// before playing it: the socket wait, and the round-over wait on top when
// the player leads. The countdown starts from there.
struct LocalTurnCase {
    const char* name;
    int leader;         // the room id the join reply gives the first turn
    bool otherLeadsFirst;  // then its spade comes before the player's turn
    float turn;
};

class LocalTurnTimeTest : public OnlineScreenFixture, public ::testing::WithParamInterface<LocalTurnCase> {};

TEST_P(LocalTurnTimeTest, TheLocalTurnLastsTheRoomsWaitsAsTheServerCountsThem) {
    const LocalTurnCase& c = GetParam();
    ServerHandler* server = ServerHandler::getInstance();
    server->socketWaitTime = 10.5f;
    server->socketRoundOverWaitTime = 2.5f;
    ASSERT_TRUE(joinChannel());
    const Hands dealt = {{3, {"14-1", "3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}}, {9, {"6-1", "9-4", "2-3"}}};
    GameScene* table = openTable(state(0, 0, "", c.leader, {}, dealt, false, false, c.leader));
    ASSERT_NE(table, nullptr);
    if (c.otherLeadsFirst) {
        const int id = channel->expectedResponseId;
        script("card_played", {state(id, 9, "6-1", kLocalId, {{"6-1", 9}},
                                     {{3, {"14-1", "3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}}, {9, {"9-4", "2-3"}}},
                                     false, false, 9)});
        VNGameManager* game = table->getGameManager();
        ASSERT_TRUE(waitFor([&] { return game->latestResponse && game->latestResponse->response_id == id; }));
        advance(0.6f);  // its flight
    }
    Player* local = table->getMainPlayer();
    ASSERT_TRUE(local->mayPlace());
    EXPECT_FLOAT_EQ(local->totalTurnTime, c.turn);
    // Counted down from the whole turn.
    EXPECT_LE(local->remainingTurnTime, c.turn);
    EXPECT_GT(local->remainingTurnTime, c.turn - 1.f);
}

INSTANTIATE_TEST_SUITE_P(LeadingAndFollowing, LocalTurnTimeTest,
                         ::testing::Values(
                             // The socket wait and the round-over wait.
                             LocalTurnCase{"Leading", OnlineScreenFixture::kLocalId, false, 13.f},
                             // The socket wait alone.
                             LocalTurnCase{"Following", 9, true, 10.5f}),
                         [](const ::testing::TestParamInfo<LocalTurnCase>& info) {
                             return std::string(info.param.name);
                         });

// The seat's lost-connection exit comes through whatever the pop-up holds
// (here "Internet not connected", which refuses other messages), stops the
// table's reconnection and leads out of the room to the main menu.
TEST_F(OnlineTableScreenTest, TheLostConnectionExitReplacesABlockingMessageAndLeavesForTheMenu) {
    Player* local = table->getMainPlayer();
    table->showInternetErrorPopup();
    ASSERT_EQ(popup()->getRecentPopupType(), TableConnectionWatch::kPopupNoInternet);
    table->getLoadingIndicator()->show("Reconnecting game");
    // The local turn runs out; the watchdog then waits the room's times.
    advance(local->totalTurnTime + 0.1f);
    ASSERT_TRUE(local->isLeaveTimerRunning());
    advance(OnlineWaitTimes::leaveInterval() + 0.1f);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popupTitle(), "Sorry");
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "Seems like you lost connection\nPlease join some other room");
    EXPECT_EQ(popup()->getRecentPopupType(), TableConnectionWatch::kPopupConnectionLost);
    EXPECT_FALSE(indicatorUp());
    EXPECT_FALSE(table->getConnectionWatch()->isReconnectAllowed());
    EXPECT_FALSE(local->isLeaveTimerRunning()) << "it runs once";
    table->scheduleServerCallbacks();
    EXPECT_FALSE(indicatorUp()) << "no rejoin follows the exit";

    ASSERT_TRUE(answerPopup());  // OKAY
    advance(1.f);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    ASSERT_TRUE(waitFor([&] { return !peerDisconnects.empty(); })) << "the room heard player_left";
}

TEST_F(OnlineTableScreenTest, LeavingTheTableSendsPlayerLeftAndWithdrawsEveryCallback) {
    table->backAction();
    advance(1.f / 60.f);
    ASSERT_TRUE(answerPopup());  // YES
    advance(1.f);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    ASSERT_TRUE(waitFor([&] { return !peerDisconnects.empty(); })) << "the room heard player_left";
    EXPECT_NE(peerDisconnects[0].find("\"player_id\":3"), std::string::npos);
    EXPECT_FALSE(static_cast<bool>(channel->cardPlayedListener));
    EXPECT_FALSE(static_cast<bool>(channel->cardRequestListener));
    EXPECT_FALSE(static_cast<bool>(channel->playerDisconnectListener));
    EXPECT_FALSE(static_cast<bool>(channel->groupMessageListener));
    // The old table is gone; a late state reaches nothing.
    advance(0.5f);
    channel->onCardPlayedReceived(state(channel->expectedResponseId, 5, "5-1", 9, {}, {}));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SocketServerHandler::kSocketFailedEvent);
    advance(0.5f);
}

TEST_F(OnlineTableScreenTest, AnotherPlayerLeavingTheRoomIsShownAsDisconnected) {
    // Another player of the room leaves: the relay tells the others.
    peer->emit("player_left", R"({"room_id":7,"player_id":9,"access_token":"token-43"})");
    ASSERT_TRUE(waitFor([&] { return popup()->isVisible(); }));
    EXPECT_EQ(popupTitle(), "Player Disconnected !");
    EXPECT_EQ(game().getSeat(2)->seatState, SeatStateDisconnected);
}

TEST_F(OnlineTableScreenTest, ACardRequestReportedByTheServerMovesTheLendersCards) {
    // Room id 5 (seat 1) takes the cards of its neighbour 9 (seat 2).
    peer->emit("request_card", R"({"room_id":7,"player_id":5,"requested_player_id_id":9,"access_token":"token-43"})");
    ASSERT_TRUE(waitFor([&] { return game().getSeat(2)->hand.empty(); }));
    advance(5.f);
    EXPECT_EQ(hand(1), (S{"2-3", "4-2", "5-1", "6-1", "9-3", "9-4"}));
}

// A bot game has no channel: the socket-failed notice means nothing to it.
TEST_F(TableScreenFixture, ABotTableIgnoresTheSocketFailedNotice) {
    GameScene* bot = GameScene::createScene(GameModeBot, BotLevelBasic, 4, nullptr, nullptr);
    show(bot);
    EXPECT_EQ(bot->getConnectionWatch(), nullptr);
    EXPECT_FALSE(bot->hasSocketFailedListener());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SocketServerHandler::kSocketFailedEvent);
    advance(4.f);
    EXPECT_FALSE(bot->getCommonPopup()->isVisible());
    bot->scheduleServerCallbacks();
    bot->deleteServerCallbacks();
    EXPECT_FALSE(bot->getLoadingIndicator()->isVisible());
}

}  // namespace
