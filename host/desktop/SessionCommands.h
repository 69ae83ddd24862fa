#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {
namespace commands {

// The session's own commands: the clock, the screen, help, the end.
Outcome wait(CommandContext& console, const std::string& args);
Outcome show(CommandContext& console, const std::string& args);
Outcome help(CommandContext& console, const std::string& args);
Outcome quit(CommandContext& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
