#pragma once

#include <functional>
#include <vector>

#include "core/CardProperties.h"
#include "table/CardFacts.h"
#include "table/GameTypes.h"

// A list of suits (CardSuitType values) without repeats, in the order of
// first appearance.
using SuitList = std::vector<int>;

// What a computer seat knows of one neighbour. A neighbour that is not
// linked yet (seat index -1) is someone nothing is known about.
struct NeighbourInfo {
    int seatIndex = -1;
    PlayerType type = PlayerTypeComputer;
    int handSize = 0;

    bool present() const { return seatIndex >= 0; }
};

// Everything a computer seat reads when it chooses a card: its own cards and
// facts, the table of the current turn and a little about its neighbours.
// The lists are the seat's live lists (a borrow grows the hand in place);
// the choosers never read sprites, so a whole game can run with no screen.
struct SeatSituation {
    CardList* hand = nullptr;
    const CardList* table = nullptr;
    const CardFacts* facts = nullptr;
    int seatIndex = 0;
    RoundType roundType = RoundTypeLead;
    int roundNumber = 1;
    // Cut piles this seat picked up in a row; the basic lead resets it.
    int* cutPilesTaken = nullptr;
    NeighbourInfo left;   // plays next
    NeighbourInfo right;  // played before
    // Players still in the game, and table cards that belong to no player
    // still to play (the card of a seat whose hand was taken after it played).
    int playersLeft = 4;
    int extraTableCards = 0;
    // Asks the game controller to move the given seat's whole hand to this
    // seat; true when it was carried out (the hand, and the neighbours, are
    // then refreshed by whoever owns this situation).
    std::function<bool(int lenderSeat)> cardBorrow;
    // Whether the advanced lead may end a fruitless kind walk with a borrow
    // (always, in play; the strength tool turns it off to measure its worth).
    bool leadMayBorrow = true;

    const CardList& handCards() const { return *hand; }
    const CardList& tableCards() const { return *table; }
};
