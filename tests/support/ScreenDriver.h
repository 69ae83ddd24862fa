#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "host/desktop/Finger.h"
#include "host/desktop/TerminalView.h"
#include "tests/support/GameServerControl.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testsupport {

// Drives the running screen as the desktop host's player does: a tap is the
// host's finger (a touch injected through the engine's event dispatcher at
// the control's place on screen, then a frame), controls are found as the
// host's screen reader shows them (by visible title or number, else by node
// name), and the engine's frames run on its virtual clock.
class ScreenDriver {
public:
    ScreenDriver();

    // One frame of the engine's clock (1/60 s); `seconds` worth of them.
    void frame();
    void pass(float seconds);

    engine::Scene* running() const;
    // The running screen as `donkey play` prints it.
    std::string screenText();

    // The middle of the node, as the host taps a button.
    void tap(engine::Node* node);
    // The running screen's control by its title or number as the host reads
    // the screen, or by its node name; false (and nothing tapped) when no
    // visible control of that name shows.
    bool tap(const std::string& what);

    desktop::Finger& finger() { return finger_; }

private:
    desktop::Finger finger_;
    desktop::TerminalView view_;
};

// Visits a screen `times` times in a row and checks that each visit leaves
// no engine object behind. `visit` opens the screen, uses it and leaves it
// (through a ScreenDriver, as a player would). One visit first fills the
// process's caches (pictures, layouts, sprite frames, fonts); the live count
// of engine objects after it is where every later visit must end.
::testing::AssertionResult visitsLeaveNoObjects(int times, const std::function<void()>& visit);

// A server reply that arrives after its screen has gone. The local server
// is told to hold back its next answer to `method` until it is released
// (told before the screen opens: a control call runs engine frames while it
// waits, and with them the screen's timers); the test then makes the screen
// send the request and leaves the screen; `deliver`
// waits (running frames in real time) until the server has received the
// request, releases the answer, waits until it has been handed to the
// server client, then runs a few frames more, so that the test can check
// that nothing changed. However slow the machine, the answer cannot come
// before the test has left the screen.
class LateReply {
public:
    LateReply(const GameServerControl& control, std::string method);
    // The earlier form, kept while branches still write it: the delay it
    // took is not needed any more, the answer waits for deliver().
    LateReply(const GameServerControl& control, std::string method, int /*delayMs*/)
        : LateReply(control, std::move(method)) {}
    // False when the request never came or its answer never arrived.
    ::testing::AssertionResult deliver(double seconds = 10.0);

private:
    GameServerControl control_;
    std::string method_;
    std::size_t before_ = 0;
};

}  // namespace testsupport
