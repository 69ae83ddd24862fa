/*
 * Runs a computer seat that copies another seat's state and asks the inherited strategy for a
 * card. suggestFor leads the way: mirror takes over hand, facts and folded-round counts, the
 * neighbours follow, and getSuggestedCard stores round and table, rates the suits and picks by
 * round type. The suit ratings are shared state: getGamePoint adds up whatever ratings stand when
 * it is called, so they have to be current first.
 */
#include "ai/PlayerAssistanceAI.h"

#include <new>

#include "platform/engine/Log.h"
#include "table/VNCard.h"

PlayerAssistanceAI::PlayerAssistanceAI(GameMode mode, int level, PlayerProperties* record)
    : AIPlayer(mode, level, record, 0, nullptr, nullptr) {
    setPlayerType(PlayerTypeAssistant);
}

PlayerAssistanceAI* PlayerAssistanceAI::create(GameMode mode, int level, PlayerProperties* record) {
    auto* assistant = new (std::nothrow) PlayerAssistanceAI(mode, level, record);
    if (!assistant) return nullptr;
    // A plain node: no icon, counter, ring or turn clock.
    if (!assistant->engine::Node::init()) {
        // autorelease has not been called yet, so the reference that came with new has to be given
        // back here.
        assistant->release();
        return nullptr;
    }
    assistant->autorelease();
    return assistant;
}

CardProperties* PlayerAssistanceAI::getSuggestedCard(RoundType type, int round,
                                                     const engine::Vector<VNCard*>& sprites) {
    tableSprites_ = sprites;
    CardList cards;
    // Sprites that are null or carry no card are skipped: three sprites of which one has no card
    // give a table of two records, in the sprites' order.
    for (VNCard* sprite : sprites)
        if (sprite && sprite->getCard()) cards.pushBack(sprite->getCard());
    return getSuggestedCard(type, round, cards);
}

CardProperties* PlayerAssistanceAI::getSuggestedCard(RoundType type, int round, const CardList& cards) {
    roundType = type;
    roundNumber = round;
    tableCards = cards;
    // Has to follow the round type, because the rating rules read it: a suit with an ultimate cut
    // recorded can still be Super when following, but not when leading.
    updateSuitKind();
    if (type == RoundTypeLead) return get_CP_Mode_Advance_Round_New();
    return get_CP_Mode_Advance_Round_OnGoing();
}

void PlayerAssistanceAI::mirror(const VNPlayer& seat) {
    if (&seat == this) return;
    syncCards(seat.hand);
    const CardFacts& facts = seat.getFacts();
    setCurrentMemory(facts.facts());
    setRoundCounts(facts.foldedRounds(CardSuitSpade), facts.foldedRounds(CardSuitHeart),
                   facts.foldedRounds(CardSuitClub), facts.foldedRounds(CardSuitDiamond));
    // A seat without a manager leaves the one adopted earlier in place.
    if (seat.getGameManager()) setGameManager(seat.getGameManager());
}

CardProperties* PlayerAssistanceAI::suggestFor(const VNPlayer& seat) {
    mirror(seat);
    // The neighbours as the seat's turn starts: the problem report names
    // these until the next suggestion, whoever goes out meanwhile.
    setLeftRightPlayer(seat.leftPlayer, seat.rightPlayer);
    return getSuggestedCard(seat.roundType, seat.roundNumber, seat.tableCards);
}

void PlayerAssistanceAI::setLeftRightPlayer(VNPlayer* left, VNPlayer* right) {
    leftPlayer = left;
    rightPlayer = right;
    // The left neighbour is asked first and the first manager found wins; if neither has one, the
    // current manager stays.
    for (VNPlayer* seat : {left, right}) {
        if (seat && seat->getGameManager()) {
            setGameManager(seat->getGameManager());
            break;
        }
    }
}

void PlayerAssistanceAI::setRoundCounts(int spades, int hearts, int clubs, int diamonds) {
    CardFacts& facts = getFacts();
    facts.setFoldedRounds(CardSuitSpade, spades);
    facts.setFoldedRounds(CardSuitHeart, hearts);
    facts.setFoldedRounds(CardSuitClub, clubs);
    facts.setFoldedRounds(CardSuitDiamond, diamonds);
}

void PlayerAssistanceAI::setCurrentMemory(const FactList& incoming) {
    // The copy holds the new facts before the old ones are let go: the lists
    // share fact objects after the first hand-over.
    getFacts().replaceAll(incoming);
}

void PlayerAssistanceAI::addCardPropertie(CardProperties* card) {
    if (!card) {
        engine::log("PlayerAssistanceAI: no card to add");
        return;
    }
    hand.pushBack(card);
}

void PlayerAssistanceAI::eraseCardPropertie(const CardProperties* card) {
    if (!card) return;
    for (CardProperties* own : hand) {
        // Compares the card's face, not the pointer, so the caller may pass another record of the
        // same card. Returning right after the erase matters, since the loop must not go on over a
        // changed list.
        if (own->isSameCard(*card)) {
            hand.eraseObject(own);
            return;
        }
    }
}

void PlayerAssistanceAI::syncCards(const CardList& cards) {
    // Copied before the old hand is let go (the lists share cards).
    hand = cards;
}

int PlayerAssistanceAI::gamePointForKind(int kind) {
    static const int values[] = {10, 25, 35, 50, 200, 400};
    // The suit kind is the index: Supreme (0) gives 10, Dead (5) gives 400. An unrated suit (6)
    // lies outside the table and gives 0.
    return kind >= 0 && kind <= 5 ? values[kind] : 0;
}

int PlayerAssistanceAI::getGamePoint() const {
    int points = 0;
    // Suits rated Supreme, Good and Dead with the fourth unrated give 10 + 35 + 400 + 0 = 445.
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit) points += gamePointForKind(getSuitTypeKind(suit));
    return points;
}
