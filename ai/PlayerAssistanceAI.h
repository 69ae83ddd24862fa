#pragma once

#include "ai/AIPlayer.h"
#include "table/SeatAssistant.h"

class VNCard;

// The local player's assistant: a computer seat that never sits at the
// table. Before each choice it is brought in step with the seat it serves
// (`mirror`: hand, facts, folded-round counts; its neighbours as each
// suggestion is asked for, at the seat's turn start) and asked which
// card the intermediate strategy would play; the local seat plays that card
// itself on a time-out in games on the device. It also rates the dealt hand
// for the game's coin prize and writes the problem report's knowledge dump.
//
// It never moves a card: it is not among the table's seats, and a borrow
// its lead asks for is refused before it reaches the table.
class PlayerAssistanceAI : public AIPlayer, public SeatAssistant {
public:
    // Null when the node cannot be set up. Seat index 0, like the local seat;
    // the hand starts as the record's cards (the same records).
    static PlayerAssistanceAI* create(GameMode mode, int level, PlayerProperties* record);

    // The card the intermediate strategy would play now: one of the hand's
    // entries; null only for an empty hand. The hand is left as it is.
    CardProperties* getSuggestedCard(RoundType type, int round, const engine::Vector<VNCard*>& tableSprites);
    // The same for a table given as card records (a table card need not have a sprite).
    CardProperties* getSuggestedCard(RoundType type, int round, const CardList& tableCards);

    // Brings the assistant in step with the seat it plays for: the seat's
    // hand in the seat's order, facts and folded-round counts. The
    // neighbours stay those of the last suggestion.
    void mirror(const VNPlayer& seat) override;
    // The suggestion for the seat's turn as it stands: mirror, take the
    // seat's neighbours, then the choice for the seat's round type, round
    // number and table.
    CardProperties* suggestFor(const VNPlayer& seat) override;
    VNPlayer& asSeat() override { return *this; }
    std::string captureJsonResponse() const override { return AIPlayer::captureJsonResponse(); }

    // Also adopts the neighbours' table for what the choice reads of it.
    void setLeftRightPlayer(VNPlayer* left, VNPlayer* right);
    void setRoundCounts(int spades, int hearts, int clubs, int diamonds);
    // Takes the given facts (the local seat's own list after a merge).
    void setCurrentMemory(const FactList& facts);
    void addCardPropertie(CardProperties* card);
    // Removes the first entry of the same suit and number, if any.
    void eraseCardPropertie(const CardProperties* card);
    // Takes the given hand as it is: no turn, owner or counter work.
    void syncCards(const CardList& cards) override;

    // The coins the hand is worth by its suits' current ratings (0 to 1600).
    int getGamePoint() const override;
    static int gamePointForKind(int kind);

private:
    PlayerAssistanceAI(GameMode mode, int level, PlayerProperties* record);

    engine::Vector<VNCard*> tableSprites_;
};
