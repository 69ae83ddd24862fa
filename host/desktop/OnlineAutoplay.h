#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace desktop {

// `donkey play --autoplay --online`: one whole online game with no input,
// the way a player reaches it: the main menu (signed in as the desktop's
// own player), its random play tapped through the touch path, the waiting
// room, then the table, where the server plays the local seat's turns as
// they run out and its own players fill the other seats. Every move is
// printed as it plays, then the same `Result:` line as a bot game's
// autoplay. Against a fresh local server dealing one seed the lines are
// always the same.
class OnlineAutoplay {
public:
    struct Options {
        bool fast = false;
        // When set, a picture of the table in this folder after each card
        // played, once it has landed, as a bot game's autoplay saves them.
        std::string snapDir;
    };
    static int run(const Options& options, std::FILE* out);
};

}  // namespace desktop
