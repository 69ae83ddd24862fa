/*
 * Makes quad particle systems from a plist file, a dictionary or a particle count, each through
 * one helper that runs the matching init and returns the autoreleased object or null.
 */
#include "platform/engine/ParticleSystemQuad.h"

namespace engine {

namespace {
template <class Init>
ParticleSystemQuad* make(ParticleSystemQuad* p, Init&& init) {
    if (!init(p)) {
        // No caller has seen the pointer yet, so a failed init has to drop it here.
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return make(new ParticleSystemQuad(),
                [&](ParticleSystemQuad* p) { return p->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dict) {
    return make(new ParticleSystemQuad(),
                [&](ParticleSystemQuad* p) { return p->initWithDictionary(dict, "dictionary"); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return make(new ParticleSystemQuad(),
                [&](ParticleSystemQuad* p) { return p->initWithTotalParticles(count); });
}

}  // namespace engine
