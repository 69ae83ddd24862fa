/*
 * Saves the running scene to the file named in the command and prints either the path or the
 * reason it failed.
 */
#include "host/desktop/PictureCommands.h"

#include <cstdio>

#include "host/desktop/CommandContext.h"
#include "host/desktop/ScreenPicture.h"
#include "platform/engine/Scene.h"

namespace desktop {
namespace commands {

Outcome snap(CommandContext& console, const std::string& args) {
    if (args.empty()) {
        std::fprintf(console.out(), "usage: snap FILE (a .png file)\n");
        return Outcome::Idle;
    }
    std::string error;
    if (!picture::save(console.running(), args, error)) {
        std::fprintf(console.out(), "no picture saved: %s\n", error.c_str());
        return Outcome::Idle;
    }
    std::fprintf(console.out(), "saved the screen to %s\n", args.c_str());
    // Idle even on success: a picture sends the game no input.
    return Outcome::Idle;
}

}  // namespace commands
}  // namespace desktop
