/*
 * Reads the live table screen into plain values and prints them as text. read() comes first: it
 * empties the last snapshot, then takes seats, table cards, the local hand and the points to touch
 * from the scene and its manager. render(), actionable(), findCard() and findSeat() work on that
 * snapshot alone, and the pointers the two finders return hold only until the next read(). The
 * last round's line is set from outside and outlives a read().
 */
#include "host/desktop/TableView.h"

#include <algorithm>
#include <cmath>

#include "core/CardProperties.h"
#include "table/CardText.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "table/GameScene.h"
#include "table/GameTypes.h"
#include "table/Player.h"
#include "table/VNCard.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"
#include "table/TutorialLayer.h"
#include "table/VNTutorialManager.h"

namespace desktop {

namespace {

// A horizontal stretch in world coordinates, from the left edge to the right one.
struct Span {
    float from;
    float to;
};

// The parts of `span` that no span in `covers` hides, widest first.
float widestVisibleMiddle(Span span, std::vector<Span> covers) {
    // Sorted by left edge, one pass is enough: `at` is how far the span is dealt with, and a gap
    // shows wherever the next cover starts beyond it. Take a span 0 to 100 with covers 30 to 130
    // and 60 to 160: the gap 0 to 30 is considered, `at` moves past 100, no gap is left at the
    // end, and the result is 15.
    std::sort(covers.begin(), covers.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    float bestWidth = -1.f;
    float best = span.from;
    float at = span.from;
    auto consider = [&](float from, float to) {
        // Strictly wider, so the leftmost of equally wide gaps wins.
        if (to - from > bestWidth) {
            bestWidth = to - from;
            best = (from + to) / 2.f;
        }
    };
    for (const Span& c : covers) {
        // Skips a cover that ends inside the part already dealt with, or that starts beyond the
        // span's right edge.
        if (c.to <= at || c.from >= span.to) continue;
        if (c.from > at) consider(at, c.from);
        at = std::max(at, c.to);
    }
    if (at < span.to) consider(at, span.to);
    // NaN says that nothing of the span shows; any ordinary number could be mistaken for a real
    // position. The caller has to test for it with isnan.
    return bestWidth > 0.f ? best : std::nanf("");
}

// Only the sprite's own horizontal scale counts: a card 80 wide at scale 0.5 whose origin lies at
// x 200 spans 200 to 240.
Span spanOf(VNCard* sprite) {
    // The seat hit-tests a card by its untransformed box from its world origin.
    const engine::Vec2 origin = sprite->convertToWorldSpace(engine::Vec2(0, 0));
    return {origin.x, origin.x + sprite->getContentSize().width * sprite->getScaleX()};
}

}  // namespace

// Looks at `root` itself and not at its children. A null root or another kind of screen gives
// null.
GameScene* TableView::tableOf(engine::Node* root) { return dynamic_cast<GameScene*>(root); }

// Index 0 is a, 25 is z, 26 is A and 51 is Z. From 52 on the key is empty, which read() takes as
// the sign to stop.
std::string TableView::keyFor(std::size_t index) {
    if (index < 26) return std::string(1, static_cast<char>('a' + index));
    if (index < 52) return std::string(1, static_cast<char>('A' + (index - 26)));
    return std::string();
}

// Returns true for a table without a main player as well: its seats and table cards are filled,
// while the hand stays empty and myTurn_ stays false.
bool TableView::read(engine::Node* root) {
    table_ = tableOf(root);
    hand_.clear();
    seats_.clear();
    tableCards_.clear();
    myTurn_ = false;
    tutorialText_.clear();
    paused_ = false;
    dealing_ = false;
    voice_.clear();
    VNGameManager* manager = table_ ? table_->getGameManager() : nullptr;
    if (manager == nullptr) {
        // A table screen that has no manager counts as no table, so isTable(), render() and
        // actionable() all agree with the false returned here.
        table_ = nullptr;
        return false;
    }
    const bool online = isOnlineMode(table_->getGameMode());
    // The level is the computer players'; an online table has people.
    header_ = online ? "online game" : "level " + std::to_string(static_cast<int>(table_->getLevel()));
    if (table_->getTutorialManager() != nullptr) header_ += ", tutorial";
    // A round's banner holds an online table's clocks too, but the game
    // does not pause: the server's turn runs on.
    paused_ = !online && manager->isPaused();
    dealing_ = manager->dealing;
    if (const engine::ui::Text* countdown = table_->getVoiceCountdown()) {
        voice_ = table_->isRecordingVoice()
                     ? "recording a voice message: " + countdown->getString() + " s left (let go to send it)"
                     : "voice message: hold HOLD TO TALK, up to " + std::to_string(GameScene::kVoiceSeconds) + " s";
    }

    for (VNPlayer* seat : manager->seats) {
        Seat s;
        s.index = seat->getSeatIndex();
        // Only seat 0 gets a substitute for a missing name; for other seats the name stays empty
        // and render() prints the number alone.
        s.name = !seat->name.empty() ? seat->name : s.index == 0 ? "(you)" : "";
        s.cards = seat->getShownCardCount();
        // An unfinished seat keeps -1, and render() prints a place only when it is above 0.
        if (seat->isFinished()) s.place = seat->rank;
        // A seat's turn stays marked active while its card flies; the turn
        // is the controller's current seat's.
        s.turn = seat->isTurnActive() && s.index == manager->currentSeat;
        // The local seat's turn ends as its card leaves the hand.
        if (seat == table_->getMainPlayer()) s.turn = s.turn && table_->getMainPlayer()->mayPlace();
        // Rounded up and never below zero: 4.2 reads as 5, 0.3 as 1 and -0.1 as 0, so a 0 appears
        // only once the time has run out.
        s.secondsLeft = static_cast<int>(std::ceil(std::max(0.f, seat->remainingTurnTime)));
        // The tap point is the panel's middle in world coordinates. A seat whose panel is absent
        // or hidden keeps hasIcon false, and the borrow command turns it down.
        if (engine::Node* icon = seat->findDescendantByName("touchPanel")) {
            if (icon->isVisible()) {
                const engine::Size size = icon->getContentSize();
                s.hasIcon = true;
                s.icon = icon->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
            }
        }
        seats_.push_back(s);
    }
    for (CardProperties* card : manager->tableCards) {
        const VNPlayer* owner = manager->getSeat(card->ownerId);
        // Named by the owner's name if there is one, else by number: owner 0 becomes "you", owner
        // 2 becomes "seat 2".
        const std::string by = owner && !owner->name.empty() ? owner->name
                               : card->ownerId == 0           ? "you"
                                                              : "seat " + std::to_string(card->ownerId);
        tableCards_.push_back(cardText(*card) + " (" + by + ")");
    }

    Player* me = table_->getMainPlayer();
    if (me == nullptr) return true;
    // The tutorial's hand points at the card it suggests.
    TutorialLayer* tutorial = table_->getTutorialLayer();
    if (tutorial != nullptr && tutorial->isVisibleInTree() && tutorial->getLabel() != nullptr)
        tutorialText_ = tutorial->getLabel()->getString();
    engine::Node* hand = tutorial ? tutorial->getDragHand() : nullptr;
    // Stays null unless the tutorial's hand is visible, so no card is marked while the hand is
    // hidden.
    const VNCard* pointed = hand && hand->isVisibleInTree() ? me->getSuggestedSprite() : nullptr;
    myTurn_ = me->mayPlace();
    // Without a drop zone the point from an earlier read stays in place.
    if (engine::Node* drop = me->getDropZone()) {
        const engine::Size size = drop->getContentSize();
        dropPoint_ = drop->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    // Keys follow the row from left to right, as the player sees it: by
    // the cards' places in the row, which a card sliding back into its
    // place already holds.
    std::vector<VNCard*> row;
    // Hidden sprites and sprites without a card are left out, so the keys run on without gaps over
    // the cards that can be named.
    for (VNCard* sprite : me->handSprites)
        if (sprite->isVisible() && sprite->getCard()) row.push_back(sprite);
    // The second sort decides the order. This first one matters only among cards with the same
    // positionId, since a stable sort leaves equal ones in the order it found them.
    std::stable_sort(row.begin(), row.end(), VNCard::sortByPositionX);
    std::stable_sort(row.begin(), row.end(), [](const VNCard* a, const VNCard* b) { return a->positionId < b->positionId; });
    const auto& sprites = me->handSprites;
    for (VNCard* sprite : row) {
        HandCard c;
        // The hand's size so far is the index of the next key. A 53rd card would get an empty key,
        // and the loop ends there.
        c.key = keyFor(hand_.size());
        if (c.key.empty()) break;
        c.text = cardText(*sprite->getCard());
        c.enabled = sprite->touchEnabled;
        c.pointedAt = sprite == pointed;
        // A touch takes the card drawn on top under the finger: aim where
        // no card drawn over this one covers it.
        std::vector<Span> covers;
        // Goes through the whole hand and not only `row`: a visible sprite without a card gets no
        // key, yet it can still lie over one that has.
        for (VNCard* other : sprites)
            if (other != sprite && other->isVisible() && Player::isDrawnOver(other, sprite))
                covers.push_back(spanOf(other));
        const Span span = spanOf(sprite);
        const float x = widestVisibleMiddle(span, covers);
        const engine::Vec2 origin = sprite->convertToWorldSpace(engine::Vec2(0, 0));
        // A card hidden across its whole width is aimed at its plain middle. The height is always
        // half the scaled box.
        c.point = engine::Vec2(std::isnan(x) ? (span.from + span.to) / 2.f : x,
                               origin.y + sprite->getContentSize().height * sprite->getScaleY() / 2.f);
        hand_.push_back(c);
    }
    return true;
}

// `clock` governs the turn's seconds only; the voice line keeps its own countdown either way.
std::string TableView::render(bool clock) const {
    if (table_ == nullptr) return std::string();
    // Dealing is named before paused when both hold.
    std::string out = "-- table (" + header_ + ")" + (dealing_ ? " dealing" : paused_ ? " paused" : "") + " --\n";
    if (dealing_) {
        // Hands and counters fill as the cards land: no count is a hand yet.
        for (const Seat& s : seats_)
            out += "  seat " + std::to_string(s.index) + (s.name.empty() ? "" : " " + s.name) + "\n";
        out += "  the cards are being dealt\n";
        if (!voice_.empty()) out += "  " + voice_ + "\n";
        return out;
    }
    for (const Seat& s : seats_) {
        out += "  seat " + std::to_string(s.index) + (s.name.empty() ? "" : " " + s.name) + ": " + std::to_string(s.cards) +
               (s.cards == 1 ? " card" : " cards");
        if (s.place > 0) out += ", out in place " + std::to_string(s.place);
        if (s.turn) {
            out += "  <- to play";
            if (clock) out += ", " + std::to_string(s.secondsLeft) + " s left";
        }
        out += "\n";
    }
    out += "  on the table:";
    if (tableCards_.empty()) out += " nothing";
    for (std::size_t i = 0; i < tableCards_.size(); ++i) out += (i ? ", " : " ") + tableCards_[i];
    out += "\n  your hand:";
    if (hand_.empty()) out += " no cards";
    // Remembers whether a card carried the (*) mark, so that the mark is explained below only when
    // it was printed.
    bool pointed = false;
    for (const HandCard& c : hand_) {
        out += " " + c.key + "=" + c.text + (c.enabled ? "" : "(x)") + (c.pointedAt ? "(*)" : "");
        pointed = pointed || c.pointedAt;
    }
    out += "\n";
    if (!lastRound_.empty()) out += "  last round: " + lastRound_ + "\n";
    if (myTurn_) out += "  your turn: play KEY (drag) or double KEY (double tap); (x) cannot follow\n";
    if (pointed) out += "  (*) the tutorial points at this card\n";
    if (!voice_.empty()) out += "  " + voice_ + "\n";
    return out;
}

// The null test on `node` matters: a table with no countdown returns null, and a null node would
// otherwise match it.
bool TableView::isVoiceCountdown(const engine::Node* node, engine::Node* root) {
    const GameScene* table = tableOf(root);
    return table != nullptr && node != nullptr && node == table->getVoiceCountdown();
}

// Holds the turn, the card texts with their marks and the tutorial's message, but no keys, seat
// counts or seconds. A ticking clock alone therefore leaves the string unchanged.
std::string TableView::actionable() const {
    if (table_ == nullptr) return std::string();
    std::string out = myTurn_ ? "|your turn:" : "|table:";
    for (const HandCard& c : hand_) out += " " + c.text + (c.enabled ? "" : "x") + (c.pointedAt ? "*" : "");
    if (!tutorialText_.empty()) out += "|tutorial: " + tutorialText_;
    return out;
}

// The match is exact and case counts: "a" is the first card, "A" the 27th. An empty key finds
// nothing, as read() stores none.
const TableView::HandCard* TableView::findCard(const std::string& key) const {
    for (const HandCard& c : hand_)
        if (c.key == key) return &c;
    return nullptr;
}

// Matches the seat's own index and not its position in the list.
const TableView::Seat* TableView::findSeat(int index) const {
    for (const Seat& s : seats_)
        if (s.index == index) return &s;
    return nullptr;
}

}  // namespace desktop
