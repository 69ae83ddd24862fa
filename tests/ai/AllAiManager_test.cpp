#include <array>
#include <memory>
#include <string>

#include "ai/AIPlayer.h"
#include "ai/AllAiManager.h"
#include "ai/BotGameRunner.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "table/VNGameManager.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;
using Hands = std::array<std::string, 4>;

class MemoryFlag : public FirstTurnFlag {
public:
    bool get() override { return value; }
    void set(bool v) override { value = v; }
    bool value = true;
};

// Four seats at no table, seat i's left neighbour seat i + 1 (seat 0 the
// local player); hands in short card names, an empty text for a seat that
// finished. Borrows are counted, and carried out when `lent` holds cards.
class AdvisorTable {
public:
    explicit AdvisorTable(const std::array<std::string, 4>& hands) {
        for (int i = 0; i < 4; ++i) {
            PlayerProperties* record = PlayerProperties::create();
            record->cards = P::cards(hands[static_cast<std::size_t>(i)]);
            seats[static_cast<std::size_t>(i)] = AIPlayer::create(GameModeBot, BotLevelAdvanced, record, i, nullptr, nullptr);
            seats[static_cast<std::size_t>(i)]->retain();
        }
        for (int i = 0; i < 4; ++i) seat(i)->setRightPlayer(seat((i + 3) % 4), true);
        advisor = AllAiManager::create(seat(0), seat(1), seat(2), seat(3));
        advisor->setFirstTurnFlag(&flag);
        advisor->borrow = [this](AIPlayer& s) {
            ++borrows;
            s.hand.pushBack(lent);
            lent.clear();
            return true;
        };
    }
    ~AdvisorTable() {
        for (AIPlayer* s : seats) s->release();
    }
    AIPlayer* seat(int i) const { return seats[static_cast<std::size_t>(i)]; }
    std::string lead(int seatIndex, int round) {
        advisor->clearBorrowTried();
        return P::name(advisor->getCardForNewRound(seat(seatIndex), round));
    }

    std::array<AIPlayer*, 4> seats{};
    std::shared_ptr<AllAiManager> advisor;
    MemoryFlag flag;
    int borrows = 0;
    CardList lent;
};

class AllAiManagerTest : public AiTest {};

TEST_F(AllAiManagerTest, JustLowerThanAGivenCard) {
    struct Case {
        const char* cards;
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"3H 7H 10H", "8H", "7H"},
        {"3H 7H 10H", "2H", "3H"},
        {"3H 4H 5H 10H", "2H", "5H"},
        {"", "2H", "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::name(AllAiManager::justLowerThanCurrentCards(P::cards(c.cards), P::card(c.given))), c.expected)
            << c.cards << " under " << c.given;
    }
    EXPECT_EQ(P::name(AllAiManager::justLowerThanCurrentCards(P::cards("9H 2H"), nullptr)), "2H");
}

TEST_F(AllAiManagerTest, SafeSuitsAndTheHighestCard) {
    // Seat 3 finished: it makes no suit unsafe.
    AdvisorTable t(Hands{"AH 3C", "KH 4C 2S", "5H 6C", ""});
    EXPECT_TRUE(t.advisor->isAllPlayerHaveSuitType(CardSuitHeart));
    EXPECT_TRUE(t.advisor->isAllPlayerHaveSuitType(CardSuitClub));
    EXPECT_FALSE(t.advisor->isAllPlayerHaveSuitType(CardSuitSpade));
    EXPECT_TRUE(t.advisor->isHighestCardWithPlayer(CardSuitHeart));
    EXPECT_FALSE(t.advisor->isHighestCardWithPlayer(CardSuitClub));
    EXPECT_EQ(P::name(t.advisor->getSafeCardByWhichPlayerGetLead(t.seat(1), false)), "4C");
    EXPECT_EQ(P::name(t.advisor->getSafeCardByWhichPlayerGetLead(t.seat(1), true)), "KH");
}

TEST_F(AllAiManagerTest, LeadDecisions) {
    struct Case {
        const char* what;
        std::array<std::string, 4> hands;
        int seat;
        int round;
        const char* expected;
        bool roundSafe;
        int borrows;
    };
    const Case cases[] = {
        {"first round, spades safe: the ace", {{"2S 5H", "AS 3H 9C", "4S 7D", "6S 8D"}}, 1, 1, "AS", true, 0},
        {"first round, only hearts safe, the human holds the top heart",
         {{"AH 2S", "KH 9H 3C", "5H 4C", "6H 7D"}}, 1, 1, "KH", true, 0},
        {"later round, seat 2, no safe suit, seat 3 holds a catch card: no borrow",
         {{"9C 10C 4D", "2H", "5C 8S", "3C 2D"}}, 2, 5, "5C", false, 0},
        {"later round, seat 3, no safe suit, its catch card", {{"9C 10C 4D", "2H", "5C 8S", "3C 2D"}}, 3, 5, "3C",
         false, 0},
        // Seat 3 holds no catch card; the run after the borrow would borrow
        // again and goes to the common tail instead.
        {"later round, seat 3, nothing to lead: one borrow", {{"2C", "3H", "4S", "9D"}}, 3, 4, "9D", false, 1},
        // The next seat follows the seat's hearts: a heart is led, no hand taken.
        {"later round, seat 1, nothing to lead but a suit the next seat holds: no borrow",
         {{"2S 2C", "3H", "4S 5H", "6S 9D"}}, 1, 3, "3H", false, 0},
        {"later round, seat 3, the next seat finished, the one after follows: no borrow",
         {{"", "2D", "4S", "9D"}}, 3, 4, "9D", false, 0},
        {"later round, safe hearts, the human takes the lead", {{"AH 2C", "3H", "4H 9S", "5H 8H"}}, 1, 6, "3H", true, 0},
    };
    for (const Case& c : cases) {
        AdvisorTable t(c.hands);
        EXPECT_EQ(t.lead(c.seat, c.round), c.expected) << c.what;
        EXPECT_EQ(t.advisor->roundSafe, c.roundSafe) << c.what;
        EXPECT_EQ(t.borrows, c.borrows) << c.what;
        EXPECT_FALSE(t.flag.value) << c.what;
    }
}

TEST_F(AllAiManagerTest, ABorrowedHandIsDecidedAgain) {
    // Seat 1, no safe suit, no transfer and no catch anywhere: it borrows,
    // and with spades now in every hand it leads the safe suit.
    AdvisorTable t(Hands{{"2S 2C", "3H", "4S 5D", "6S 9D"}});
    t.lent = P::cards("KS");
    EXPECT_EQ(t.lead(1, 3), "KS");
    EXPECT_EQ(t.borrows, 1);
    EXPECT_TRUE(t.advisor->roundSafe);
}

TEST_F(AllAiManagerTest, TwoPlayersLeft) {
    // Seats 1 and 2 finished; both remaining seats hold hearts and the top
    // heart is seat 3's, so the two-player catch card replaces seat 3's own
    // candidate.
    AdvisorTable t(Hands{{"5H 9H", "", "", "2H 3H 4H KH"}});
    EXPECT_EQ(t.advisor->playersLeft(), 2);
    EXPECT_EQ(t.lead(3, 7), "KH");
    // The human finished and watches: no catch card, the ordinary safe lead.
    AdvisorTable watching(Hands{{"", "", "3C 4C", "2C 9C"}});
    EXPECT_EQ(P::name(watching.advisor->getCatchCardsForPlayers(watching.seat(0), watching.seat(3))), "-");
    EXPECT_EQ(watching.lead(3, 7), "9C");
}

TEST_F(AllAiManagerTest, CatchCardForThePlayerTakesTheLaterSuitOnATie) {
    // Hearts and clubs safe, the leader's lowest-run tops above the human's
    // in both, one card more than the human in each: clubs (later) win.
    AdvisorTable t(Hands{{"2H 2C", "9H QH 9C QC", "5H 5C", "6H 6C"}});
    EXPECT_EQ(P::name(t.advisor->getCatchCardsForPlayers(t.seat(0), t.seat(1))), "QC");
}

TEST_F(AllAiManagerTest, RandomTailAvoidsTheSuitPlayedLast) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        engine::RandomHelper::seed(seed);
        // No safe suit and seat 2 lacks seat 1's suits: nothing but the tail.
        AdvisorTable t(Hands{{"5D", "5H", "2S 3D", "4S"}});
        t.seat(1)->play(RoundTypeLead, 2, {});
        t.seat(1)->selectCardAfterTimeout();
        ASSERT_EQ(P::name(AIPlayer::getPreviousPlayedCard(t.seat(1))), "5H");
        t.seat(1)->hand.pushBack(P::cards("7H 9H 3C 4C"));
        EXPECT_EQ(t.lead(1, 3).back(), 'C') << "seed " << seed;
        t.seat(1)->hand = P::cards("7H 9H");
        EXPECT_EQ(t.lead(1, 3).back(), 'H') << "seed " << seed;
    }
    // No card played yet (first round, no spade lead): any card will do.
    AdvisorTable first(Hands{{"5D", "7H 3C", "2S 3D", "4S"}});
    EXPECT_NE(first.lead(1, 1), "-");
}

TEST_F(AllAiManagerTest, CatchCards) {
    {
        AdvisorTable t(Hands{{"7H", "4H 9H", "2H QH", "7H"}});
        t.seat(3)->hand = P::cards("7H");
        t.seat(0)->hand = P::cards("8H");
        EXPECT_EQ(P::name(t.advisor->checkCatchCards(t.seat(1))), "4H");
    }
    {
        // Two players left: only the left neighbour is visited.
        AdvisorTable t(Hands{{"", "4H", "2S", ""}});
        EXPECT_EQ(P::name(t.advisor->checkCatchCards(t.seat(1))), "-");
    }
    {
        // Seat 2 leads its top club, seat 3 follows lower, the human must go
        // over both and seat 1 cuts.
        AdvisorTable t(Hands{{"JC QC", "2H", "4C 6C", "5C 3D"}});
        EXPECT_EQ(P::name(t.advisor->getOppositeAiHaveCatchCards()), "6C");
        t.seat(1)->hand.pushBack(P::card("2C"));
        EXPECT_FALSE(t.advisor->isOppositeAiHaveCatchCards());
    }
    {
        AdvisorTable t(Hands{{"9C 10C 4D", "2H", "5C 8S", "3C 2D"}});
        EXPECT_EQ(P::name(t.advisor->isRightAiHaveCatchCard()), "3C");
        EXPECT_EQ(t.advisor->isRightAiHaveCatchCard()->ownerId, 3);
        // Pass 2 of the other query walks seat 3's suits in hand order (the
        // hand is sorted by number): diamonds first, which seat 1 lacks too.
        EXPECT_EQ(P::name(t.advisor->getRightAiHaveCatchCard()), "2D");
    }
    {
        // Seat 2 lacks diamonds; seats 0 and 1 hold them above seat 3's run.
        AdvisorTable t(Hands{{"QD", "9D", "2S", "3D 4D 7D"}});
        EXPECT_EQ(P::name(t.advisor->getRightAiHaveCatchCard()), "4D");
    }
}

TEST_F(AllAiManagerTest, LeadTransferOnlyFromSeatOneToSeatTwo) {
    AdvisorTable t(Hands{{"JC QC 9H", "2S 3H", "4C 6C 8S", "5C 3D"}});
    ASSERT_TRUE(t.advisor->isOppositeAiHaveCatchCards());
    EXPECT_TRUE(t.advisor->canTransferLeadByTakingOneCut(t.seat(1), t.seat(2)));
    EXPECT_EQ(P::name(t.advisor->getCardPropertiesByTransferLead(t.seat(1), t.seat(2))), "2S");
    EXPECT_FALSE(t.advisor->canTransferLeadByTakingOneCut(t.seat(2), t.seat(1)));
    EXPECT_EQ(t.advisor->getCardPropertiesByTransferLead(t.seat(3), t.seat(2)), nullptr);
    EXPECT_EQ(t.advisor->getCardPropertiesByTransferLead(t.seat(1), t.seat(3)), nullptr);
}

TEST_F(AllAiManagerTest, FollowQuestions) {
    AdvisorTable t(Hands{{"", "4H 9S", "2S", "5C 8S"}});
    EXPECT_TRUE(t.advisor->isRemainAllPlayerHaveSuitTypeExceptActualPlayer(3, CardSuitHeart));
    EXPECT_FALSE(t.advisor->isRemainAllPlayerHaveSuitTypeExceptActualPlayer(1, CardSuitClub));
    EXPECT_TRUE(t.advisor->isRemainAllPlayerHaveSuitTypeExceptActualPlayer(1, CardSuitSpade));
    // The human is out: seat 3's next seat is seat 1, whose 9S is above 8S.
    EXPECT_TRUE(t.advisor->isNextSafeRoundAvailableForPlayer(3, CardSuitHeart));
    t.seat(1)->hand.clear();
    // Seat 1 out too: seat 2, whose 2S is below seat 3's 8S.
    EXPECT_FALSE(t.advisor->isNextSafeRoundAvailableForPlayer(3, CardSuitHeart));
    EXPECT_FALSE(t.advisor->isNextSafeRoundAvailableForPlayer(7, CardSuitHeart));

    AdvisorTable c(Hands{{"9H QH", "5H", "2S", "3S"}});
    EXPECT_TRUE(c.advisor->isCatchCardsAvailableForOnGoingRound(0, 1, CardSuitHeart));
    EXPECT_FALSE(c.advisor->isCatchCardsAvailableForOnGoingRound(0, 1, CardSuitClub));
    c.seat(0)->hand = P::cards("9H");
    EXPECT_FALSE(c.advisor->isCatchCardsAvailableForOnGoingRound(0, 1, CardSuitHeart));
}

TEST_F(AllAiManagerTest, TrapCardQueryAnswersNoneForTheLeadingSeat) {
    // The human's clubs are above every club of the seats after it, but the
    // leading seat holds no club to lead into them.
    AdvisorTable t(Hands{{"QC KC", "2C", "3H", "4C 5H"}});
    EXPECT_EQ(t.advisor->checkTrapCardPresentToPlayer(t.seat(2), 2), nullptr);
    EXPECT_EQ(t.advisor->checkTrapCardPresentToPlayer(t.seat(3), 0), nullptr);
    // Asked about a seat that does hold the suit's low cards, it answers one
    // of that seat's cards.
    EXPECT_EQ(P::name(t.advisor->checkTrapCardPresentToPlayer(t.seat(3), 2)), "4C");
}

TEST_F(AllAiManagerTest, NeedsFourSeats) {
    AdvisorTable t(Hands{{"2C", "3C", "4C", "5C"}});
    EXPECT_EQ(AllAiManager::create(t.seat(0), t.seat(1), nullptr, t.seat(3)), nullptr);
}

// --- whole games -------------------------------------------------------------------

BotGameRunner::Options topLevelGame(unsigned seed) {
    BotGameRunner::Options options;
    options.seed = seed;
    options.levels = {0, 3, 3, 3};
    options.tableLevel = 3;
    options.banners = false;
    options.checkInvariants = true;
    return options;
}

TEST_F(AllAiManagerTest, TheTableSharesOneAdvisorAndLetsItGoWithTheGame) {
    std::weak_ptr<LevelThreeAdvisor> advisor;
    {
        BotGameRunner runner(topLevelGame(7));
        ASSERT_NE(runner.manager(), nullptr);
        EXPECT_EQ(runner.seat(0)->getAdvisor(), nullptr);
        ASSERT_NE(runner.seat(1)->getAdvisor(), nullptr);
        EXPECT_EQ(runner.seat(1)->getAdvisor(), runner.seat(2)->getAdvisor());
        EXPECT_EQ(runner.seat(1)->getAdvisor(), runner.seat(3)->getAdvisor());
        advisor = runner.seat(1)->sharedAdvisor();
        EXPECT_EQ(advisor.use_count(), 3);
        EXPECT_TRUE(runner.runToEnd().completed);
    }
    EXPECT_TRUE(advisor.expired());
}

TEST_F(AllAiManagerTest, ThreeSeatsGetNoAdvisor) {
    BotGameRunner::Options options = topLevelGame(3);
    options.levels = {3, 3, 3};
    engine::setLogFile("/dev/null");
    BotGameRunner runner(options);
    engine::setLogFile("");
    ASSERT_NE(runner.manager(), nullptr);
    EXPECT_EQ(runner.seat(1)->getAdvisor(), nullptr);
}

TEST_F(AllAiManagerTest, TopLevelGamesEndAndReplayCardForCard) {
    engine::setLogFile("/dev/null");
    for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
        const BotGameRunner::Result first = BotGameRunner::play(topLevelGame(seed));
        const BotGameRunner::Result again = BotGameRunner::play(topLevelGame(seed));
        EXPECT_TRUE(first.completed) << "seed " << seed << ": " << first.fault;
        EXPECT_EQ(first.moves, again.moves) << "seed " << seed;
    }
    engine::setLogFile("");
}

}  // namespace
