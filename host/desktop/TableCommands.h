#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {
namespace commands {

// The table's own gestures: cards of the hand by their keys, seats by
// their numbers.
Outcome play(Console& console, const std::string& args);
Outcome doubleTap(Console& console, const std::string& args);
Outcome move(Console& console, const std::string& args);
Outcome borrow(Console& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
