/*
 * Carries out the console commands that concern the session itself. Each handler gets the text
 * after the command's name and returns an outcome; the one for quitting does nothing else, leaving
 * the ending to whoever receives that outcome.
 */
#include "host/desktop/SessionCommands.h"

#include <cstdio>

#include "host/desktop/CommandWords.h"
#include "host/desktop/CommandContext.h"
#include "host/desktop/Finger.h"
#include "host/desktop/TableView.h"
#include "host/desktop/TerminalView.h"

namespace desktop {
namespace commands {

Outcome wait(CommandContext& console, const std::string& args) {
    double seconds = 0;
    // Text that is not accepted as seconds passes no time: the player gets the message and the
    // session goes on.
    if (!words::seconds(args, 3600, seconds)) {
        std::fprintf(console.out(), "wait takes seconds (0 to 3600), not '%s'\n", args.c_str());
        return Outcome::Idle;
    }
    // The wait is the time that passes: nothing more runs on after it.
    console.pass(seconds);
    return Outcome::Idle;
}

Outcome show(CommandContext& console, const std::string&) {
    console.show();
    return Outcome::Idle;
}

Outcome help(CommandContext& console, const std::string&) {
    std::fputs(consoleHelp().c_str(), console.out());
    return Outcome::Idle;
}

Outcome quit(CommandContext&, const std::string&) { return Outcome::Quit; }

}  // namespace commands
}  // namespace desktop
