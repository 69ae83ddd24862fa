/*
 * Reads the command line into the fields of one struct, refusing with a message whatever it cannot
 * use. An optional first word picks the command, and that choice decides which options the loop
 * accepts. Values are checked as they are read, while rules about combinations wait until the loop
 * has seen every option. Fields the line does not mention keep their defaults, so parsing should
 * start from a fresh object; after a refusal some fields may already be set.
 */
#include "host/desktop/Arguments.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

#include "host/desktop/GameServerChoice.h"

namespace desktop {

namespace {

// Digits alone: strtol would also take blanks and a sign before them.
bool toInt(const std::string& text, long min, long max, long& out) {
    // Empty text has to be refused here, since it would pass the digit loop and be read as 0.
    // Eighteen digits fit in a 64-bit long.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Where long is narrower, strtol reports overflow through errno, hence the reset before the
    // call. On failure `out` keeps its old value.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

// Level 1 does not exist although it lies within 0 to 3, so callers need this test as well as the
// range.
bool isLevel(long v) { return v == 0 || v == 2 || v == 3; }

}  // namespace

const char* Arguments::usage() {
    return "usage: donkey [play] [--autoplay [--online]] [--fast] [--level 0|2|3] [--seed N] [--data-dir DIR] [--no-jvm]\n"
           "                    [--server HOST:PORT [--ca FILE] | --offline] [--snap-dir DIR]\n"
           "       donkey simulate [--games N] [--levels a,b,c] [--seed S] [--jobs J] [--data-dir DIR]\n"
           "       donkey server [--port N] [--seed N] [--fast] [--data-dir DIR]\n"
           "       donkey --help\n"
           "  --data-dir DIR    the writable folder (default: the per-user data folder)\n"
           "  --assets-dir DIR  the game's asset folder (default: assets/ of the checkout it was built from)\n"
           "  --server HOST:PORT, --ca FILE  the game server to play on and the authority of its certificate\n"
           "                    (default: a local server started for the session)\n"
           "  --offline         no game server: online play meets the no-network pop-up\n"
           "  --snap-dir DIR    play: a picture of the screen (PNG) each time it is printed anew; with --autoplay,\n"
           "                    of the table after each card played\n";
}

bool Arguments::parse(const std::vector<std::string>& args) {
    std::size_t i = 0;
    // With no command word, as in "donkey --fast", the default Play stands. An empty first
    // argument is left to the loop, which refuses it as an unknown option.
    if (i < args.size() && !args[i].empty() && args[i][0] != '-') {
        if (args[i] == "play") command = Command::Play;
        else if (args[i] == "simulate") command = Command::Simulate;
        else if (args[i] == "server") command = Command::Server;
        else if (args[i] == "help") command = Command::Help;
        else {
            error = "unknown command '" + args[i] + "'";
            return false;
        }
        ++i;
    }
    // Taken once before the loop: --help changes `command` midway, yet the options after it are
    // still judged by the command first chosen.
    const bool play = command == Command::Play;
    const bool simulate = command == Command::Simulate;
    const bool serve = command == Command::Server;
    std::set<std::string> given;
    for (; i < args.size(); ++i) {
        // A reference to the option's own element, so the messages below still name the option
        // after value() has moved `i` on.
        const std::string& a = args[i];
        // Which of two values was meant cannot be told.
        if (a.size() > 2 && a.compare(0, 2, "--") == 0 && !given.insert(a).second) {
            error = a + " is given twice";
            return false;
        }
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like, even with leading dashes. Moving `i`
            // keeps the loop from reading it again as an option.
            out = args[++i];
            return true;
        };
        // A folder option: its value, which may not be empty.
        auto folder = [&](std::string& out) {
            // Read into a local first, so an empty value leaves the field as it was. This string
            // hides the set of the same name.
            std::string given;
            if (!value(given)) return false;
            if (given.empty()) {
                error = a + " needs a folder";
                return false;
            }
            out = given;
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad option still makes the whole line fail.
            command = Command::Help;
        } else if (a == "--data-dir") {
            if (!folder(dataDir)) return false;
        } else if (a == "--assets-dir") {
            if (!folder(assetsDir)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The upper limit is 2^32 - 1, the largest value `seed` can hold, so the cast below
            // loses nothing.
            if (!toInt(v, 0, 4294967295L, n)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            // Tells a seed that was asked for from the default, which is also a valid choice:
            // "--seed 1" gives the same number.
            seeded = true;
            seed = static_cast<std::uint32_t>(n);
        } else if (a == "--no-jvm") {
            useJvm = false;
        } else if (play && a == "--autoplay") {
            autoplay = true;
        } else if (play && a == "--snap-dir") {
            if (!folder(snapDir)) return false;
        } else if ((play || serve) && a == "--fast") {
            fast = true;
        } else if (play && a == "--online") {
            online = true;
        } else if (play && a == "--offline") {
            offline = true;
        } else if (play && a == "--server") {
            if (!value(server)) return false;
            std::string host;
            int number = 0;
            // Only checks the form. The address is kept whole in `server`, and the split parts are
            // dropped.
            if (!GameServerChoice::splitAddress(server, host, number)) {
                error = "--server takes HOST:PORT, not '" + server + "'";
                return false;
            }
        } else if (play && a == "--ca") {
            if (!value(caFile)) return false;
            if (caFile.empty()) {
                error = "--ca needs a file";
                return false;
            }
        } else if (serve && a == "--port") {
            if (!value(v)) return false;
            if (!toInt(v, 0, 65535, n)) {
                error = "--port takes a port from 0 to 65535, not '" + v + "'";
                return false;
            }
            port = static_cast<int>(n);
        } else if (play && a == "--level") {
            if (!value(v)) return false;
            if (!toInt(v, 0, 3, n) || !isLevel(n)) {
                error = "--level takes 0, 2 or 3, not '" + v + "'";
                return false;
            }
            level = static_cast<int>(n);
        } else if (simulate && a == "--games") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 100000000L, n)) {
                error = "--games takes a positive whole number, not '" + v + "'";
                return false;
            }
            games = static_cast<int>(n);
        } else if (simulate && a == "--jobs") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 256, n)) {
                error = "--jobs takes a whole number from 1 to 256, not '" + v + "'";
                return false;
            }
            jobs = static_cast<int>(n);
        } else if (simulate && a == "--levels") {
            if (!value(v)) return false;
            // The default of three levels must go first, or the given ones would be added behind
            // it.
            levels.clear();
            std::stringstream list(v);
            std::string item;
            while (std::getline(list, item, ',')) {
                if (!toInt(item, 0, 3, n) || !isLevel(n)) {
                    error = "--levels takes 1 to 3 levels (each 0, 2 or 3) separated by commas, not '" + v + "'";
                    return false;
                }
                levels.push_back(static_cast<int>(n));
            }
            // getline yields no item after a final comma: "3,2," gives 3 and 2, so only the look
            // at the last character refuses it. An empty value gives no levels, and testing that
            // first keeps back() off an empty string. A comma at the start or a double one gives
            // an empty item, which toInt refuses.
            if (levels.empty() || levels.size() > 3 || v.back() == ',') {
                error = "--levels takes 1 to 3 levels (each 0, 2 or 3) separated by commas, not '" + v + "'";
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            static const char* const others[] = {"--autoplay", "--fast", "--level", "--online", "--offline", "--server",
                                                 "--ca", "--snap-dir", "--games", "--jobs", "--levels", "--port"};
            // An option that belongs to another command gets a clearer message: "--games" under
            // play ends in "for play", while a misspelt one does not.
            for (const char* other : others)
                if (a == other) error += std::string(" for ") + (play ? "play" : simulate ? "simulate" : "server");
            return false;
        }
    }
    // Checked after the loop so that --online and --autoplay may come in either order.
    if (online && !autoplay) {
        error = "--online goes with --autoplay (an online game played with no input)";
        return false;
    }
    // An online game is a random room's: no level to play it at.
    if (online && level >= 0) {
        error = "--level plays a game against the computer: not with --online";
        return false;
    }
    if (offline && (online || !server.empty())) {
        error = "--offline plays without a game server: not with --online or --server";
        return false;
    }
    if (!caFile.empty() && server.empty()) {
        error = "--ca goes with --server (the authority of that server's certificate)";
        return false;
    }
    // Has to follow the check of --online against --level: set earlier, this default would look
    // like a level the user gave, and "--autoplay --online" would be refused. Without --autoplay
    // the level stays -1.
    if (play && level < 0 && autoplay) level = 3;
    return true;
}

}  // namespace desktop
