#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {
namespace commands {

// The session's own commands: the clock, the screen, help, the end.
Outcome wait(Console& console, const std::string& args);
Outcome show(Console& console, const std::string& args);
Outcome help(Console& console, const std::string& args);
Outcome quit(Console& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
