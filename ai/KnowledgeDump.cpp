/*
 * Gathers what a seat knows into nested maps, one per section, and turns them into text. The build
 * step calls a helper for each section; these read the seat's hand and facts, its neighbour links,
 * the table's manager and the dealer's record of the last deal. The facts are read directly and
 * nothing is stored, so each call reflects the moment it is made. Links and the table may be
 * absent, in which case the sections shrink instead of failing.
 */
#include "ai/KnowledgeDump.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ai/AIPlayer.h"
#include "ai/CardChoice.h"
#include "ai/SuitKind.h"
#include "core/VNGameUtility.h"
#include "core/VNStringUtils.h"
#include "table/VNCardDistributor.h"
#include "table/VNGameManager.h"

namespace {

const char* const kSuitKeys[] = {"Spade", "Heart", "Clover", "Diamond"};
constexpr int kFoldedForDead = 12;

// Sorts a separate list of numbers, leaving the order of the cards in the hand alone. Sorting
// before conversion to text puts 9 ahead of 10; as strings they would come the other way round.
std::vector<int> sortedNumbers(const CardList& cards) {
    std::vector<int> numbers;
    for (const CardProperties* card : cards) numbers.push_back(card->number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The callback decides how a number is written, so letters and digits share one order and
// separator. An empty list gives an empty string.
template <class Text>
std::string joined(const CardList& cards, Text text) {
    std::string out;
    for (int number : sortedNumbers(cards)) {
        if (!out.empty()) out += ",";
        out += text(number);
    }
    return out;
}

}  // namespace

std::string KnowledgeDump::getStringForSuitKind(int kind) { return suitKindName(kind); }

std::string KnowledgeDump::getStringForSetOfCards(const CardList& cards) {
    return joined(cards, [](int n) { return VNGameUtility::getCardAlphabetByNumber(n); });
}

std::string KnowledgeDump::getStringNumberForSetOfCards(const CardList& cards) {
    return joined(cards, [](int n) { return std::to_string(n); });
}

// Facts that carry no card are passed over, since the suit is read from the card itself.
std::string KnowledgeDump::getStringForCardFoldAwayForSuitType(int suit) const {
    CardList folded;
    for (AIMemory* fact : seat_.getFacts().facts())
        if (fact->kind == MemoryLeftGame && fact->card && fact->card->suit == suit) folded.pushBack(fact->card);
    return getStringForSetOfCards(folded);
}

// Needs no seat, only the dealer. Seats are numbered from 1 there, hence the shift into the key
// array. Suits keep their places even when empty: a 2 and an ace of spades plus a 9 of clovers
// read "SHCD -> {2,14},{},{9},{}".
engine::ValueMap KnowledgeDump::getDistributedCardsDetails() {
    static const char* const keys[] = {"Player", "Left", "Opponent", "Right"};
    const VNCardDistributor* dealer = VNCardDistributor::getInstance();
    engine::ValueMap map;
    for (int n = 1; n <= 4; ++n) {
        const CardList& cards = dealer->getSeatCards(n);
        std::string text = "SHCD -> {";
        for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit) {
            if (suit != CardSuitSpade) text += "},{";
            text += getStringNumberForSetOfCards(CardChoice::getCardsOfSuitType(suit, cards));
        }
        map[keys[n - 1]] = engine::Value(text + "}");
    }
    return map;
}

const VNGameManager* KnowledgeDump::table() const {
    if (const VNGameManager* manager = seat_.getGameManager()) return manager;
    if (seat_.leftPlayer && seat_.leftPlayer->getGameManager()) return seat_.leftPlayer->getGameManager();
    return seat_.rightPlayer ? seat_.rightPlayer->getGameManager() : nullptr;
}

// Without a table the count is 0, which opponents() handles the same way as a game of two.
int KnowledgeDump::activePlayers() const {
    const VNGameManager* manager = table();
    return manager ? manager->playersLeft() : 0;
}

// Suits start at 1 and the key array at 0, so the index is shifted by one. All four keys are
// present, with empty text for a suit not held.
engine::ValueMap KnowledgeDump::suitMapOfLetters(const CardList& cards) {
    engine::ValueMap map;
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit)
        map[kSuitKeys[suit - 1]] = engine::Value(getStringForSetOfCards(CardChoice::getCardsOfSuitType(suit, cards)));
    return map;
}

// A suit in hand shows its rating and letters, such as "Supreme: J,A" for kind 0. A suit not in
// hand has no rating to show and is described by how many of its cards are known to be folded.
engine::ValueMap KnowledgeDump::dealerStrengthTable() const {
    engine::ValueMap map;
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit) {
        const CardList cards = CardChoice::getCardsOfSuitType(suit, seat_.hand);
        std::string text;
        if (!cards.empty()) {
            text = getStringForSuitKind(seat_.getSuitTypeKind(suit)) + ": " + getStringForSetOfCards(cards);
        } else {
            int folded = 0;
            for (const AIMemory* fact : seat_.getFacts().facts())
                if (fact->kind == MemoryLeftGame && fact->card && fact->card->suit == suit) ++folded;
            // Exactly twelve: with all thirteen gone the suit reads as spread.
            text = folded == kFoldedForDead ? "Dead" : "Distributed";
        }
        map[kSuitKeys[suit - 1]] = engine::Value(text);
    }
    return map;
}

// Rates one opponent only, so facts about other seats are filtered out by seat index. Taking the
// maximum relies on the strength values rising from Weak through Strong to Ultimate. An opponent
// with no facts reads as "Weak" in all suits.
engine::ValueMap KnowledgeDump::cutStrengths(const VNPlayer& opponent) const {
    engine::ValueMap map;
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit) {
        int strongest = CutStrengthWeak;
        for (const AIMemory* fact : seat_.getFacts().facts())
            if (fact->kind == MemoryCutStrength && fact->suit == suit && fact->seat == opponent.getSeatIndex())
                strongest = std::max(strongest, static_cast<int>(fact->strength));
        map[kSuitKeys[suit - 1]] = engine::Value(strongest == CutStrengthUltimate ? "Ultimate"
                                                 : strongest == CutStrengthStrong ? "Strong"
                                                                                  : "Weak");
    }
    return map;
}

namespace {

// The opponents by key for the active player count; links not made yet
// (the assistant before the local seat's first turn) are left out.
std::vector<std::pair<const char*, const VNPlayer*>> opponents(const AIPlayer& seat, int active, bool strengthTable) {
    // The opposite seat has no link of its own and is reached by going left twice. With three
    // players there is none. With two, the left link is the only opponent, and just the strength
    // table asks for it.
    std::vector<std::pair<const char*, const VNPlayer*>> out;
    const VNPlayer* left = seat.leftPlayer;
    const VNPlayer* right = seat.rightPlayer;
    if (active == 4) {
        out = {{"Left", left}, {"Opposite", left ? left->leftPlayer : nullptr}, {"Right", right}};
    } else if (active == 3) {
        out = {{"Left", left}, {"Right", right}};
    } else if (strengthTable) {
        out = {{"Opposite", left}};
    }
    // Null links are dropped here so that callers can dereference each entry without a check.
    out.erase(std::remove_if(out.begin(), out.end(), [](const auto& entry) { return entry.second == nullptr; }),
              out.end());
    return out;
}

}  // namespace

engine::ValueMap KnowledgeDump::opponentStrengthTable() const {
    engine::ValueMap map;
    for (const auto& [key, opponent] : opponents(seat_, activePlayers(), true))
        map[key] = engine::Value(cutStrengths(*opponent));
    return map;
}

engine::ValueMap KnowledgeDump::foldAwayCards() const {
    engine::ValueMap map;
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit)
        map[kSuitKeys[suit - 1]] = engine::Value(getStringForCardFoldAwayForSuitType(suit));
    return map;
}

// The two round logs are written even without a table, as empty text, so their keys can be relied
// on. The cards of the current round appear only when there are some, and the hands only when a
// table is found.
engine::ValueMap KnowledgeDump::cardsForSure() const {
    static const char* const keys[] = {"Player", "Left", "Opposite", "Right"};
    engine::ValueMap map;
    const VNGameManager* manager = table();
    if (manager) {
        // Positions the table does not have (games of two or three) are left out.
        const int seats = std::min(4, static_cast<int>(manager->seats.size()));
        // The cap of four keeps the position inside the key array.
        for (int position = 0; position < seats; ++position)
            map[keys[position]] = engine::Value(suitMapOfLetters(seat_.getCardsWithPlayerBySure(position)));
    }
    map["last_played_details"] = engine::Value(manager ? manager->lastRoundLog : std::string());
    map["all_round_details"] = engine::Value(manager ? manager->roundLog : std::string());
    if (manager) {
        const std::string current = manager->getCurrentRoundCardsDetails();
        if (!current.empty()) map["current_played_cards"] = engine::Value(current);
    }
    return map;
}

// In a game of two the opponent list comes back empty, so the map then holds nothing but "update".
engine::ValueMap KnowledgeDump::cardsMayHave() const {
    engine::ValueMap map;
    for (const auto& [key, opponent] : opponents(seat_, activePlayers(), false)) {
        // The seat's kind-4 facts about the opponent (the seat's own query, read here without refreshing it).
        CardList mayHave;
        // A link that leads back to the seat's own index gets empty lists, not the seat's facts
        // about itself.
        if (opponent->getSeatIndex() != seat_.getSeatIndex())
            for (AIMemory* fact : seat_.getFacts().facts())
                if (fact->kind == MemoryMayHold && fact->card && fact->seat == opponent->getSeatIndex())
                    mayHave.pushBack(fact->card);
        map[key] = engine::Value(suitMapOfLetters(mayHave));
    }
    map["update"] = engine::Value("Converted to exact memory");
    return map;
}

// The keys go into the output as they stand, so renaming one changes the report for whatever reads
// it.
engine::ValueMap KnowledgeDump::build() const {
    engine::ValueMap dump;
    dump["Dealer_Strength_Table"] = engine::Value(dealerStrengthTable());
    dump["Opponent_strength_table"] = engine::Value(opponentStrengthTable());
    dump["Cards_fold_away_suit_vise"] = engine::Value(foldAwayCards());
    dump["Cards_with_player_for_sure"] = engine::Value(cardsForSure());
    dump["Cards_with_player_may_have"] = engine::Value(cardsMayHave());
    dump["Cards_Distributed_Detials"] = engine::Value(getDistributedCardsDetails());
    dump["Build_number :"] = engine::Value(kBuildNumber);
    return dump;
}

std::string KnowledgeDump::capture() const { return VNStringUtils::getStringFromValueMap(build()); }
