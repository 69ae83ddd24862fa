#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "table/CardFacts.h"

namespace {

class CardFactsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    static CardProperties* card(const char* code) { return CardProperties::createWithWireCode(code); }
    static FactList listOf(std::initializer_list<AIMemory*> facts) {
        FactList list;
        for (AIMemory* f : facts) list.pushBack(f);
        return list;
    }
    static std::string describe(const CardFacts& facts) {
        std::string out;
        for (const AIMemory* f : facts.facts()) {
            out += std::to_string(f->kind) + ":" + std::to_string(f->seat) + ":" +
                   (f->card ? f->card->getWireCode() : "s" + std::to_string(f->suit)) + ":" +
                   std::to_string(f->strength) + " ";
        }
        return out;
    }
};

// isRedundant on a new fact N and a stored fact O.
TEST_F(CardFactsTest, WhichStoredFactsANewFactMakesObsolete) {
    struct Case {
        const char* what;
        AIMemory* fresh;
        AIMemory* stored;
        bool obsolete;
    };
    CardProperties* aceS = card("14-1");
    CardProperties* aceS2 = card("14-1");  // another record of the same card
    CardProperties* kingS = card("13-1");
    CardProperties* twoH = card("2-2");
    const std::vector<Case> cases = {
        {"holds vs may-hold same card other seat", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryMayHold, aceS2, 2), true},
        {"holds vs holds same card", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryHolds, aceS2, 3), true},
        {"holds vs holds other card", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryHolds, kingS, 1), false},
        {"holds vs may-hold other card", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryMayHold, kingS, 2), false},
        {"holds vs own lacks-suit", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryLacksSuit, CardSuitSpade, 1), true},
        {"holds vs other seat's lacks-suit", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryLacksSuit, CardSuitSpade, 2), false},
        {"holds vs own ultimate strength", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryCutStrength, CutStrengthUltimate, CardSuitSpade, 1), true},
        {"holds vs own strong strength", AIMemory::create(MemoryHolds, aceS, 1),
         AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitSpade, 1), false},
        {"lacks vs own may-hold of suit", AIMemory::create(MemoryLacksSuit, CardSuitSpade, 2),
         AIMemory::create(MemoryMayHold, kingS, 2), true},
        {"lacks vs own may-hold other suit", AIMemory::create(MemoryLacksSuit, CardSuitSpade, 2),
         AIMemory::create(MemoryMayHold, twoH, 2), false},
        {"lacks vs other seat's may-hold", AIMemory::create(MemoryLacksSuit, CardSuitSpade, 2),
         AIMemory::create(MemoryMayHold, kingS, 3), false},
        {"lacks vs own older lacks", AIMemory::create(MemoryLacksSuit, CardSuitSpade, 2),
         AIMemory::create(MemoryLacksSuit, CardSuitSpade, 2), true},
        {"lacks vs own holds of suit", AIMemory::create(MemoryLacksSuit, CardSuitSpade, 2),
         AIMemory::create(MemoryHolds, kingS, 2), false},
        {"left vs holds", AIMemory::create(MemoryLeftGame, aceS), AIMemory::create(MemoryHolds, aceS2, 0), true},
        {"left vs may-hold", AIMemory::create(MemoryLeftGame, aceS), AIMemory::create(MemoryMayHold, aceS2, 3), true},
        {"left vs left", AIMemory::create(MemoryLeftGame, aceS), AIMemory::create(MemoryLeftGame, aceS2), false},
        {"strength vs strength any level", AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitHeart, 1),
         AIMemory::create(MemoryCutStrength, CutStrengthUltimate, CardSuitHeart, 1), true},
        {"strength vs other suit", AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitHeart, 1),
         AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitClub, 1), false},
        {"may-hold prunes nothing", AIMemory::create(MemoryMayHold, aceS, 1),
         AIMemory::create(MemoryMayHold, aceS2, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fresh->isRedundant(*c.stored), c.obsolete) << c.what;
        // The merge's first test never passes over a fact that is obsolete.
        if (c.obsolete) {
            EXPECT_TRUE(c.fresh->mayMakeObsolete(*c.stored)) << c.what;
        }
    }
}

TEST_F(CardFactsTest, OpeningBeliefsCoverEveryUnseenCardForTheOtherThreeSeatIndices) {
    CardList hand;
    for (int n = 2; n <= 14; ++n) hand.pushBack(CardProperties::create(CardSuitHeart, n));
    CardFacts facts(2);
    facts.seedOpeningBeliefs(hand);
    EXPECT_EQ(facts.facts().size(), 39u * 3u);
    EXPECT_EQ(facts.countOf(MemoryMayHold), 117);
    for (const AIMemory* f : facts.facts()) {
        EXPECT_NE(f->suit, CardSuitHeart);
        EXPECT_NE(f->seat, 2);
        EXPECT_GE(f->seat, 0);
        EXPECT_LE(f->seat, 3);
    }
    // The beliefs keep their cards alive past the frame that made them.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(facts.facts().front()->card->number, 2);
    EXPECT_EQ(facts.facts().front()->card->suit, CardSuitSpade);
}

TEST_F(CardFactsTest, FactsAboutTheSeatItselfPruneButAreNotStored) {
    CardFacts facts(1);
    facts.seedOpeningBeliefs(CardList{});
    const std::size_t seeded = facts.facts().size();
    EXPECT_EQ(seeded, 52u * 3u);
    facts.addMemory(listOf({AIMemory::create(MemoryHolds, card("14-1"), 1)}));
    // The three "may hold the ace of spades" beliefs are gone, nothing added.
    EXPECT_EQ(facts.facts().size(), seeded - 3);
    facts.addMemory(listOf({AIMemory::create(MemoryHolds, card("13-1"), 2)}));
    EXPECT_EQ(facts.facts().size(), seeded - 3 - 3 + 1);
    EXPECT_EQ(facts.facts().back()->seat, 2);
}

TEST_F(CardFactsTest, ScriptedRoundsUpdateTheFactsInOrder) {
    CardFacts facts(0);
    facts.addMemory(listOf({AIMemory::create(MemoryHolds, card("5-3"), 2),
                            AIMemory::create(MemoryCutStrength, CutStrengthUltimate, CardSuitClub, 3)}));
    // A cut: seat 3 lacks clubs; seat 2 picks up and holds 5 of clubs; seat 3
    // still "ultimate" in clubs, then replaced by the later strong fact.
    facts.addMemory(listOf({AIMemory::create(MemoryHolds, card("5-3"), 1),
                            AIMemory::create(MemoryLacksSuit, CardSuitClub, 3),
                            AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitClub, 3)}));
    EXPECT_EQ(describe(facts), "0:1:5-3:0 1:3:s3:0 3:3:s3:1 ");
    EXPECT_EQ(facts.foldedRounds(CardSuitClub), 0) << "a cut list starts with kind 0";

    // A fold-away led in diamonds: counted in the diamond slot, and the folded
    // card's holder fact goes.
    facts.addMemory(listOf({AIMemory::create(MemoryLeftGame, card("9-4")),
                            AIMemory::create(MemoryLeftGame, card("5-3"))}));
    EXPECT_EQ(facts.foldedRounds(CardSuitDiamond), 1);
    EXPECT_EQ(facts.foldedRounds(CardSuitClub), 0);
    EXPECT_EQ(facts.foldedRounds(0), 0);
    EXPECT_EQ(facts.foldedRounds(5), 0);
    EXPECT_EQ(describe(facts), "1:3:s3:0 3:3:s3:1 2:-1:9-4:0 2:-1:5-3:0 ");

    facts.removeMemoryForPlayer(3);
    EXPECT_EQ(describe(facts), "2:-1:9-4:0 2:-1:5-3:0 ");
    facts.removeAllMemory();
    EXPECT_TRUE(facts.facts().empty());
}

TEST_F(CardFactsTest, ALaterFactOfTheSameListMakesAnEarlierOneObsolete) {
    CardFacts facts(0);
    facts.addMemory(listOf({AIMemory::create(MemoryHolds, card("7-2"), 1),
                            AIMemory::create(MemoryCutStrength, CutStrengthUltimate, CardSuitHeart, 3)}));
    // In one list: seat 2 holds the 7 of hearts (seat 1's holding goes), then
    // the card leaves the game (seat 2's, stored from this very list, goes
    // too); seat 3's newer strength replaces both its stored one and the one
    // earlier in the list; a fact about seat 0 itself prunes but stays out.
    facts.addMemory(listOf({AIMemory::create(MemoryHolds, card("7-2"), 2),
                            AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitHeart, 3),
                            AIMemory::create(MemoryLeftGame, card("7-2")),
                            AIMemory::create(MemoryCutStrength, CutStrengthWeak, CardSuitHeart, 3),
                            AIMemory::create(MemoryHolds, card("9-2"), 0)}));
    EXPECT_EQ(describe(facts), "2:-1:7-2:0 3:3:s2:0 ");
}

// A merge looks new facts up by card and by seat and suit; values outside
// its tables, or a fact whose suit is not its card's, are judged one new fact
// at a time. Either way it must keep exactly what merging the new facts one
// by one keeps: each removes the stored facts it makes obsolete, then is
// stored unless it is about the seat itself.
TEST_F(CardFactsTest, AMergeKeepsWhatMergingTheNewFactsOneByOneKeeps) {
    std::mt19937 random(7);
    const auto pick = [&random](std::initializer_list<int> values) {
        std::uniform_int_distribution<std::size_t> at(0, values.size() - 1);
        return *(values.begin() + static_cast<std::ptrdiff_t>(at(random)));
    };
    // Real cards, seats and suits; odd ones the tables hold (a card on a
    // suit fact, seat -1, suit or number 0, a card that changed suit since);
    // and values past the tables.
    enum Values { Usual, Unusual, Any };
    const auto makeFact = [&](Values values) {
        const bool odd = values != Usual;
        const auto kind = static_cast<MemoryType>(values == Any ? pick({0, 1, 2, 3, 4, 7}) : pick({0, 0, 1, 2, 2, 3, 4}));
        const int suit = values == Any ? pick({0, 1, 4, 9, -2}) : odd ? pick({0, 1, 2, 4}) : pick({1, 2, 3, 4});
        const int number = values == Any ? pick({0, 5, 15, 40}) : odd ? pick({0, 5, 14, 15}) : pick({2, 5, 6, 13, 14});
        const int seat = values == Any ? pick({-1, 2, 7, 12}) : odd ? pick({-1, 1, 2}) : pick({0, 1, 2, 3});
        const auto strength = static_cast<CutCardStrength>(pick({0, 1, 2}));
        const bool withCard = kind == MemoryHolds || kind == MemoryLeftGame || kind == MemoryMayHold
                                  ? !odd || pick({0, 1, 2}) != 0
                                  : odd && pick({0, 1}) == 1;
        AIMemory* fact = nullptr;
        if (withCard) {
            CardProperties* c = CardProperties::create();
            c->suit = static_cast<CardSuitType>(suit);
            c->number = number;
            fact = AIMemory::create(kind, c, seat);
            if (odd && pick({0, 1, 2, 3}) == 0) c->suit = static_cast<CardSuitType>(pick({1, 2}));  // no longer the fact's
        } else {
            fact = AIMemory::create(kind, strength, static_cast<CardSuitType>(suit), seat);
        }
        fact->strength = strength;
        return fact;
    };
    const auto mergeOneByOne = [](std::vector<AIMemory*>& stored, const FactList& incoming, int own) {
        bool prunes = false;
        for (const AIMemory* fact : incoming) prunes = prunes || fact->kind != MemoryMayHold;
        if (!prunes) return;
        for (AIMemory* fact : incoming) {
            if (fact->kind == MemoryMayHold) continue;
            stored.erase(std::remove_if(stored.begin(), stored.end(),
                                        [fact](const AIMemory* old) {
                                            return fact->mayMakeObsolete(*old) && fact->isRedundant(*old);
                                        }),
                         stored.end());
            if (fact->kind == MemoryLeftGame || fact->seat != own) stored.push_back(fact);
        }
    };
    // Both lists told fact by fact (the beliefs are made apart, so by value).
    const auto told = [](const std::vector<AIMemory*>& list) {
        std::string out;
        for (const AIMemory* f : list) {
            out += std::to_string(f->kind) + ":" + std::to_string(f->seat) + ":" + std::to_string(f->suit) + ":" +
                   std::to_string(f->strength);
            if (f->card) out += ":" + std::to_string(f->card->suit) + "-" + std::to_string(f->card->number);
            out += " ";
        }
        return out;
    };
    for (int trial = 0; trial < 1000; ++trial) {
        const Values odd = trial % 4 == 3 ? Any : trial % 4 == 1 ? Unusual : Usual;
        const int own = pick({0, 1, 2, 3});
        // Half the trials start from the opening beliefs, made only when a
        // merge needs them.
        CardList hand;
        for (int suit = 1; suit <= 4; ++suit)
            for (int n = 2; n <= 14; ++n)
                if (pick({0, 1, 2, 3}) != 0) hand.pushBack(CardProperties::create(suit, n));
        CardFacts facts(own);
        CardFacts eager(own);
        if (trial % 8 < 4) {
            facts.seedOpeningBeliefs(hand);
            eager.seedOpeningBeliefs(hand);
        }
        std::vector<AIMemory*> expected = eager.facts().asStdVector();
        for (int merge = 0; merge < 4; ++merge) {
            FactList incoming;
            const int size = pick({1, 3, 8, 20});
            for (int i = 0; i < size; ++i) incoming.pushBack(makeFact(pick({0, 1, 2}) == 0 ? odd : Usual));
            facts.addMemory(incoming);
            mergeOneByOne(expected, incoming, own);
            ASSERT_EQ(told(facts.facts().asStdVector()), told(expected)) << "trial " << trial << ", merge " << merge;
        }
        engine::AutoreleasePool::getInstance()->clear();
    }
}

// The opening beliefs are made when first read; a merge that comes first
// makes only the ones it keeps. Either way the list must be the same, in the
// same order, as the table's choices read it.
TEST_F(CardFactsTest, AMergeBeforeTheBeliefsAreReadLeavesTheSameFactsAsOneAfter) {
    const auto merges = [this]() {
        return std::vector<FactList>{
            listOf({AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitHeart, 3)}),
            listOf({AIMemory::create(MemoryHolds, card("14-1"), 2), AIMemory::create(MemoryHolds, card("5-3"), 1),
                    AIMemory::create(MemoryHolds, card("9-4"), 0)}),
            listOf({AIMemory::create(MemoryLeftGame, card("3-2")), AIMemory::create(MemoryLacksSuit, CardSuitClub, 3),
                    AIMemory::create(MemoryHolds, card("8-2"), 3)}),
        };
    };
    CardList hand;
    for (const char* code : {"2-1", "13-2", "6-3", "6-4"}) hand.pushBack(card(code));
    for (std::size_t first = 0; first < merges().size(); ++first) {
        CardFacts eager(0);
        CardFacts lazy(0);
        // Facts stored before the seeding stay ahead of the beliefs.
        for (CardFacts* facts : {&eager, &lazy}) {
            facts->addMemory(listOf({AIMemory::create(MemoryCutStrength, CutStrengthUltimate, CardSuitSpade, 1)}));
            facts->seedOpeningBeliefs(hand);
        }
        ASSERT_FALSE(eager.facts().empty());  // read: the beliefs are made now
        const std::vector<FactList> list = merges();
        for (std::size_t i = first; i < list.size(); ++i) {
            eager.addMemory(list[i]);
            lazy.addMemory(list[i]);
        }
        EXPECT_EQ(describe(lazy), describe(eager)) << "merges from " << first;
        EXPECT_EQ(lazy.countOf(MemoryMayHold), eager.countOf(MemoryMayHold));
    }
    // Every unseen card in some hand: no belief is left, only the deal's facts.
    CardFacts topLevel(1);
    topLevel.seedOpeningBeliefs(hand);
    FactList deal;
    for (int suit = 1; suit <= 4; ++suit)
        for (int n = 2; n <= 14; ++n) deal.pushBack(AIMemory::create(MemoryHolds, CardProperties::create(suit, n), n % 4));
    topLevel.addMemory(deal);
    EXPECT_EQ(topLevel.countOf(MemoryMayHold), 0);
    EXPECT_EQ(topLevel.facts().size(), 52u - 12u);  // seat 1's own (numbers 5, 9, 13) are not kept
    // Facts taken whole leave no beliefs owed behind.
    CardFacts mirrored(2);
    mirrored.seedOpeningBeliefs(hand);
    mirrored.replaceAll(deal);
    EXPECT_EQ(mirrored.facts().size(), 52u);
}

TEST_F(CardFactsTest, MayHoldBecomesHoldsWhenTwoPlayersAreLeftAndArrivingCardsLoseTheirHolders) {
    CardList hand;
    for (int suit = 1; suit <= 4; ++suit)
        for (int n = 2; n <= 14; ++n)
            if (!(suit == 1 && n == 14)) hand.pushBack(CardProperties::create(suit, n));
    CardFacts facts(0);
    facts.seedOpeningBeliefs(hand);
    ASSERT_EQ(facts.countOf(MemoryMayHold), 3);
    facts.removeMemoryForPlayer(1);
    facts.removeMemoryForPlayer(3);
    facts.convertMayHaveMemoryToExactMemory();
    EXPECT_EQ(describe(facts), "0:2:14-1:0 ");
    facts.forgetHoldersOf(*card("14-1"));
    EXPECT_TRUE(facts.facts().empty());
    // Incoming kind-4 facts are ignored.
    facts.addMemory(listOf({AIMemory::create(MemoryMayHold, card("2-1"), 2)}));
    EXPECT_TRUE(facts.facts().empty());
}

}  // namespace
