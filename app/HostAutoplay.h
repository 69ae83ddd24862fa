#pragma once

// The bot game that a Java host plays with no input through the class
// game.donkey.host.HostAutoplay (the desktop Java host's main program): the
// same table, lines and result as `donkey play --autoplay`, on the engine's
// main thread between the host's steps (engine::HostEngine).
namespace hostautoplay {

// Stops watching the game (the engine's end does it).
void close();

}  // namespace hostautoplay
