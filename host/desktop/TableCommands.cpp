/*
 * Turns typed table commands into finger gestures on the running table screen. The commands look
 * up cards and seats in the console's TableView snapshot, print a line when a lookup or the turn
 * rules the gesture out, and otherwise print what they do and pass screen points to
 * console.finger(). No card is moved here directly: the table's own touch handling decides what a
 * gesture does. Outcome::Acted means a gesture was made, and for playing a card also that the card
 * left the hand.
 */
#include "host/desktop/TableCommands.h"

#include <cstdio>

#include "host/desktop/CommandWords.h"
#include "host/desktop/CommandContext.h"
#include "host/desktop/Finger.h"
#include "host/desktop/TableView.h"
#include "host/desktop/TerminalView.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/VNGameManager.h"

namespace desktop {
namespace commands {

namespace {

// Asks the live screen and not the snapshot, so that the hand can be counted again after a
// gesture. Null means either that another screen is running or that the table has no main player.
Player* localSeat(CommandContext& console) {
    GameScene* table = TableView::tableOf(console.running());
    return table ? table->getMainPlayer() : nullptr;
}

// Shared by play and doubleTap, which differ only in the gesture and the usage word. Success is
// measured by the sprite count: 13 before and 12 after is Acted, while 13 after is Idle with a
// reason.
Outcome playCard(CommandContext& console, const std::string& key, bool doubleTap) {
    Player* me = localSeat(console);
    if (me == nullptr) {
        std::fputs("there is no table on this screen\n", console.out());
        return Outcome::Idle;
    }
    if (key.empty()) {
        std::fprintf(console.out(), "usage: %s KEY (a card of your hand)\n", doubleTap ? "double" : "play");
        return Outcome::Idle;
    }
    const TableView& table = console.table();
    const TableView::HandCard* card = table.findCard(key);
    if (card == nullptr) {
        std::fprintf(console.out(), "no card '%s' in your hand\n", key.c_str());
        return Outcome::Idle;
    }
    // Copied because findCard points into the view's hand list, which a read() empties, and the
    // text and the enabled mark are still needed after the gesture.
    const TableView::HandCard chosen = *card;
    // Taken before the gesture, so that a refusal speaks of the turn as it was when the card was
    // tried.
    const bool myTurn = table.myTurn();
    const std::size_t before = me->handSprites.size();
    if (doubleTap) {
        std::fprintf(console.out(), "double-tap %s\n", chosen.text.c_str());
        console.finger().doubleTap(chosen.point);
    } else {
        std::fprintf(console.out(), "drag %s onto the table\n", chosen.text.c_str());
        console.finger().drag(chosen.point, table.dropPoint());
    }
    // Counted straight after the gesture: a card passes as played only if it has left handSprites
    // by the time the finger call returns.
    if (me->handSprites.size() < before) return Outcome::Acted;
    // The turn is tested first, so a greyed-out card tried out of turn is explained by the turn
    // and not by the suit.
    std::fprintf(console.out(), "%s was not played: %s\n", chosen.text.c_str(),
                 !myTurn           ? "it is not your turn"
                 : !chosen.enabled ? "it does not follow the led suit"
                                   : "the table did not take it");
    return Outcome::Idle;
}

}  // namespace

Outcome play(CommandContext& console, const std::string& args) { return playCard(console, args, false); }

Outcome doubleTap(CommandContext& console, const std::string& args) { return playCard(console, args, true); }

// Wants exactly two keys: anything left in `rest` after them refuses the command. Acted here says
// only that the drag was made; the new order of the hand is not checked.
Outcome move(CommandContext& console, const std::string& args) {
    std::string afterKey, rest;
    const std::string key = words::first(args, &afterKey);
    const std::string to = words::first(afterKey, &rest);
    const TableView& table = console.table();
    const TableView::HandCard* card = table.findCard(key);
    const TableView::HandCard* target = table.findCard(to);
    if (!table.isTable() || card == nullptr || target == nullptr || !rest.empty()) {
        std::fprintf(console.out(), "move takes two keys of cards in your hand, not '%s'\n", args.c_str());
        return Outcome::Idle;
    }
    if (table.myTurn()) {
        // The hand takes a dragged card as the card to play in the turn.
        std::fputs("the hand is reordered only while it is not your turn: now play KEY or double KEY\n",
                   console.out());
        return Outcome::Idle;
    }
    std::fprintf(console.out(), "drag %s onto %s in the hand\n", card->text.c_str(), target->text.c_str());
    // Both points are copied before the drag, as `card` and `target` point into the view's hand
    // list.
    const engine::Vec2 from = card->point, onto = target->point;
    console.finger().drag(from, onto);
    return Outcome::Acted;
}

Outcome borrow(CommandContext& console, const std::string& args) {
    long seat = -1;
    const TableView& table = console.table();
    // Text that is no whole number from 0 to 99 and a number no seat has both end as null, so one
    // message answers both.
    const TableView::Seat* s = words::wholeNumber(args, 0, 99, seat) ? table.findSeat(static_cast<int>(seat)) : nullptr;
    if (s == nullptr || !s->hasIcon) {
        std::fprintf(console.out(), "borrow takes the number of a seat at the table, not '%s'\n", args.c_str());
        return Outcome::Idle;
    }
    GameScene* scene = TableView::tableOf(console.running());
    VNGameManager* manager = scene ? scene->getGameManager() : nullptr;
    if (manager == nullptr) return Outcome::Idle;
    // The manager gives a reason text when borrowing is refused and null when it is allowed.
    // Asking before the tap lets the player read why.
    if (const char* why = manager->localBorrowRefusal(manager->getSeat(s->index))) {
        std::fprintf(console.out(), "you cannot ask seat %d for its cards: %s\n", s->index, why);
        return Outcome::Idle;
    }
    std::fprintf(console.out(), "tap the icon of seat %d\n", s->index);
    const engine::Vec2 icon = s->icon;
    console.finger().tap(icon);
    return Outcome::Acted;
}

}  // namespace commands
}  // namespace desktop
