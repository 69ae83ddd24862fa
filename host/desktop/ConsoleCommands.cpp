/*
 * Keeps the table of commands a player can type and derives the name lookup, the help text and the
 * opening line from it. Since all three walk the same table, one new row is enough for a command
 * to be found, explained and announced. Each row points to a handler in the commands namespace;
 * nothing here runs it, the lookup only hands back the row that holds it.
 */
#include "host/desktop/ConsoleCommands.h"

#include "host/desktop/PictureCommands.h"
#include "host/desktop/RouteCommands.h"
#include "host/desktop/ScreenCommands.h"
#include "host/desktop/SessionCommands.h"
#include "host/desktop/TableCommands.h"

namespace desktop {

const std::vector<ConsoleCommand>& consoleCommands() {
    // Built on the first call and never changed after, so the row pointers findConsoleCommand
    // hands out stay valid while the program runs. The values follow ConsoleCommand's field order:
    // name, alias, usage, help, handler.
    static const std::vector<ConsoleCommand> table = {
        {"tap", nullptr, "tap N|TITLE", "touch a control: a button, a check box, a switch, a text field, a list row, a card",
         commands::tap},
        {"hold", nullptr, "hold N [SECONDS]", "touch a control and keep the finger down (a long press; 1.2 s unless told)",
         commands::hold},
        {"type", nullptr, "type N TEXT", "open the keyboard on text field N (a tap) and type TEXT into it", commands::type},
        {"clear", nullptr, "clear N", "open the keyboard on text field N and delete all its text", commands::clear},
        {"done", nullptr, "done", "close the keyboard (the field's screen takes what was typed)", commands::done},
        {"scroll", nullptr, "scroll N up|down|left|right|top|bottom", "drag list N by most of its height or width, or to an end",
         commands::scroll},
        {"slide", nullptr, "slide N PERCENT", "touch slider N where it reads PERCENT (0 to 100; an upright one from its top)", commands::slide},
        {"drag", nullptr, "drag N M|past M|X,Y", "drag control N onto control M, just beyond it, or to the point X,Y",
         commands::drag},
        {"back", nullptr, "back", "press the back key", commands::back},
        {"scene", nullptr, "scene TYPE", "open a scene type as the game data does (1 main menu, 2 room size, 7 chat inbox)",
         commands::scene},
        {"play", nullptr, "play KEY", "at the table: drag the card KEY of your hand onto the table", commands::play},
        {"double", nullptr, "double KEY", "at the table: double-tap the card KEY", commands::doubleTap},
        {"move", nullptr, "move KEY TO", "at the table: drag card KEY onto card TO in your hand (not in your turn)",
         commands::move},
        {"borrow", nullptr, "borrow SEAT", "at the table: tap a neighbour's icon to ask for all its cards", commands::borrow},
        {"wait", nullptr, "wait SECONDS", "let SECONDS of game time pass (0 to 3600)", commands::wait},
        {"show", nullptr, "show", "print the screen now", commands::show},
        {"snap", nullptr, "snap FILE", "save the screen as a phone shows it, as a PNG picture", commands::snap},
        {"help", nullptr, "help", "this list", commands::help},
        {"quit", "exit", "quit", "end the session (so does the end of input)", commands::quit},
    };
    return table;
}

// Compares whole words, case included: "exit" finds the quit row through its alias, while "Quit",
// "qui" and an empty string give null.
const ConsoleCommand* findConsoleCommand(const std::string& name) {
    // The null test must come before the alias comparison, because comparing a std::string with a
    // null char pointer is undefined.
    for (const ConsoleCommand& c : consoleCommands())
        if (name == c.name || (c.alias != nullptr && name == c.alias)) return &c;
    return nullptr;
}

std::string consoleHelp() {
    std::string out = "commands:\n";
    std::size_t width = 0;
    // A first pass for the longest usage, so that the second can line up the help column. The
    // scroll row sets it at 38 characters; "quit" with 4 is then followed by 38 - 4 + 2 = 36
    // spaces. The subtraction cannot wrap below zero because both passes read the same rows.
    for (const ConsoleCommand& c : consoleCommands()) width = std::max(width, std::string(c.usage).size());
    for (const ConsoleCommand& c : consoleCommands()) {
        const std::string usage = c.usage;
        out += "  " + usage + std::string(width - usage.size() + 2, ' ') + c.help + "\n";
    }
    out +=
        "the screen: [N] is a control's number (it stays while the screen lives), TITLE what it says;\n"
        "  [x] / [ ] a ticked / unticked check box; \"...\" a text field's text, (...) its hint while empty;\n"
        "  a list shows the rows in its window, each with its number; -- pop-up -- marks what lies over the screen\n"
        "at the table: your hand's cards have keys (a=7S b=QH ...); (x) cannot follow the led suit,\n"
        "  (*) the card the tutorial points at; under --fast only a command that acts lets 2 s of game time pass\n";
    return out;
}

// Names come in table order and without aliases, so the line starts "commands: tap hold type".
std::string consoleIntro() {
    std::string out = "commands:";
    for (const ConsoleCommand& c : consoleCommands()) out += std::string(" ") + c.name;
    return out + " (help explains them)\n";
}

}  // namespace desktop
