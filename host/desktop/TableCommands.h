#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {
namespace commands {

// The table's own gestures: cards of the hand by their keys, seats by
// their numbers.
Outcome play(CommandContext& console, const std::string& args);
Outcome doubleTap(CommandContext& console, const std::string& args);
Outcome move(CommandContext& console, const std::string& args);
Outcome borrow(CommandContext& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
