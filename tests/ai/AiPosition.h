#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/SeatSituation.h"
#include "tests/support/TempDir.h"

// A hand-built position for one computer seat: its hand, the table, its
// facts and neighbours. Cards are written short: "KH", "10S", "2C", "AD".
struct AiPosition {
    explicit AiPosition(const std::string& handCards = "", const std::string& tableCards = "", int seatIndex = 1);
    AiPosition(const AiPosition&) = delete;
    AiPosition& operator=(const AiPosition&) = delete;

    // "KH 10S 2C" -> cards (each a fresh record).
    static CardList cards(const std::string& text);
    static CardProperties* card(const std::string& name);
    // "KH" for a card, "-" for none.
    static std::string name(const CardProperties* card);
    static std::string names(const CardList& cards);

    // Facts, stored as they are (no merging).
    AiPosition& holds(int seat, const std::string& cardNames);
    AiPosition& mayHold(int seat, const std::string& cardNames);
    AiPosition& lacks(int seat, int suit);
    AiPosition& folded(const std::string& cardNames);
    AiPosition& cutStrength(int seat, int suit, CutCardStrength strength);
    AiPosition& foldedRounds(int suit, int rounds);
    // Neighbours: left plays next, right played before.
    AiPosition& neighbours(int left, int right, PlayerType leftType = PlayerTypeComputer,
                           PlayerType rightType = PlayerTypeComputer);
    // The situation's hand card with this name (the same record).
    CardProperties* inHand(const std::string& name) const;

    CardList hand;
    CardList table;
    CardFacts facts;
    int cutPiles = 0;
    SeatSituation seat;
    std::vector<int> borrowsAsked;
    bool borrowAnswer = false;
    CardList borrowedCards;  // joins the hand when a borrow is carried out
};

// Gives each test a settings store of its own (the top level keeps a flag
// there, and test programs run side by side), and clears the autorelease
// pool after it.
class AiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::TempDir settingsDir_;
};
