#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {

class CommandContext;

namespace commands {

// `scene TYPE`: loads a scene type as the game data does (1 the main menu,
// 2 the room-size chooser, 7 the chat inbox), the one way the room-size
// chooser is reached.
Outcome scene(CommandContext& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
