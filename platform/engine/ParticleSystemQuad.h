#pragma once

#include "platform/engine/ParticleSystem.h"

namespace engine {

// The particle system made from a plist, as the game adds it to nodes.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Null (logged) when the file is missing or malformed.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dict);
    static ParticleSystemQuad* createWithTotalParticles(int count);

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
