/*
 * Simulates an emitter as a list of remaining lifetimes, one float per live particle; no particle
 * positions are stepped and no quads are produced. Settings come from a bare particle count or
 * from a plist, and both routes pass through initWithTotalParticles, which resets the run state.
 * While the node is on stage, update adds lives at the emission rate up to the total, ages them
 * and drops the spent ones. Stopping ends emission only, so particles already born live out their
 * time.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <limits>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/PixelQuads.h"

namespace engine {

namespace {

// The result refers into the map when the key is found, so it must not outlive the map.
const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

float number(const ValueMap& map, const char* key, float fallback = 0.f) {
    const Value& v = field(map, key);
    return v.isNull() ? fallback : v.asFloat();
}

// The plists name blend factors by their graphics-library numbers.
BlendFactor factorOf(int code, BlendFactor fallback) {
    switch (code) {
        case 0: return BlendFactor::ZERO;
        case 1: return BlendFactor::ONE;
        case 0x300: return BlendFactor::SRC_COLOR;
        case 0x301: return BlendFactor::ONE_MINUS_SRC_COLOR;
        case 0x302: return BlendFactor::SRC_ALPHA;
        case 0x303: return BlendFactor::ONE_MINUS_SRC_ALPHA;
        case 0x304: return BlendFactor::DST_ALPHA;
        case 0x305: return BlendFactor::ONE_MINUS_DST_ALPHA;
        case 0x306: return BlendFactor::DST_COLOR;
        case 0x307: return BlendFactor::ONE_MINUS_DST_COLOR;
        default: return fallback;
    }
}

// The prefix "startColor" reads "startColorRed" and so on. A missing channel counts as 0, alpha
// included.
Color4F colourOf(const ValueMap& map, const char* prefix) {
    std::string p(prefix);
    return Color4F(number(map, (p + "Red").c_str()), number(map, (p + "Green").c_str()),
                   number(map, (p + "Blue").c_str()), number(map, (p + "Alpha").c_str()));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* p = new ParticleSystem();
    // On failure the new object is released here and the caller gets null; on success the
    // autorelease pool takes over the reference, so callers retain what they keep.
    if (!p->initWithFile(plistFile)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    ParticleSystem* p = new ParticleSystem();
    if (!p->initWithTotalParticles(count)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystem::init() {
    return initWithTotalParticles(150);
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (count <= 0 || count > kMaxTotalParticles) {
        log("ParticleSystem: bad particle count %d", count);
        return false;
    }
    if (!Node::init()) return false;
    totalParticles_ = count;
    lives_.clear();
    lives_.reserve(static_cast<std::size_t>(count));
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    duration_ = kDurationInfinity;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plistFile);
    if (full.empty()) {
        log("ParticleSystem: file not found: %s", plistFile.c_str());
        return false;
    }
    ValueMap dict = files->getValueMapFromFile(full);
    if (dict.empty()) {
        log("ParticleSystem: %s is not a particle plist", plistFile.c_str());
        return false;
    }
    if (!initWithDictionary(dict, plistFile)) return false;
    // Set only after a successful load, and to the name as given rather than the resolved path.
    fileName_ = plistFile;
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& source) {
    const Value& max = field(dict, "maxParticles");
    const float count = max.asFloat();
    // Written as !(count >= 1) so that NaN is rejected too. The range is checked before the cast
    // to int, which drops any fraction: 1.9 gives 1.
    if (max.isNull() || !(count >= 1.f) || count > static_cast<float>(kMaxTotalParticles)) {
        log("ParticleSystem: %s: maxParticles missing or out of range", source.c_str());
        return false;
    }
    // Must come before the fields below: it sets duration_ to infinity, which the next line may
    // override, and totalParticles_, which the emission rate needs.
    if (!initWithTotalParticles(static_cast<int>(count))) return false;

    duration_ = number(dict, "duration", kDurationInfinity);
    life_ = number(dict, "particleLifespan");
    lifeVar_ = number(dict, "particleLifespanVariance");
    // Emits a full set of particles per lifespan: 100 particles living 2 seconds give 50 a second.
    // A lifespan of zero or less gives rate 0, and update then emits nothing.
    emissionRate_ = life_ > 0.f ? static_cast<float>(totalParticles_) / life_ : 0.f;
    mode_ = field(dict, "emitterType").asInt() == 1 ? Mode::RADIUS : Mode::GRAVITY;
    sourcePosition_ = Vec2(number(dict, "sourcePositionx"), number(dict, "sourcePositiony"));
    posVar_ = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));
    angle_ = number(dict, "angle");
    angleVar_ = number(dict, "angleVariance");
    speed_ = number(dict, "speed");
    speedVar_ = number(dict, "speedVariance");
    gravity_ = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    startSize_ = number(dict, "startParticleSize");
    endSize_ = number(dict, "finishParticleSize");
    startColor_ = colourOf(dict, "startColor");
    endColor_ = colourOf(dict, "finishColor");
    blend_.src = factorOf(field(dict, "blendFuncSource").asInt(), BlendFactor::ONE);
    blend_.dst = factorOf(field(dict, "blendFuncDestination").asInt(),
                          BlendFactor::ONE_MINUS_SRC_ALPHA);
    // Without a source factor the destination factor is dropped as well, and the pair becomes
    // premultiplied alpha.
    if (field(dict, "blendFuncSource").isNull()) blend_ = BlendFunc::alphaPremultiplied();
    positionType_ = PositionType::FREE;
    textureFile_ = field(dict, "textureFileName").asString();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    if (count <= 0 || count > kMaxTotalParticles) {
        log("ParticleSystem: bad particle count %d", count);
        return;
    }
    totalParticles_ = count;
    // New lives are appended and the sweep in update keeps their order, so shrinking cuts the
    // youngest particles.
    if (particleCount() > count) lives_.resize(static_cast<std::size_t>(count));
}

void ParticleSystem::addParticle() {
    std::uniform_real_distribution<float> spread(-1.f, 1.f);
    // A life of 2 with variance 0.5 falls between 1.5 and 2.5. The clamp matters when the variance
    // exceeds the life; a particle born with 0 goes in the same update. The limit on the count is
    // the caller's to check.
    lives_.push_back(std::max(0.f, life_ + lifeVar_ * spread(random_)));
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    // The entries are only marked spent. The next update removes them after its emission step, so
    // until then they still count towards the total.
    for (float& life : lives_) life = 0.f;
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0.f && !paused_) {
        const float rate = 1.f / emissionRate_;
        // Time is not saved up while the system is full, so freed places do not cause a burst for
        // that period. At 10 particles a second the interval is 0.1: a dt of 0.25 from an empty
        // counter emits two and carries 0.05 over.
        if (particleCount() < totalParticles_) emitCounter_ += dt;
        while (particleCount() < totalParticles_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }
    // Runs even when emission is stopped or paused, and ages particles born in this same call by
    // the whole dt.
    for (float& life : lives_) life -= dt;
    lives_.erase(std::remove_if(lives_.begin(), lives_.end(), [](float l) { return l <= 0.f; }),
                 lives_.end());
    // Removal waits until the last particle is gone. It may drop the last reference to this node,
    // so no member may be touched after it.
    if (!active_ && lives_.empty() && autoRemoveOnFinish_) {
        unscheduleUpdate();
        if (getParent()) removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // An emitter that emits nothing and holds no particle has nothing to do
    // until it is started again: fast-forward need not stop for it.
    scheduleUpdateWithPriority(1, [this] {
        const bool emitting = active_ && !paused_ && emissionRate_ > 0.f;
        // The auto-remove case counts as work although no particle is left, because one more
        // update is needed to take the node out of the tree.
        return emitting || !lives_.empty() || (autoRemoveOnFinish_ && !active_) ? 0.0
                                                                                  : std::numeric_limits<double>::max();
    });
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::appendQuads(const AffineTransform&, std::vector<QuadDraw>&) const {
    pixelquads::reportNotDrawn("particle systems");
}

}  // namespace engine
