#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {
namespace commands {

// The finger and the keyboard on any screen's controls, found by the
// number or title the screen shows them with.
Outcome tap(Console& console, const std::string& args);
Outcome hold(Console& console, const std::string& args);
Outcome type(Console& console, const std::string& args);
Outcome clear(Console& console, const std::string& args);
Outcome done(Console& console, const std::string& args);
Outcome scroll(Console& console, const std::string& args);
Outcome slide(Console& console, const std::string& args);
Outcome drag(Console& console, const std::string& args);
Outcome back(Console& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
