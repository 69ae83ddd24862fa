#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

class CardProperties;
class GameScene;

namespace engine {
class Node;
}

namespace desktop {

// The table as the player sees it, read from the running table screen: the
// local hand with a key for each card (a-z, then A-Z) and the place a finger
// touches to pick it, the cards on the table, each seat's name and card
// count, whose turn it is with its clock, and the seat icons to tap. While
// the cards are dealt it shows only the seats: no hand is whole yet. An
// online table names no level and never reads paused (the server's clock
// runs on), and tells its voice message's countdown for what it is.
class TableView {
public:
    struct HandCard {
        std::string key;
        std::string text;
        bool enabled = true;  // a card that may not follow is greyed out
        bool pointedAt = false;  // the tutorial's hand points at it
        engine::Vec2 point;
    };
    struct Seat {
        int index = 0;
        std::string name;
        int cards = 0;
        int place = -1;  // set once the seat is out of cards
        bool turn = false;
        int secondsLeft = 0;
        bool hasIcon = false;
        engine::Vec2 icon;
    };

    // The running table screen under `root`, or null.
    static GameScene* tableOf(engine::Node* root);
    // Key i of the hand: a-z, then A-Z; empty past 52.
    static std::string keyFor(std::size_t index);

    // False (and empty) when `root` holds no table.
    bool read(engine::Node* root);
    bool isTable() const { return table_ != nullptr; }
    // The table's lines; with `clock` the turn clock's seconds too.
    std::string render(bool clock) const;
    // What the player can act on: the hand and its keys, and whether it is
    // the player's turn (the other seats' moves are told as lines).
    std::string actionable() const;
    // The cards are being dealt: nothing to read until they are.
    bool dealing() const { return dealing_; }
    // The online table's voice countdown, told by the table's own lines.
    static bool isVoiceCountdown(const engine::Node* node, engine::Node* root);
    // The last finished round as the table's watch told it ("" for none).
    void setLastRound(const std::string& line) { lastRound_ = line; }

    const std::vector<HandCard>& hand() const { return hand_; }
    const std::vector<Seat>& seats() const { return seats_; }
    const HandCard* findCard(const std::string& key) const;
    const Seat* findSeat(int index) const;
    bool myTurn() const { return myTurn_; }
    // Where a dragged card is dropped to play it.
    const engine::Vec2& dropPoint() const { return dropPoint_; }

private:
    GameScene* table_ = nullptr;
    std::string header_;
    std::vector<HandCard> hand_;
    std::vector<Seat> seats_;
    std::vector<std::string> tableCards_;
    std::string lastRound_;
    bool myTurn_ = false;
    // The tutorial's message while its bubble is up: a new one is printed.
    std::string tutorialText_;
    bool paused_ = false;
    bool dealing_ = false;
    std::string voice_;  // the voice message's line ("" off an online table)
    engine::Vec2 dropPoint_;
};

}  // namespace desktop
