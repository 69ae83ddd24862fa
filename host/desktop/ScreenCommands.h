#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {
namespace commands {

// The finger and the keyboard on any screen's controls, found by the
// number or title the screen shows them with.
Outcome tap(CommandContext& console, const std::string& args);
Outcome hold(CommandContext& console, const std::string& args);
Outcome type(CommandContext& console, const std::string& args);
Outcome clear(CommandContext& console, const std::string& args);
Outcome done(CommandContext& console, const std::string& args);
Outcome scroll(CommandContext& console, const std::string& args);
Outcome slide(CommandContext& console, const std::string& args);
Outcome drag(CommandContext& console, const std::string& args);
Outcome back(CommandContext& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
