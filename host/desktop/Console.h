#pragma once

#include <cstdio>
#include <string>

#include "host/desktop/TerminalView.h"

namespace desktop {

// `donkey play`: the launched application in the frame loop, its running
// screen shown in the terminal whenever it changes, and a command line that
// acts as the player's finger (taps at a button's place, the back key).
// Real time at 60 frames a second, or with `fast` the clock fast-forwards
// through each pause between commands.
class Console {
public:
    Console(std::FILE* in, std::FILE* out, bool fast) : in_(in), out_(out), fast_(fast) {}

    // Runs until `quit`, the end of input or the director ends; the exit code.
    int run();

private:
    // One command line; false to stop.
    bool execute(const std::string& line);
    void pass(double seconds);
    void refresh(bool force);
    bool readLine(std::string& line, double timeoutSeconds);

    std::FILE* in_;
    std::FILE* out_;
    bool fast_;
    bool interactive_ = false;
    bool eof_ = false;
    std::string pending_;
    std::string shown_;
    TerminalView view_;
};

}  // namespace desktop
