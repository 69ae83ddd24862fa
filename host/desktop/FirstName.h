#pragma once

#include <cstdio>

namespace engine {
class Scene;
}

namespace desktop {

class Finger;

// A first-time player enters a name before anything else, as on a phone:
// when the screen shows the name entry, the games account's name (or
// "Player") is typed in its place, the terms are accepted and the entry saved, with
// the finger; said on `out`. False when no name entry showed.
bool enterFirstName(engine::Scene* scene, Finger& finger, std::FILE* out);

}  // namespace desktop
