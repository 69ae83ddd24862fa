#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/TableWatch.h"

// A whole bot game on the real table screen with no input, as a host shows
// it (`donkey play --autoplay`, the Java host's main program): the table
// opens straight at a level, as the menu's level button would open it, with
// the seed laid down just before its deal (and given to the computer seats'
// names); the local seat's turns time out
// and its assistant plays them. The host runs the frames and prints the
// lines; they hold no timings, so one seed always prints the same game.
class AutoplayGame {
public:
    static constexpr int kSeats = 4;
    // Game time after which a game that has not ended counts as unfinished.
    static constexpr double kLimitSeconds = 7200.0;

    // Said first by a host that runs the game at the phone's pace.
    static const char* paceNotice();
    // The levels a bot game is played at (0, 2 and 3).
    static bool isLevel(int level);

    // Opens the table in place of the running screen; false (logged) for a
    // level that is none or a table that could not be set up.
    bool open(int level, std::uint32_t seed);
    // "bot game, level 3, seed 7, 4 seats: seat 0 (you), seat 1 (Hugo), ..."
    const std::string& header() const { return header_; }
    // The lines since the last poll (TableWatch); poll once a frame.
    std::vector<std::string> poll() { return watch_.poll(); }
    // The table being watched, and the cards played on it.
    const TableWatch& watch() const { return watch_; }
    // The game has ended, or has run past its limit.
    bool isDone() const;
    bool isOver() const;
    // The last line: the places and the loser, or that it did not end.
    std::string resultLine() const;
    // Stops watching (the table stays while it runs).
    void close() { watch_.attach(nullptr); }

private:
    TableWatch watch_;
    std::string header_;
    double start_ = 0.0;
};
