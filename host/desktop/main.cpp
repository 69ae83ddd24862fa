// The desktop host: loads the library as a phone's host does (application
// object, frame loop, host classes in a JVM, writable folder) and plays the
// game in the terminal. See `donkey --help`.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/VNDataManager.h"
#include "host/desktop/Arguments.h"
#include "host/desktop/Autoplay.h"
#include "host/desktop/Console.h"
#include "host/desktop/GameServerChoice.h"
#include "host/desktop/JavaHost.h"
#include "host/desktop/OnlineAutoplay.h"
#include "host/desktop/ServerCommand.h"
#include "host/desktop/Simulation.h"
#include "host/desktop/StartChecks.h"
#include "online/SignInHooks.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "platform/host/Shutdown.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kMissingSetup = 3;

}  // namespace

int main(int argc, char** argv) {
    const engine::ShutdownGuard endInOrder;  // on every way out
    desktop::Arguments args;
    if (!args.parse(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fprintf(stderr, "donkey: %s\n%s", args.error.c_str(), desktop::Arguments::usage());
        return kBadArguments;
    }
    if (args.command == desktop::Arguments::Command::Help) {
        std::fputs(desktop::Arguments::usage(), stdout);
        return 0;
    }
    // Before anything launches: what is missing or broken is told, not met.
    std::string assets, error;
    if (!desktop::start::checkAssets(args.assetsDir, assets, error)) {
        std::fprintf(stderr, "donkey: %s\n", error.c_str());
        return kMissingSetup;
    }
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    std::error_code ec;
    const std::string dataDir =
        args.dataDir.empty() ? engine::FileUtils::getInstance()->getWritablePath()
                             : std::filesystem::absolute(args.dataDir, ec).lexically_normal().string();
    if (!desktop::start::prepareDataFolder(dataDir, error)) {
        std::fprintf(stderr, "donkey: %s\n", error.c_str());
        return kMissingSetup;
    }
    if (!args.snapDir.empty() && !desktop::start::prepareSnapFolder(args.snapDir, error)) {
        std::fprintf(stderr, "donkey: %s\n", error.c_str());
        return kMissingSetup;
    }
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    // Refused moves and the like go to a log file in the data folder, not over the screen.
    engine::setLogFile((std::filesystem::path(dataDir) / "donkey.log").string().c_str());

    if (args.command == desktop::Arguments::Command::Simulate) {
        desktop::Simulation::Options options;
        options.games = args.games;
        options.levels = args.levels;
        options.seed = args.seeded ? args.seed : 1u;
        options.jobs = args.jobs;
        const desktop::Simulation::Tally tally = desktop::Simulation::run(options);
        desktop::Simulation::print(options, tally, stdout);
        return tally.unfinished == 0 ? 0 : 1;
    }

    if (args.command == desktop::Arguments::Command::Server) {
        desktop::ServerCommand::Options options;
        options.port = args.port;
        options.seeded = args.seeded;
        options.seed = args.seed;
        options.fast = args.fast;
        options.dataDir = dataDir;
        return desktop::ServerCommand::run(options, stdout);
    }

    // A bot game's autoplay needs no server; the menus do. It stops when
    // `server` goes, after the game.
    desktop::GameServerChoice server;
    if (!args.autoplay || args.online) {
        desktop::GameServerChoice::Request request;
        // Without the JVM the host reports no network, so the menus meet the
        // no-network pop-up: a local server would only be announced, never met.
        request.offline = args.offline || (!args.useJvm && !args.autoplay && args.server.empty());
        request.server = args.server;
        request.caFile = args.caFile;
        request.seeded = args.seeded;
        request.seed = args.seed;
        request.fast = args.fast;
        request.dataDir = dataDir;
        if (!server.prepare(request)) {
            std::fprintf(stderr, "donkey: %s\n", server.error().c_str());
            return kMissingSetup;
        }
    }
    // Linked from the static library, the sign-in chain's hooks are not
    // installed by its load as in the shared one.
    SignInHooks::install();

    desktop::JavaHost java;
    if (args.useJvm && !java.start(desktop::JavaHost::defaultJarPath())) {
        std::fprintf(stderr, "donkey: %s\n", java.error().c_str());
        return kMissingSetup;
    }
    // The local server has started meanwhile.
    if (!server.complete()) {
        std::fprintf(stderr, "donkey: %s\n", server.error().c_str());
        return kMissingSetup;
    }
    if (server.kind() != desktop::GameServerChoice::Kind::Offline && (!args.autoplay || args.online))
        std::fprintf(stderr, "donkey: playing on the %s game server at %s:%d\n",
                     server.kind() == desktop::GameServerChoice::Kind::Local ? "local" : "named", server.host().c_str(),
                     server.port());
    if (args.seeded) {
        engine::RandomHelper::seed(args.seed);
        // The computer seats' names too: a seed replays the same game.
        VNDataManager::getInstance()->fixBotNameSeed(args.seed);
    }
    if (args.autoplay && args.online) {
        desktop::OnlineAutoplay::Options options;
        options.fast = args.fast;
        options.snapDir = args.snapDir;
        const int code = desktop::OnlineAutoplay::run(options, stdout);
        engine::Director::getInstance()->reset();
        return code;
    }
    if (args.autoplay) {
        desktop::Autoplay::Options options;
        options.level = args.level;
        options.seed = args.seeded ? args.seed : 1u;
        options.fast = args.fast;
        options.snapDir = args.snapDir;
        const int code = desktop::Autoplay::run(options, stdout);
        engine::Director::getInstance()->reset();
        return code;
    }
    desktop::Console console(stdin, stdout, args.fast, args.level);
    if (!args.snapDir.empty()) console.snapInto(args.snapDir);
    return console.run();
}
