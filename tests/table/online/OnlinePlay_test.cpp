#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VNSoundManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/ui/Text.h"
#include "table/RoundResult.h"
#include "tests/table/online/OnlineTable.h"

namespace {

using Hands = OnlineTable::Hands;
using S = std::vector<std::string>;

// Room ids 20 (this device, seat 0), 31 (seat 1) and 7 (seat 2). Round 1 is
// folded away (the ace of spades leads and wins); round 2 is cut by 7, and
// the pile goes to 31, who played the highest heart.
const Hands kDealt = {{7, {"6-1", "9-4", "2-3"}}, {20, {"14-1", "3-2", "8-3"}}, {31, {"5-1", "4-2", "9-3"}}};

std::shared_ptr<card_played_response> move1() {
    return OnlineTable::record(1, 20, "14-1", 31, {{"14-1", 20}},
                               {{20, {"3-2", "8-3"}}, {31, {"5-1", "4-2", "9-3"}}, {7, {"6-1", "9-4", "2-3"}}});
}
std::shared_ptr<card_played_response> move2() {
    return OnlineTable::record(2, 31, "5-1", 7, {{"14-1", 20}, {"5-1", 31}},
                               {{20, {"3-2", "8-3"}}, {31, {"4-2", "9-3"}}, {7, {"6-1", "9-4", "2-3"}}});
}
std::shared_ptr<card_played_response> move3() {
    return OnlineTable::record(3, 7, "6-1", 20, {{"14-1", 20}, {"5-1", 31}, {"6-1", 7}},
                               {{20, {"3-2", "8-3"}}, {31, {"4-2", "9-3"}}, {7, {"9-4", "2-3"}}}, false, true);
}
std::shared_ptr<card_played_response> move4() {
    return OnlineTable::record(4, 20, "3-2", 31, {{"3-2", 20}},
                               {{20, {"8-3"}}, {31, {"4-2", "9-3"}}, {7, {"9-4", "2-3"}}}, false, false, 20, 2);
}
std::shared_ptr<card_played_response> move5() {
    return OnlineTable::record(5, 31, "4-2", 7, {{"3-2", 20}, {"4-2", 31}},
                               {{20, {"8-3"}}, {31, {"9-3"}}, {7, {"9-4", "2-3"}}}, false, false, 20, 2);
}
// The cut: the server's hands already show the pile in 31's hand.
std::shared_ptr<card_played_response> move6() {
    return OnlineTable::record(6, 7, "9-4", 31, {{"3-2", 20}, {"4-2", 31}, {"9-4", 7}},
                               {{20, {"8-3"}}, {31, {"9-3", "3-2", "4-2", "9-4"}}, {7, {"2-3"}}}, true, false, 20,
                               2);
}

class OnlinePlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.join(kDealt, 20)); }
    void expectAgrees(const card_played_response& record) {
        std::string why;
        EXPECT_TRUE(t.agreesWith(record, &why)) << "record " << record.response_id << ": " << why;
        std::string fault;
        EXPECT_TRUE(t.manager().checkCardsAccountedFor(&fault)) << fault;
    }
    // Round 1 as the server reports it, up to the local player's lead of round 2.
    void playRoundOne() {
        ASSERT_TRUE(t.local()->place("14-1"));
        t.advance(0.6f);
        for (auto record : {move1(), move2(), move3()}) {
            t.manager().serverGamePlayResponse(record);
            t.advance(0.6f);
        }
        t.advance(RoundResult::kFoldAwayDuration + 1.5f);
    }

    OnlineTable t;
};

TEST_F(OnlinePlayTest, EveryMoveOfTheServerIsPlayedAndTheTableAgreesAfterEach) {
    EXPECT_EQ(t.local()->turnsGiven, 1) << "the join reply's leader leads after the deal";
    ASSERT_TRUE(t.local()->place("14-1"));
    EXPECT_TRUE(t.sent.empty()) << "the card is sent when its flight ends";
    t.advance(0.6f);
    EXPECT_EQ(t.sent, S{"card:14-1"});

    // The echo of the local card: the round check runs, no second flight.
    auto r1 = move1();
    t.manager().serverGamePlayResponse(r1);
    EXPECT_EQ(t.table(), S{"14-1@0"});
    EXPECT_TRUE(t.seatOf(31)->isTurnActive());
    EXPECT_FLOAT_EQ(t.seatOf(31)->totalTurnTime, 20.f) << "a following turn lasts the socket wait";
    expectAgrees(*r1);

    // A remote card flies from the seat that has the turn, then the round goes on.
    auto r2 = move2();
    t.manager().serverGamePlayResponse(r2);
    t.advance(0.6f);
    expectAgrees(*r2);
    EXPECT_TRUE(t.seatOf(7)->isTurnActive());

    auto r3 = move3();
    t.manager().serverGamePlayResponse(r3);
    t.advance(0.6f);
    EXPECT_EQ(t.table().size(), 3u) << "the folded round stays while its banner plays";
    t.advance(RoundResult::kFoldAwayDuration + 1.5f);
    EXPECT_TRUE(t.table().empty());
    EXPECT_EQ(t.local()->turnsGiven, 2) << "the server's next leader leads";
    expectAgrees(*r3);
    EXPECT_EQ(t.resyncRequests, 0);
    EXPECT_FALSE(r3->resync);
}

// The debug text names the room, the latest record and the build; it is
// written for the join reply and for every record while the table's music
// plays, and shows only while the debug switch is on.
TEST(OnlineDebugTextTest, TheDebugTextFollowsEachRecordWhileTheTableMusicPlays) {
    OnlineTable t;
    engine::Node* topLeft = engine::Node::create();
    topLeft->setName("topLeft");
    t.root->addChild(topLeft);
    engine::ui::Text* text = engine::ui::Text::create();
    text->setName("txtServerDebug");
    topLeft->addChild(text);
    VNSoundManager* sound = VNSoundManager::getInstance();
    ServerHandler* server = ServerHandler::getInstance();
    const int music = sound->getCurrentBGMtag();
    const int room = server->roomId;
    sound->setCurrentBGMtag(BGMtagGamePlay, false);
    server->roomId = 4242;

    ASSERT_TRUE(t.join(kDealt, 20));
    EXPECT_EQ(t.manager().debugText, text);
    EXPECT_FALSE(text->isVisible()) << "hidden until the switch is on";
    EXPECT_EQ(text->getString(), "Room Id: 4242\nResponse Id: 0\nRound Id: 1\n00.03.85");
    t.manager().setIsDebugEnabled(true);
    EXPECT_TRUE(t.manager().debugEnabled);
    EXPECT_TRUE(text->isVisible());

    ASSERT_TRUE(t.local()->place("14-1"));
    t.advance(0.6f);
    t.manager().serverGamePlayResponse(move1());
    EXPECT_EQ(text->getString(), "Room Id: 4242\nResponse Id: 1\nRound Id: 1\n00.03.85");
    // Another music (the table going): the text stays as it was.
    sound->setCurrentBGMtag(BGMtagMainMenu, false);
    t.manager().serverGamePlayResponse(move2());
    t.advance(0.6f);
    EXPECT_EQ(t.manager().latestResponse->response_id, 2);
    EXPECT_EQ(text->getString(), "Room Id: 4242\nResponse Id: 1\nRound Id: 1\n00.03.85");
    t.manager().setIsDebugEnabled(false);
    EXPECT_FALSE(text->isVisible());

    sound->setCurrentBGMtag(music, false);
    server->roomId = room;
}

TEST_F(OnlinePlayTest, RecordsArrivingTogetherWaitForTheMoveBeforeThem) {
    playRoundOne();
    ASSERT_TRUE(t.local()->place("3-2"));
    t.advance(0.6f);
    auto r6 = move6();
    t.manager().serverGamePlayResponse(move4());
    t.manager().serverGamePlayResponse(move5());
    t.manager().serverGamePlayResponse(r6);
    EXPECT_EQ(t.manager().pendingRecordCount(), 1u) << "the cut waits for 31's card to land";
    t.advance(0.6f);
    EXPECT_EQ(t.manager().pendingRecordCount(), 0u);
    t.advance(0.6f + RoundResult::kCutDuration + 1.5f);
    expectAgrees(*r6);
    EXPECT_EQ(t.handOf(31), (S{"3-2", "4-2", "9-3", "9-4"})) << "the pile once, not twice";
    EXPECT_TRUE(t.seatOf(31)->isTurnActive());
    EXPECT_FLOAT_EQ(t.seatOf(31)->totalTurnTime, 25.f) << "a leading turn adds the round-over wait";
    EXPECT_EQ(t.resyncRequests, 0) << "the taker's hand differs in a cut record without a resync";
}

TEST_F(OnlinePlayTest, AHandWithTheSameIdSumButOtherCardsRebuildsTheTable) {
    // 6-1 + 9-4 and 7-1 + 8-4 have equal id sums; the server's are the truth.
    auto r = OnlineTable::record(1, 20, "14-1", 31, {{"14-1", 20}},
                                 {{20, {"3-2", "8-3"}}, {31, {"5-1", "4-2", "9-3"}}, {7, {"7-1", "8-4", "2-3"}}});
    t.manager().serverGamePlayResponse(r);
    EXPECT_TRUE(r->mismatchFound);
    EXPECT_FALSE(r->resync) << "cleared by the rebuild";
    expectAgrees(*r);
    EXPECT_TRUE(t.seatOf(31)->isTurnActive()) << "play goes on from the record";
    EXPECT_FALSE(t.local()->isTurnActive());
    EXPECT_EQ(t.resyncRequests, 0);
}

TEST_F(OnlinePlayTest, AMoveOfASeatWithoutTheTurnAsksForAResyncAndTheKeptRecordStillRebuilds) {
    auto r = OnlineTable::record(1, 31, "5-1", 7, {{"5-1", 31}},
                                 {{20, {"14-1", "3-2", "8-3"}}, {31, {"4-2", "9-3"}}, {7, {"6-1", "9-4", "2-3"}}});
    t.manager().serverGamePlayResponse(r);
    t.advance(0.6f);
    EXPECT_EQ(t.resyncRequests, 1);
    EXPECT_TRUE(t.table().empty()) << "no card moves";
    EXPECT_EQ(t.handOf(31).size(), 3u);
    EXPECT_TRUE(r->resync) << "marked, so that a rejoin with this record rebuilds";
    // The rejoin hands back the channel's kept state: this very record.
    t.manager().syncGamePlay(r);
    expectAgrees(*r);
    EXPECT_EQ(t.table(), S{"5-1@1"}) << "table cards name seats, not room ids";
    EXPECT_TRUE(t.seatOf(7)->isTurnActive());
    EXPECT_EQ(t.resyncRequests, 1);
    // A second rejoin with the same, now fitting, record rebuilds nothing.
    t.seatOf(7)->hand.clear();
    t.manager().syncGamePlay(r);
    EXPECT_TRUE(t.seatOf(7)->hand.empty());
}

TEST_F(OnlinePlayTest, ARebuildDropsThePendingCutBannerInsteadOfRunningIt) {
    playRoundOne();
    ASSERT_TRUE(t.local()->place("3-2"));
    t.advance(0.6f);
    t.manager().serverGamePlayResponse(move4());
    t.manager().serverGamePlayResponse(move5());
    t.advance(0.6f);
    t.manager().serverGamePlayResponse(move6());
    t.advance(0.6f);
    ASSERT_NE(t.banners->getCurrent(), nullptr) << "the cut banner plays";
    // The channel saw a gap in the response ids: the next record rebuilds.
    auto r8 = OnlineTable::record(8, 31, "9-3", 7, {{"9-3", 31}},
                                  {{20, {"8-3"}}, {31, {"3-2", "4-2", "9-4"}}, {7, {"2-3"}}}, false, false, 31, 3);
    r8->resync = true;
    t.manager().serverGamePlayResponse(r8);
    t.advance(RoundResult::kCutDuration + 1.f);
    expectAgrees(*r8);
    EXPECT_EQ(t.handOf(31), (S{"3-2", "4-2", "9-4"})) << "the old pile was not handed over again";
    EXPECT_TRUE(t.seatOf(7)->isTurnActive());
    EXPECT_EQ(t.manager().roundNumber, 3);
}

TEST_F(OnlinePlayTest, ARebuildFromARoundEndingRecordGivesTheLead) {
    auto r = move3();
    r->resync = true;
    t.manager().serverGamePlayResponse(r);
    expectAgrees(*r);
    EXPECT_TRUE(t.table().empty()) << "the folded round is not laid out again";
    EXPECT_EQ(t.local()->turnsGiven, 2);
    EXPECT_EQ(t.local()->roundType, RoundTypeLead);
    EXPECT_EQ(t.manager().roundNumber, 2);
}

TEST_F(OnlinePlayTest, ARecordWithoutACardNeedsNoResync) {
    auto r = OnlineTable::record(1, 0, "", 20, {}, kDealt);
    t.manager().serverGamePlayResponse(r);
    EXPECT_FALSE(r->mismatchFound);
    EXPECT_EQ(t.resyncRequests, 0);
    EXPECT_TRUE(t.local()->isTurnActive()) << "nothing moved";
}

TEST_F(OnlinePlayTest, RecordsNamingStrangersOrMissingParts) {
    // A hand of a room id without a seat is not laid on anybody's seat.
    auto r = OnlineTable::record(1, 20, "14-1", 31, {{"14-1", 99}},
                                 {{20, {"3-2", "8-3"}}, {31, {"5-1", "4-2", "9-3"}}, {7, {"6-1", "9-4", "2-3"}},
                                  {99, {"13-4"}}});
    r->resync = true;
    t.manager().serverGamePlayResponse(r);
    EXPECT_EQ(t.handOf(20), (S{"3-2", "8-3"}));
    EXPECT_EQ(t.table(), S{"14-1@0"}) << "an unknown thrower counts as seat 0";
    t.manager().serverGamePlayResponse(nullptr);
    t.manager().syncGamePlay(nullptr);
}

// The local card left the hand while the channel was down, so the server
// never heard of it; the rejoin brings back the state it already had.
TEST_F(OnlinePlayTest, ARejoinUnderTheSameResponseIdStillRebuildsATableThatMovedOnAlone) {
    ASSERT_TRUE(t.local()->place("14-1"));
    t.advance(0.6f);
    ASSERT_EQ(t.table(), S{"14-1@0"});
    auto rejoin = OnlineTable::record(0, 0, "", 20, {}, kDealt, false, false, 20, 1);
    t.manager().syncAfterRejoin(rejoin);
    EXPECT_TRUE(t.table().empty());
    EXPECT_EQ(t.handOf(20), (S{"14-1", "3-2", "8-3"}));
    EXPECT_EQ(t.local()->turnsGiven, 2) << "the turn is given again";

    // The same state once more finds the table in step: nothing is redone.
    t.manager().syncAfterRejoin(OnlineTable::record(0, 0, "", 20, {}, kDealt, false, false, 20, 1));
    EXPECT_EQ(t.local()->turnsGiven, 2);
}

class OnlineDealTest : public ::testing::Test {
protected:
    OnlineTable t;
};

TEST_F(OnlineDealTest, AResyncRecordDuringTheDealEndsItAndPlayGoesOnFromTheRecord) {
    ASSERT_TRUE(t.join(kDealt, 20, true, false));
    t.advance(0.5f);
    ASSERT_TRUE(t.manager().dealing);
    auto r = move2();
    r->resync = true;
    t.manager().serverGamePlayResponse(r);
    EXPECT_FALSE(t.manager().dealing);
    EXPECT_EQ(t.manager().gameState, GameStatePlaying);
    t.advance(12.f);
    std::string why;
    EXPECT_TRUE(t.agreesWith(*r, &why)) << why;
    EXPECT_EQ(t.local()->turnsGiven, 0) << "the cut-short deal gives nobody the lead";
    EXPECT_TRUE(t.seatOf(7)->isTurnActive());
}

TEST_F(OnlineDealTest, ARecordDuringTheDealWaitsForItsEnd) {
    ASSERT_TRUE(t.join(kDealt, 20, true, false));
    t.advance(0.5f);
    t.manager().serverGamePlayResponse(OnlineTable::record(1, 0, "", 20, {}, kDealt));
    EXPECT_EQ(t.manager().pendingRecordCount(), 1u);
    t.finishDeal();
    t.advance(0.1f);
    EXPECT_EQ(t.manager().pendingRecordCount(), 0u);
    EXPECT_EQ(t.resyncRequests, 0);
}

TEST_F(OnlineDealTest, AJoinReplyMarkedForResyncIsRebuiltWhenTheDealEnds) {
    ASSERT_TRUE(t.join(kDealt, 20, true, false));
    t.manager().latestResponse->resync = true;
    t.finishDeal();
    EXPECT_EQ(t.resyncRequests, 0) << "rebuilt here, not by a rejoin";
    EXPECT_FALSE(t.manager().latestResponse->resync);
    EXPECT_EQ(t.local()->turnsGiven, 1) << "the rebuilt state's turn holder plays on";
}

// A dealt table whose local seat is the real one, with its watchdog.
class OnlineLocalSeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.realLocalSeat = true;
        ASSERT_TRUE(t.join(kDealt, 20));
        local = t.manager().getSeat(0);
    }
    // The local clock runs out: the watchdog is armed.
    void runOutTheLocalClock() {
        t.advance(local->totalTurnTime + 0.1f);
        ASSERT_TRUE(local->isLeaveTimerRunning());
    }

    OnlineTable t;
    VNPlayer* local = nullptr;
};

TEST_F(OnlineLocalSeatTest, AGoodReplyDisarmsTheLocalSeatsWatchdogToo) {
    ASSERT_TRUE(local->isTurnActive());
    t.advance(local->totalTurnTime + 1.f);
    ASSERT_TRUE(local->isLeaveTimerRunning()) << "online, a time-out arms the watchdog";
    t.manager().serverGamePlayResponse(OnlineTable::record(1, 0, "", 20, {}, kDealt));
    EXPECT_FALSE(local->isLeaveTimerRunning());
}

// The room waits 20 s a turn and 5 s after a round: the watchdog gives the
// server 20 + 5 + 5 s after the local clock ran out, and repeats.
TEST_F(OnlineLocalSeatTest, TheLocalSeatsWatchdogWaitsForTheRoomsTimesBeforeTheLostConnectionPopup) {
    ASSERT_NO_FATAL_FAILURE(runOutTheLocalClock());
    t.advance(29.5f);
    EXPECT_TRUE(t.popups.empty()) << "no pop-up before the room's waits and the grace have passed";
    t.advance(1.f);
    ASSERT_EQ(t.popups.size(), 1u);
    EXPECT_EQ(t.popups[0].text, "Seems like you lost connection\nPlease join some other room");
}

// A borrow the server reports shows that it is there: the watchdogs start
// their whole wait again (a borrow 20 s into the 30 s leaves 30 s more).
TEST_F(OnlineLocalSeatTest, AServerReportedBorrowRestartsTheWatchdogs) {
    ASSERT_NO_FATAL_FAILURE(runOutTheLocalClock());
    t.advance(20.f);
    EXPECT_TRUE(t.manager().cardBorrowServer(31, 7));
    auto lostConnection = [this] {
        for (const TablePopupMessage& m : t.popups)
            if (m.text == "Seems like you lost connection\nPlease join some other room") return true;
        return false;
    };
    t.advance(29.f);
    EXPECT_FALSE(lostConnection()) << "the wait began again with the borrow";
    EXPECT_TRUE(local->isLeaveTimerRunning());
    t.advance(1.5f);
    EXPECT_TRUE(lostConnection());
}

TEST_F(OnlineLocalSeatTest, AServerCardTheHandNoLongerShowsRearmsTheWatchdogWithTheRoomsTimes) {
    CardProperties* absent = CardProperties::createWithWireCode("13-4");
    EXPECT_TRUE(local->serverPlayed(absent));
    ASSERT_TRUE(local->isLeaveTimerRunning());
    t.advance(29.f);
    EXPECT_TRUE(t.popups.empty());
    t.advance(1.5f);
    EXPECT_EQ(t.popups.size(), 1u);
}

}  // namespace
