#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Vec2.h"

namespace engine {
class Sprite;
}

// The main menu's background brought to life: a shine sweeps across each of
// the five shop signs at random intervals, a glow and a street light pulse,
// two door emitters and a cloud of stars run. Every piece is a child of the
// background sprite, and the shine loops hold nothing but their own shine,
// so the effects live and die with the sprite. The sprite frames of
// "GameFx.plist" must be loaded first.
class BackgroundFx : public engine::Node {
public:
    static constexpr const char* kFrames = "GameFx.plist";
    static constexpr const char* kShine = "Shine.png";
    static constexpr const char* kGlow = "L_glow.png";
    static constexpr const char* kStreetLight = "Street_light.png";
    static constexpr const char* kDoorParticles = "Particles/DoorParticle.plist";
    static constexpr const char* kCloudStars = "Particles/CloudStar_01.plist";
    static constexpr int kSigns = 5;
    // The sign masks' frames: "SignMask_1.png" to "SignMask_5.png".
    static const char* signFrame(int sign);

    // Builds the effects on the background; the object itself is a hidden
    // child of it (null without a background).
    static BackgroundFx* create(engine::Sprite* background);

    // The menu's second layer over the same background: another shine on
    // sign 3 on a fixed rhythm, a second street light and a second set of
    // emitters.
    static void addExtraLayer(engine::Sprite* background);

    engine::Sprite* getSignMask(int sign) const;   // 1 to 5
    engine::Sprite* getShine(int sign) const;      // 1 to 5

    // The wait before a sweep: 1 to 3 s from the engine's random source.
    static float randomWait();

protected:
    BackgroundFx() = default;
    bool initWith(engine::Sprite* background);

private:
    engine::Sprite* background_ = nullptr;
    engine::Sprite* signs_[kSigns] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // Signs 1, 2, 3 and 5, then sign 4.
    engine::Sprite* shines_[kSigns] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};
