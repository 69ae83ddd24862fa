#pragma once

#include <initializer_list>
#include <string>

#include "platform/engine/Vec2.h"

namespace engine {
class Node;
class ParticleSystemQuad;
}  // namespace engine

// The table's particle effects: a card placed, a seat taking cards, a seat
// finishing. Each file is read once per process (every card played adds
// an effect); a file the assets lack makes nothing.
namespace TableParticles {

// The effect of the file, or null (nothing logged) when there is no such file.
engine::ParticleSystemQuad* create(const std::string& file);
// One effect of each file added to `node` at `at` and z-order `z`; each
// leaves its node once it has played.
void addBurst(engine::Node* node, std::initializer_list<const char*> files, const engine::Vec2& at, int z);

}  // namespace TableParticles
