#pragma once

#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "platform/engine/Vector.h"
#include "table/RoundResultDetail.h"

class GameScene;
class VNGameManager;
class VNPlayer;

// What happens at a table, as lines of text for a host to print (the
// desktop program, a Java host), read from the controller and its
// round-result banners between frames: every card played, each round's
// result as its banner plays (a fold-away, a cut and who takes the pile, a
// borrowed hand shown), and each seat going out. The lines hold no timings,
// so a seeded game always reads the same.
class TableWatch {
public:
    TableWatch() = default;
    ~TableWatch() { attach(nullptr); }
    TableWatch(const TableWatch&) = delete;
    TableWatch& operator=(const TableWatch&) = delete;

    // Starts watching a table screen (null stops); what is already there
    // counts as seen. The screen is kept alive while watched, so the last
    // moves can still be read after it has been replaced.
    void attach(GameScene* table);
    GameScene* table() const { return table_; }
    // The lines since the last poll; poll once a frame or more often.
    std::vector<std::string> poll();
    VNGameManager* manager() const;
    // Cards played since attach.
    int cardsPlayed() const { return played_; }

    // The lines a player at the table gets besides the game's: the local
    // seat's turn counted down once a second of game time ("your turn: 9 s
    // left"), a turn whose time ran out (the assistant played for the
    // player), and at the end every seat's place and the loser.
    void setPlayerLines(bool on) { playerLines_ = on; }
    // "game over: ...", once the game has ended ("" until then).
    const std::string& outcome() const { return outcome_; }
    // "Result: ranks seat 0=P ...; loser: seat K (...); N cards played",
    // once the game has ended ("" until then): the seat left holding cards
    // takes the last place.
    std::string resultLine() const;
    // The seat left holding cards (or ranked last) in an ended game; -1 if none.
    static int loserOf(const VNGameManager& manager);
    // The last finished round: what happened, who leads the next ("" before
    // the first).
    const std::string& lastRound() const { return lastRound_; }

    // "seat 2 (Ana)".
    static std::string seatName(const VNPlayer* seat, int index);

private:
    std::string seat(int index) const;
    std::string describe(const RoundResultDetail& detail) const;
    std::string summarize(const RoundResultDetail& detail) const;
    // The local seat's clock as seen at this poll: its countdown.
    void watchClock(double now, std::vector<std::string>& lines);
    std::string describeOutcome() const;

    GameScene* table_ = nullptr;  // retained while watched
    CardList seen_;                              // the table's cards as last read
    engine::Vector<RoundResultDetail*> banner_;  // the banner last read (0 or 1)
    std::vector<bool> out_;
    int played_ = 0;
    std::string lastRound_;
    bool playerLines_ = false;
    std::string outcome_;
    int shownSeconds_ = -1;    // the countdown's last line, -1 out of the turn
    double clockLeft_ = -1.0;  // the local turn's time left at the last poll
    double clockSeenAt_ = 0.0;
};
