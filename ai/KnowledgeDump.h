#pragma once

#include <string>

#include "core/CardProperties.h"
#include "platform/engine/Value.h"

class AIPlayer;
class VNGameManager;
class VNPlayer;

// The problem report's picture of what a computer seat (in practice the
// local player's assistant) knows at the moment of the request: its suits'
// ratings, what it has learnt of the others, the folded cards, the hands as
// they are, the table, the hands as dealt and the build number. A compact
// JSON object; building it changes nothing.
class KnowledgeDump {
public:
    static constexpr const char* kBuildNumber = "00.03.85";

    explicit KnowledgeDump(const AIPlayer& seat) : seat_(seat) {}

    std::string capture() const;
    engine::ValueMap build() const;

    // "Supreme" ... "Dead" for 0 to 5, else empty.
    static std::string getStringForSuitKind(int kind);
    // Card letters sorted by number, joined by "," ("2,9,J,A").
    static std::string getStringForSetOfCards(const CardList& cards);
    // Card numbers sorted, joined by "," ("2,9,11,14").
    static std::string getStringNumberForSetOfCards(const CardList& cards);
    std::string getStringForCardFoldAwayForSuitType(int suit) const;
    // The dealer's last deal: "Player", "Left", "Opponent", "Right" to
    // "SHCD -> {..},{..},{..},{..}".
    static engine::ValueMap getDistributedCardsDetails();

private:
    // The table the seat plays at: its own link, else a neighbour's (the
    // assistant sits at no table itself).
    const VNGameManager* table() const;
    engine::ValueMap dealerStrengthTable() const;
    engine::ValueMap opponentStrengthTable() const;
    engine::ValueMap foldAwayCards() const;
    engine::ValueMap cardsForSure() const;
    engine::ValueMap cardsMayHave() const;
    engine::ValueMap cutStrengths(const VNPlayer& opponent) const;
    static engine::ValueMap suitMapOfLetters(const CardList& cards);
    int activePlayers() const;

    const AIPlayer& seat_;
};
