#pragma once

#include <string>

#include "host/desktop/ConsoleCommands.h"

namespace desktop {
namespace commands {

// `snap FILE`: the running screen drawn as a phone shows it, saved as a PNG.
Outcome snap(CommandContext& console, const std::string& args);

}  // namespace commands
}  // namespace desktop
