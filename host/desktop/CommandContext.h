#pragma once

#include <cstdio>

namespace engine {
class Scene;
}

namespace desktop {

class Finger;
class TableView;
class TerminalView;

// What a console command works with: the running screen as read now, the
// player's finger, the game's clock and where the command's words go. The
// console is one; a test can be another.
class CommandContext {
public:
    virtual ~CommandContext() = default;

    virtual std::FILE* out() const = 0;
    virtual engine::Scene* running() const = 0;
    // The running screen and its table, read now.
    virtual const TerminalView& screen() = 0;
    virtual const TableView& table() = 0;
    virtual Finger& finger() = 0;
    // Lets game time pass: fast-forwarded, or in real time.
    virtual void pass(double seconds) = 0;
    // Prints the screen now, whatever has changed.
    virtual void show() = 0;
};

}  // namespace desktop
