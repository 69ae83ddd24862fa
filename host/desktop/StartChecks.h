#pragma once

#include <string>

namespace desktop {

// What the program needs before it launches the game, checked so that a
// player is told what is wrong and what to do instead of meeting a screen
// that never moves.
namespace start {

// The game's asset folder (`chosen`, or the checkout's when empty): there,
// holding the game's layouts, each of them readable. `folder` gets it as an
// absolute path, for file look-ups made from any working folder.
bool checkAssets(const std::string& chosen, std::string& folder, std::string& error);

// The writable folder: made when missing, and a file can be written in it
// (not read-only, not full).
bool prepareDataFolder(const std::string& dir, std::string& error);

// The folder of `--snap-dir`: made when missing, and one may write in it.
bool prepareSnapFolder(const std::string& dir, std::string& error);

}  // namespace start
}  // namespace desktop
