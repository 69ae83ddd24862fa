/*
 * Checks how a remote seat behaves when the server, not the seat, decides its moves: its turn
 * clock and lost-connection watchdog, cards played, borrowed, cut and lent, and the limits on
 * creating it. Further tests cover the wait times behind the clocks, the pop-ups for leaving
 * players and the chat lines. Most tests join a dealt table led by room id 31, call the seat or
 * manager directly, step the clock and read the table's recorded pop-ups and counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "online/ServerHandler.h"
#include "table/OnlineWaitTimes.h"
#include "table/RoundResult.h"
#include "table/VNCard.h"
#include "tests/table/online/OnlineTable.h"

namespace {

using S = std::vector<std::string>;

// Counted from the local id 20 and wrapping round, 31 is seat 1 and 7 is seat 2. No code occurs
// twice, so a card names its holder.
const OnlineTable::Hands kDealt = {
    {7, {"6-1", "9-4", "2-3"}}, {20, {"14-1", "3-2", "8-3"}}, {31, {"5-1", "4-2", "9-3"}}};

CardList cards(const S& codes) {
    CardList list;
    for (const std::string& code : codes) list.pushBack(CardProperties::createWithWireCode(code));
    return list;
}

// 31 (seat 1) leads the first round, so the local seat's own clock stays still.
class OpponentPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.join(kDealt, 31)); }
    OpponentPlayer* seat() { return t.remote(31); }
    // Looks through all pop-ups so far, so it stays true once the notice has appeared; a test must
    // expect its absence first.
    bool sorryShown() const {
        for (const TablePopupMessage& m : t.popups)
            if (m.title == "Sorry" && m.text == "Seems like you lost connection\nPlease join some other room") return true;
        return false;
    }
    OnlineTable t;
};

TEST(OnlineWaitTimesTest, TheServersWaitsWithDefaultsForMissingOrBadValues) {
    struct Case {
        float wait, roundOver, lead, follow, leave;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An unusable wait gives 25 s for both turns and 30 s for leaving, whatever the round-over
    // value. An unusable round-over wait next to a good one adds nothing: 10 and -1 give 10 for
    // both turns and 10 + 0 + 5 = 15 for leaving.
    const Case cases[] = {
        {20.f, 5.f, 25.f, 20.f, 30.f},
        {0.f, 0.f, 25.f, 25.f, 30.f},     // before the room status reply
        {-3.f, nan, 25.f, 25.f, 30.f},
        {10.f, -1.f, 10.f, 10.f, 15.f},
    };
    for (const Case& c : cases) {
        ServerHandler::getInstance()->socketWaitTime = c.wait;
        ServerHandler::getInstance()->socketRoundOverWaitTime = c.roundOver;
        EXPECT_FLOAT_EQ(OnlineWaitTimes::turnTime(true), c.lead) << c.wait;
        EXPECT_FLOAT_EQ(OnlineWaitTimes::turnTime(false), c.follow) << c.wait;
        EXPECT_FLOAT_EQ(OnlineWaitTimes::leaveInterval(), c.leave) << c.wait;
    }
    // The handler is shared by the whole test program. The checks above are EXPECTs, so a failed
    // row does not skip this reset.
    ServerHandler::getInstance()->socketWaitTime = 0.f;
    ServerHandler::getInstance()->socketRoundOverWaitTime = 0.f;
}

TEST_F(OpponentPlayerTest, ASilentServerEndsTheGameThirtySecondsAfterTheTurnRunsOut) {
    ASSERT_TRUE(seat()->isTurnActive());
    EXPECT_FLOAT_EQ(seat()->totalTurnTime, 25.f) << "leading: socket wait + round-over wait";
    // The steps stop half a second or so either side of each limit: the turn ends at 25 s, and the
    // watchdog fires 30 s later, at 55 s. The checks fall at 24.5, 25.5, 54.5 and 56 s.
    t.advance(24.5f);
    EXPECT_FALSE(seat()->isLeaveTimerRunning());
    t.advance(1.f);
    EXPECT_TRUE(seat()->isLeaveTimerRunning()) << "the time-out arms the watchdog";
    EXPECT_TRUE(seat()->hand.size() == 3u) << "the seat never plays by itself";
    t.advance(29.f);
    EXPECT_FALSE(sorryShown());
    t.advance(1.5f);
    // ASSERT, because back() below needs at least one pop-up.
    ASSERT_TRUE(sorryShown());
    EXPECT_FALSE(seat()->isLeaveTimerRunning()) << "it fires once";
    t.popups.back().onFirst();
    EXPECT_EQ(t.leaves, 1);
}

TEST_F(OpponentPlayerTest, AGoodReplyDisarmsTheWatchdogAndAReconnectionRestartsIt) {
    t.advance(26.f);
    ASSERT_TRUE(seat()->isLeaveTimerRunning());
    // No mover, no card and unchanged hands: the reply fits the table as it stands, so it disarms
    // the watchdog without moving anything.
    t.manager().serverGamePlayResponse(OnlineTable::record(1, 0, "", 31, {}, kDealt));
    EXPECT_FALSE(seat()->isLeaveTimerRunning());

    // Armed again; 20 s later a reconnection restarts the full 30 s wait.
    seat()->selectCardAfterTimeout();
    t.advance(20.f);
    t.manager().rescheduleAfterReconnecting();
    EXPECT_FALSE(t.local()->isLeaveTimerRunning()) << "only armed watchdogs are restarted";
    // By now 49 s have passed since arming, so a wait that had not been restarted would have fired
    // already.
    t.advance(29.f);
    EXPECT_FALSE(sorryShown());
    t.advance(1.5f);
    EXPECT_TRUE(sorryShown());
}

TEST_F(OpponentPlayerTest, TheServersCardLeavesTheHandAndFliesToTheTable) {
    // The hands are those after the move: 5-1 has left 31's hand and lies on the table.
    auto r = OnlineTable::record(1, 31, "5-1", 7, {{"5-1", 31}},
                                 {{20, {"14-1", "3-2", "8-3"}}, {31, {"4-2", "9-3"}}, {7, {"6-1", "9-4", "2-3"}}});
    // Arms the watchdog without waiting out the 25 s turn, so that the reply has something to
    // disarm.
    seat()->selectCardAfterTimeout();
    t.manager().serverGamePlayResponse(r);
    EXPECT_FALSE(seat()->isLeaveTimerRunning());
    EXPECT_FALSE(seat()->isClockRunning());
    EXPECT_EQ(seat()->getShownCardCount(), 2);
    // The card counts as on the table while it is still flying; the next turn waits for the
    // landing.
    EXPECT_EQ(t.table(), S{"5-1@1"});
    EXPECT_FALSE(t.seatOf(7)->isTurnActive()) << "not before the card has landed";
    t.advance(0.6f);
    EXPECT_TRUE(t.seatOf(7)->isTurnActive());
    EXPECT_FLOAT_EQ(t.seatOf(7)->totalTurnTime, 20.f);
}

TEST_F(OpponentPlayerTest, ACardTheSeatDoesNotHoldStillGoesToTheTable) {
    // Nobody was dealt 13-4. The seat still accepts it, keeps its own three cards and marks the
    // card with its seat index, 1.
    CardProperties* odd = CardProperties::createWithWireCode("13-4");
    EXPECT_TRUE(seat()->serverPlayed(odd));
    EXPECT_EQ(seat()->hand.size(), 3u);
    EXPECT_EQ(odd->ownerId, 1);
    EXPECT_EQ(t.table(), S{"13-4@1"});
    EXPECT_TRUE(seat()->serverPlayed(nullptr)) << "no card: logged, nothing moves";
    EXPECT_EQ(t.table().size(), 1u);
}

TEST_F(OpponentPlayerTest, BorrowedCardsJoinTheHandAtOnceWithTheBannerOnlyForThirteenOrFewer) {
    VNPlayer* lender = t.seatOf(7);
    // None of these codes was dealt, so the seat goes from 3 to 16 cards. They are not taken from
    // the lender's hand, which holds other cards.
    const S thirteen = {"2-2", "5-2", "6-2", "7-2", "8-2", "9-2", "10-2", "11-2", "12-2", "13-2", "14-2", "7-1", "8-1"};
    seat()->receiveCards(lender, cards(thirteen));
    EXPECT_EQ(seat()->hand.size(), 16u) << "in the hand before the banner ends: the next record's check finds them";
    EXPECT_EQ(t.manager().gameState, GameStateBorrowing);
    ASSERT_NE(t.banners->getCurrent(), nullptr);
    EXPECT_EQ(t.banners->getCurrent()->message, seat()->name + " requested cards from " + lender->name)
        << "the banner says who took whose cards";
    // Past the banner's end, where a second hand-over would show as more than 16 cards.
    t.advance(RoundResult::kShowCardsDuration + 0.5f);
    EXPECT_EQ(seat()->hand.size(), 16u) << "the banner's end adds nothing again";
    EXPECT_EQ(t.manager().gameState, GameStatePlaying);
    EXPECT_EQ(seat()->getShownCardCount(), 16);

    S fourteen = thirteen;
    // One card over the banner's limit. The first thirteen codes repeat cards the seat already
    // has; they are added all the same, 16 + 14 = 30.
    fourteen.push_back("10-1");
    VNPlayer* other = t.seatOf(20);
    // Counted after the first banner has gone, so that the difference comes from the flying cards
    // alone.
    const std::size_t before = t.root->getChildrenCount();
    seat()->receiveCards(other, cards(fourteen));
    EXPECT_EQ(seat()->hand.size(), 30u);
    EXPECT_EQ(t.manager().gameState, GameStatePlaying);
    EXPECT_EQ(t.banners->getCurrent(), nullptr) << "no banner for more than 13";
    EXPECT_EQ(t.root->getChildrenCount(), before + 14) << "one face-down card each";
    // Two seconds in all: 0.1 s at the start, thirteen gaps of 0.1 s between fourteen cards, and
    // 0.6 s for the last flight.
    t.advance(0.1f + 0.1f * 13 + 0.6f);
    EXPECT_EQ(t.root->getChildrenCount(), before) << "each flew to the seat and went";
}

TEST_F(OpponentPlayerTest, ACutPileShowsNoFlyingCards) {
    CardList pile = cards({"10-1", "11-1"});
    VNCard* a = VNCard::createCardWithCardProperties(pile.at(0));
    VNCard* b = VNCard::createCardWithCardProperties(pile.at(1));
    // The test holds its own references, because the seat takes both cards off the root and they
    // are inspected after that. The releases at the end balance these.
    a->retain();
    b->retain();
    t.root->addChild(a);
    t.root->addChild(b);
    // The last argument marks a cut pile: the cards join the hand at once, 3 + 2 = 5, while their
    // sprites are hidden and removed a little later.
    seat()->addPlayerCards(pile, {a, b}, true);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(seat()->hand.size(), 5u);
    EXPECT_EQ(pile.at(0)->ownerId, 1);
    t.advance(0.6f);
    EXPECT_EQ(a->getParent(), nullptr);
    a->release();
    b->release();
}

TEST_F(OpponentPlayerTest, LendingGivesTheWholeHandAndNeighboursOnlyMayBeAsked) {
    VNPlayer* local = t.seatOf(20);
    // Seat 1 sits next to seat 0, so the request is accepted; the seat itself and null are
    // refused.
    EXPECT_TRUE(seat()->sendCardRequest(local));
    EXPECT_FALSE(seat()->sendCardRequest(seat()));
    EXPECT_FALSE(seat()->sendCardRequest(nullptr));
    // Here the local seat asks and 31 lends: all three cards move without any time passing, and
    // the local hand grows from 3 to 6.
    seat()->receiveCardRequest(local);
    EXPECT_TRUE(seat()->hand.empty());
    EXPECT_EQ(seat()->getShownCardCount(), 0);
    EXPECT_EQ(local->hand.size(), 6u);
}

TEST(OpponentPlayerCreateTest, OnlyRemoteSeatIndicesAndAnEmptySeatShowsTheComputer) {
    // Never joined: it lends its root and sets the waits, but has no manager, so manager() must
    // not be used here.
    OnlineTable t;
    PlayerProperties* record = PlayerProperties::create();
    // User id 0 marks a seat with nobody in it, which starts as disconnected; 55 further down
    // makes the same record a person.
    record->buddyDetail.userId = 0;
    EXPECT_EQ(OpponentPlayer::create(GameModeOnline, record, 0, t.root, nullptr, nullptr), nullptr);
    // Rooms hold up to seven players: remote seats 1 to 6.
    EXPECT_EQ(OpponentPlayer::create(GameModeOnline, record, 7, t.root, nullptr, nullptr), nullptr);
    EXPECT_NE(OpponentPlayer::create(GameModeOnline, record, 6, t.root, nullptr, nullptr), nullptr);
    OpponentPlayer* empty = OpponentPlayer::create(GameModeOnline, record, 2, t.root, nullptr, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getPlayerType(), PlayerTypeRemote);
    EXPECT_EQ(empty->seatState, SeatStateDisconnected);
    EXPECT_FLOAT_EQ(empty->totalTurnTime, 25.f);
    record->buddyDetail.userId = 55;
    OpponentPlayer* person = OpponentPlayer::create(GameModeOnline, record, 1, t.root, nullptr, nullptr);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->seatState, SeatStateActive);
}

// --- players leaving and chat lines ------------------------------------------------

class OnlineNoticesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.join(kDealt, 31)); }
    OnlineTable t;
};

TEST_F(OnlineNoticesTest, APlayerLeaving) {
    t.manager().playerDisconnected(31);
    ASSERT_EQ(t.popups.size(), 1u);
    EXPECT_EQ(t.popups[0].title, "Player Disconnected !");
    // The name is the one the fixture's record() builds from the room id.
    EXPECT_EQ(t.popups[0].text, "Player 31 is Disconnected!");
    EXPECT_EQ(t.popups[0].firstButton, "OKAY");
    EXPECT_EQ(t.seatOf(31)->seatState, SeatStateDisconnected);

    t.manager().playerDisconnected(99);
    EXPECT_EQ(t.popups.size(), 1u) << "nobody of that id: nothing";

    // 20 is the local player, who gets a choice to watch or quit in place of the notice about
    // somebody else.
    t.manager().playerDisconnected(20);
    ASSERT_EQ(t.popups.size(), 2u);
    const TablePopupMessage& out = t.popups[1];
    EXPECT_EQ(out.type, 2);
    EXPECT_EQ(out.title, "You are out of GAME :(");
    EXPECT_EQ(out.text, "You haven't played\nyour cards for two times\nin sequences");
    EXPECT_EQ(out.firstButton, "WATCH");
    EXPECT_EQ(out.secondButton, "QUIT");
    EXPECT_FALSE(out.onFirst) << "WATCH only closes the pop-up";
    // QUIT closes the channel and opens the main menu, once each.
    out.onSecond();
    EXPECT_EQ(t.channelClosed, 1);
    EXPECT_EQ(t.mainMenus, 1);
}

TEST_F(OnlineNoticesTest, ChatLinesReachTheChatAndTheServersRefusalShowsThePopup) {
    int badges = 0;
    std::vector<std::string> lines;
    t.manager().newMessageCallback = [&] { ++badges; };
    t.manager().addChatLine = [&](const std::string& name, const std::string& text, const std::string& id, int value) {
        lines.push_back(name + "|" + text + "|" + id + "|" + std::to_string(value));
    };
    // The server's refusal arrives as a message with the id "abuse" and the value -303. It becomes
    // a pop-up and reaches neither the chat nor the badge count.
    t.manager().onNewGroupMessage("", "abuse word", "abuse", -303);
    ASSERT_EQ(t.popups.size(), 1u);
    EXPECT_EQ(t.popups[0].title, "Chat! ");
    EXPECT_EQ(t.popups[0].text, "You cannot post offensive content in the chat!");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(badges, 0);

    // The same text with an ordinary id and value is a normal line, so the wording alone does not
    // trigger the pop-up.
    t.manager().onNewGroupMessage("Ann", "abuse word", "m1", 31);  // only the pair means a refusal
    t.manager().onNewGroupMessage("Bob", "hello", "m2", 7);
    EXPECT_EQ(lines, (S{"Ann|abuse word|m1|31", "Bob|hello|m2|7"}));
    EXPECT_EQ(badges, 2);
    EXPECT_EQ(t.popups.size(), 1u);
}

}  // namespace
