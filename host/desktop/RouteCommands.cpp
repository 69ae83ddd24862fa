#include "host/desktop/RouteCommands.h"

#include <cstdio>
#include <cstdlib>

#include "core/VNDataManager.h"
#include "host/desktop/CommandContext.h"

namespace desktop {
namespace commands {

Outcome scene(CommandContext& console, const std::string& args) {
    char* end = nullptr;
    const long type = std::strtol(args.c_str(), &end, 10);
    if (args.empty() || *end != '\0' || type < 1 || type > 99) {
        std::fprintf(console.out(), "scene takes a scene type (1 main menu, 2 room size, 7 chat inbox), not '%s'\n",
                     args.c_str());
        return Outcome::Idle;
    }
    std::fprintf(console.out(), "load scene type %ld\n", type);
    VNDataManager::getInstance()->loadScene(static_cast<int>(type));
    return Outcome::Acted;
}

}  // namespace commands
}  // namespace desktop
