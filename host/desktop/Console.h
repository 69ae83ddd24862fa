#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "host/desktop/CommandContext.h"
#include "host/desktop/Finger.h"
#include "host/desktop/LineReader.h"
#include "host/desktop/NetworkPace.h"
#include "host/desktop/PictureRoll.h"
#include "host/desktop/ScreenPace.h"
#include "host/desktop/TableView.h"
#include "table/TableWatch.h"
#include "host/desktop/TerminalView.h"

namespace engine {
class Scene;
}

namespace desktop {

// `donkey play`: the launched application in the frame loop, its running
// screen shown in the terminal when it settles or changes in a way the
// player can act on (at the table: the hand with its keys, the table's
// cards, the seats, whose turn it is, the turn's countdown, and each move
// and round result as it plays), and a command line that acts as the
// player's finger and keyboard (see ConsoleCommands). Real time at 60
// frames a second, or with `fast` the clock fast-forwards through a pause
// after each command that acted on the game.
class Console : public CommandContext {
public:
    // With `level` 0, 2 or 3 the main menu's button of that level is tapped
    // once the menu shows; -1 leaves the menu to the player.
    Console(std::FILE* in, std::FILE* out, bool fast, int level = -1);

    // Runs until `quit`, the end of input or the director ends; the exit code.
    int run();
    // Saves a picture of the screen in the folder each time a screen that
    // differs from the last is printed.
    void snapInto(const std::string& folder);

    // CommandContext
    std::FILE* out() const override { return out_; }
    engine::Scene* running() const override;
    const TerminalView& screen() override;
    const TableView& table() override;
    Finger& finger() override { return finger_; }
    void pass(double seconds) override;
    void show() override;

private:
    bool execute(const std::string& line, bool& quit);
    void openLevel();
    // The menu's sign-in runs with nothing yet shown for it (no name entry,
    // no pop-up).
    bool signingIn() const;
    void enterFirstName();
    // One frame, then what happened at the table and the screen if due.
    void frame();
    void watchTable();
    void refresh(bool force);
    void readScreen(engine::Scene* scene);
    std::string resultNote(engine::Scene* scene) const;
    bool readLine(std::string& line);

    std::FILE* in_;
    std::FILE* out_;
    bool fast_;
    int level_;
    bool interactive_ = false;
    bool atTable_ = false;
    bool printed_ = false;  // a screen has been printed
    std::string outcome_;   // the last table's places and loser
    LineReader reader_;
    TerminalView view_;
    TableView table_;
    TableWatch watch_;
    ScreenPace pace_;
    NetworkPace network_;  // --fast: ahead of real time only while nothing is awaited
    Finger finger_;
    std::unique_ptr<PictureRoll> pictures_;
    std::string pictured_;  // the printed screen of the last picture
};

}  // namespace desktop
