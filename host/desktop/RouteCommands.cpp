#include "host/desktop/RouteCommands.h"

#include <cstdio>
#include <cstdlib>

#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "host/desktop/CommandContext.h"

namespace desktop {
namespace commands {

namespace {

// The types the game data opens a screen for; any other it only records,
// so asking for one would do nothing.
constexpr long kOpened[] = {SceneTypeMainMenu, SceneTypeRoomSize, SceneTypeChatInbox};
constexpr const char* kTypes = "1 main menu, 2 room size, 7 chat inbox";

bool opensScreen(long type) {
    for (long opened : kOpened)
        if (type == opened) return true;
    return false;
}

}  // namespace

Outcome scene(CommandContext& console, const std::string& args) {
    char* end = nullptr;
    const long type = std::strtol(args.c_str(), &end, 10);
    if (args.empty() || *end != '\0' || type < 1 || type > 99) {
        std::fprintf(console.out(), "scene takes a scene type (%s), not '%s'\n", kTypes, args.c_str());
        return Outcome::Idle;
    }
    if (!opensScreen(type)) {
        std::fprintf(console.out(), "no scene type %ld (scene takes %s)\n", type, kTypes);
        return Outcome::Idle;
    }
    std::fprintf(console.out(), "load scene type %ld\n", type);
    VNDataManager::getInstance()->loadScene(static_cast<int>(type));
    return Outcome::Acted;
}

}  // namespace commands
}  // namespace desktop
