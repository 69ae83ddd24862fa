#pragma once

#include <string>
#include <vector>

namespace desktop {

class CommandContext;

// What a command did: nothing to the game (a question, a refusal, a typo:
// under --fast no game time passes), something the game reacts to (the
// clock then runs on), or the end of the session.
enum class Outcome { Idle, Acted, Quit };

// One command of `donkey play`'s command line. To add one, write its
// handler (it reads the screen through its context, acts with its finger
// and prints what it did) and add a row to the table in ConsoleCommands.cpp.
struct ConsoleCommand {
    const char* name;
    const char* alias;  // another name, or null
    const char* usage;  // "tap N|TITLE"
    const char* help;   // one line for `help`
    Outcome (*run)(CommandContext& console, const std::string& args);
};

// Every command, in the order `help` lists them.
const std::vector<ConsoleCommand>& consoleCommands();
const ConsoleCommand* findConsoleCommand(const std::string& name);
// The help text: each command's usage and line, and how to read the screen.
std::string consoleHelp();
// The line printed as a session starts.
std::string consoleIntro();

}  // namespace desktop
