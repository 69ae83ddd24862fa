#pragma once

#include <cstdio>
#include <string>

#include "host/desktop/Finger.h"
#include "host/desktop/TableView.h"
#include "host/desktop/TableWatch.h"
#include "host/desktop/TerminalView.h"

namespace desktop {

// `donkey play`: the launched application in the frame loop, its running
// screen shown in the terminal whenever it changes (at the table: the hand
// with its keys, the table's cards, the seats and whose turn it is, and each
// move and round result as it plays), and a command line that acts as the
// player's finger (taps at a button's place, cards dragged or double-tapped
// from their place in the hand, the back key). Real time at 60 frames a
// second, or with `fast` the clock fast-forwards through each pause between
// commands.
class Console {
public:
    // With `level` 0, 2 or 3 the main menu's button of that level is tapped
    // once the menu shows; -1 leaves the menu to the player.
    Console(std::FILE* in, std::FILE* out, bool fast, int level = -1)
        : in_(in), out_(out), fast_(fast), level_(level), finger_([this] { frame(); }) {}

    // Runs until `quit`, the end of input or the director ends; the exit code.
    int run();

private:
    // One command line; false to stop.
    bool execute(const std::string& line);
    bool playCard(const std::string& key, bool doubleTap);
    void moveCard(const std::string& rest);
    void borrow(const std::string& rest);
    void openLevel();
    // One frame, then what happened at the table.
    void frame();
    void watchTable();
    void pass(double seconds);
    void refresh(bool force);
    bool readLine(std::string& line, double timeoutSeconds);

    std::FILE* in_;
    std::FILE* out_;
    bool fast_;
    int level_;
    bool interactive_ = false;
    bool eof_ = false;
    std::string pending_;
    std::string shown_;
    TerminalView view_;
    TableView table_;
    TableWatch watch_;
    Finger finger_;
};

}  // namespace desktop
