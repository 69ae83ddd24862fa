#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/engine/BlendFunc.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/Value.h"

namespace engine {

// A particle emitter read from a particle plist. Headless: it keeps the
// emission exactly (which particles exist and how long each has left, the
// emission counter, the elapsed time, active or not) and draws nothing.
// While it is running in the scene it emits maxParticles / lifespan
// particles a second until it holds maxParticles; a finite duration stops
// the emission once passed. Lifespans vary by the plist's variance, drawn
// from the emitter's own generator, so emitters never disturb the game's
// random sequence.
class ParticleSystem : public Node, public PixelDrawable {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };
    static constexpr float kDurationInfinity = -1.f;
    // Plists asking for more particles are refused.
    static constexpr int kMaxTotalParticles = 100000;

    // Null (logged) when the file is missing or not a usable particle plist.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);

    bool init() override;
    virtual bool initWithFile(const std::string& plistFile);
    virtual bool initWithDictionary(const ValueMap& dict, const std::string& source = "");
    virtual bool initWithTotalParticles(int count);

    // --- emission -------------------------------------------------------
    void stopSystem();
    // Starts again from the beginning; live particles die on the next update.
    void resetSystem();
    void pauseEmissions() { paused_ = true; }
    void resumeEmissions() { paused_ = false; }
    bool isPaused() const { return paused_; }
    bool isActive() const { return active_; }
    bool isFull() const { return particleCount() >= totalParticles_; }
    int getParticleCount() const { return particleCount(); }
    // Remaining lives of the live particles, oldest first.
    const std::vector<float>& getParticleLives() const { return lives_; }
    float getElapsed() const { return elapsed_; }
    float getEmitCounter() const { return emitCounter_; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // --- settings ---------------------------------------------------------
    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int count);
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    Mode getEmitterMode() const { return mode_; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    float getAngle() const { return angle_; }
    float getAngleVar() const { return angleVar_; }
    float getSpeed() const { return speed_; }
    float getSpeedVar() const { return speedVar_; }
    const Vec2& getGravity() const { return gravity_; }
    float getStartSize() const { return startSize_; }
    float getEndSize() const { return endSize_; }
    const Color4F& getStartColor() const { return startColor_; }
    const Color4F& getEndColor() const { return endColor_; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const std::string& getTextureFileName() const { return textureFile_; }
    const std::string& getFileName() const { return fileName_; }

    // Not drawn by the software renderer (said once in the log).
    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    ParticleSystem() = default;

private:
    int particleCount() const { return static_cast<int>(lives_.size()); }
    void addParticle();

    // state
    std::vector<float> lives_;
    float emitCounter_ = 0.f;
    float elapsed_ = 0.f;
    bool active_ = true;
    bool paused_ = false;
    std::mt19937 random_{0x5eed};

    // settings
    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float life_ = 0.f;
    float lifeVar_ = 0.f;
    float emissionRate_ = 0.f;
    bool autoRemoveOnFinish_ = false;
    PositionType positionType_ = PositionType::FREE;
    Mode mode_ = Mode::GRAVITY;
    Vec2 sourcePosition_;
    Vec2 posVar_;
    float angle_ = 0.f, angleVar_ = 0.f;
    float speed_ = 0.f, speedVar_ = 0.f;
    Vec2 gravity_;
    float startSize_ = 0.f, endSize_ = 0.f;
    Color4F startColor_, endColor_;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    std::string textureFile_;
    std::string fileName_;
};

}  // namespace engine
