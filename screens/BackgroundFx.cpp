/*
 * Decorates a background sprite with sign masks, sweeping shines, pulsing lights and particle
 * emitters. Positions are fractions of the parent's size, turned into points once, when a piece is
 * placed. Each shine is a child of its sign's mask, while masks, lights and emitters hang on the
 * background itself. After that the pieces run on their own actions, with no update method. A
 * missing frame or particle file costs only its own piece and what would hang on it; the rest is
 * still built.
 */
#include "screens/BackgroundFx.h"

#include <string>

#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/FadeTo.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Place.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"

namespace {

// Masks get a higher global z than the effects, even though each shine is a child of its mask.
constexpr float kMaskZ = -8.0f;
constexpr float kEffectZ = -9.0f;
constexpr float kSweepSeconds = 0.6f;
// Practically instant: a move this short serves as a jump inside a sequence.
constexpr float kJumpSeconds = 1e-7f;
constexpr float kPulseSeconds = 0.8f;

// The result is in the node's own coordinates, where its children are placed. A size of 400 by 200
// with 0.5 and 0.25 gives (200, 50). A later change of size does not move what was already placed.
engine::Vec2 fraction(const engine::Node* node, float fx, float fy) {
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width * fx, size.height * fy);
}

// A sprite of a frame of the effects sheet on `parent` at a fraction of the
// parent's size; null (logged by the cache) when the frame is missing.
engine::Sprite* place(engine::Node* parent, const char* frame, float fx, float fy, float z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(fraction(parent, fx, fy));
    sprite->setGlobalZOrder(z);
    parent->addChild(sprite);
    return sprite;
}

// One cycle takes 1.6 s, up to full and back down to low. Callers set the opacity to low
// beforehand, so that the first fade starts from there too.
void pulse(engine::Sprite* sprite, std::uint8_t low) {
    if (sprite == nullptr) return;
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kPulseSeconds, 255), engine::FadeTo::create(kPulseSeconds, low))));
}

void particles(engine::Node* background, const char* file, float fx, float fy) {
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(file);
    if (system == nullptr) return;
    system->setPosition(fraction(background, fx, fy));
    system->setGlobalZOrder(kEffectZ);
    background->addChild(system, 0);
}

// Loop A: wait, sweep to the end, jump back, again with a fresh wait.
void sweepAndJumpBack(engine::Sprite* shine, engine::Vec2 start, engine::Vec2 end) {
    // Not a RepeatForever, which would repeat the one wait drawn when the sequence was made. The
    // last step builds a new sequence and so draws a new wait. The loop counts on the shine
    // standing at start when it is first called. One round takes 1.6 to 3.6 s.
    shine->runAction(engine::Sequence::create(
        engine::DelayTime::create(BackgroundFx::randomWait()), engine::MoveTo::create(kSweepSeconds, end),
        engine::MoveTo::create(kJumpSeconds, start),
        engine::CallFunc::create([shine, start, end] { sweepAndJumpBack(shine, start, end); })));
}

// Loop B: back to the start, wait, sweep, again.
void placeWaitAndSweep(engine::Sprite* shine, engine::Vec2 start, engine::Vec2 end) {
    // Place comes first, so this loop sets its own starting point and needs no timed jump.
    shine->runAction(engine::Sequence::create(
        engine::Place::create(start), engine::DelayTime::create(BackgroundFx::randomWait()),
        engine::MoveTo::create(kSweepSeconds, end),
        engine::CallFunc::create([shine, start, end] { placeWaitAndSweep(shine, start, end); })));
}

// One shine's settings. On a mask 200 wide, an fx of 0.22 and an ex of 0.82 sweep from x 44 to x
// 164.
struct Shine {
    float fx, fy;        // start, in the mask's size
    float ex, ey;        // end
    float sx, sy;        // scale
    std::uint8_t opacity;
    bool loopB;
};

engine::Sprite* addShine(engine::Sprite* mask, const Shine& s) {
    // A sign whose frame is missing passes null here, so it simply has no shine and its slot stays
    // null.
    if (mask == nullptr) return nullptr;
    engine::Sprite* shine = place(mask, BackgroundFx::kShine, s.fx, s.fy, kEffectZ);
    if (shine == nullptr) return nullptr;
    shine->setScale(s.sx, s.sy);
    shine->setOpacity(s.opacity);
    // Worked out from the mask, the shine's parent, and matching the position that place has just
    // given it.
    const engine::Vec2 start = fraction(mask, s.fx, s.fy);
    const engine::Vec2 end = fraction(mask, s.ex, s.ey);
    if (s.loopB) placeWaitAndSweep(shine, start, end);
    else sweepAndJumpBack(shine, start, end);
    return shine;
}

}  // namespace

const char* BackgroundFx::signFrame(int sign) {
    // The names are looked up by sign - 1. If kSigns grows without a new name here, the last
    // entries become null pointers.
    static const char* const frames[kSigns] = {"SignMask_1.png", "SignMask_2.png", "SignMask_3.png",
                                               "SignMask_4.png", "SignMask_5.png"};
    return sign >= 1 && sign <= kSigns ? frames[sign - 1] : "";
}

float BackgroundFx::randomWait() { return 1.0f + 2.0f * static_cast<float>(engine::RandomHelper::random01()); }

BackgroundFx* BackgroundFx::create(engine::Sprite* background) {
    if (background == nullptr) {
        engine::log("BackgroundFx: no background to bring to life");
        return nullptr;
    }
    auto* fx = new BackgroundFx();
    // Can fail only before the object is attached to the background, so release on this path
    // leaves nothing behind in the tree.
    if (!fx->initWith(background)) {
        fx->release();
        return nullptr;
    }
    fx->autorelease();
    return fx;
}

bool BackgroundFx::initWith(engine::Sprite* background) {
    if (!engine::Node::init()) return false;
    background_ = background;
    // Hides only this object. The pieces are children of the background, not of this node, and
    // stay visible.
    setVisible(false);
    background->addChild(this);

    // Keeps each mask in signs_ and hands it on to addShine. n is not checked, so it must be 1 to
    // 5.
    auto sign = [this](int n, float fx, float fy) {
        signs_[n - 1] = place(background_, signFrame(n), fx, fy, kMaskZ);
        return signs_[n - 1];
    };
    // In the order the pieces are built; shines start as soon as placed.
    shines_[0] = addShine(sign(1, 0.1082f, 0.6578f), {0.22f, 0.6f, 0.82f, 0.38f, 1, 1, 255, false});
    if (engine::Sprite* glow = place(background_, kGlow, 0.7182f, 0.8346f, kEffectZ)) {
        // Starts invisible and fades between 0 and full.
        glow->setScale(1.35f);
        glow->setOpacity(0);
        pulse(glow, 0);
    }
    shines_[1] = addShine(sign(2, 0.7222f, 0.56f), {0.14f, 0.43f, 0.81f, 0.56f, 1, 1, 255, false});
    shines_[2] = addShine(sign(3, 0.5725f, 0.4275f), {0.131f, 0.5f, 0.8661f, 0.5f, 1, 0.55f, 255, true});
    // Sign 4 takes the last slot and sign 5, built further down, takes slot 3. getShine has to
    // know this order, so change the two together.
    shines_[4] = addShine(sign(4, 0.736f, 0.8264f), {0.118f, 0.455f, 0.8421f, 0.6506f, 0.5f, 1, 175, true});
    if (engine::Sprite* light = place(background_, kStreetLight, 0.6292f, 0.5126f, kEffectZ)) {
        light->setOpacity(0);
        pulse(light, 0);
    }
    particles(background_, kDoorParticles, 0.8662f, 0.22f);
    particles(background_, kDoorParticles, 0.9021f, 0.2187f);
    particles(background_, kCloudStars, 0.442f, 0.8494f);
    shines_[3] = addShine(sign(5, 0.8958f, 0.5431f), {0.07f, 0.4f, 0.84f, 0.45f, 1, 1, 255, false});
    return true;
}

// Null for a number outside 1 to 5, and also for a sign whose frame was missing.
engine::Sprite* BackgroundFx::getSignMask(int sign) const {
    return sign >= 1 && sign <= kSigns ? signs_[sign - 1] : nullptr;
}

engine::Sprite* BackgroundFx::getShine(int sign) const {
    // Stored as signs 1, 2, 3, 5, then 4.
    static const int slot[kSigns] = {0, 1, 2, 4, 3};
    // Sign 4 reads slot[3], which is 4, and sign 5 reads slot[4], which is 3.
    return sign >= 1 && sign <= kSigns ? shines_[slot[sign - 1]] : nullptr;
}

// Needs no BackgroundFx object and keeps no pointers to what it adds. Nothing guards against a
// repeat: each call adds another full set.
void BackgroundFx::addExtraLayer(engine::Sprite* background) {
    if (background == nullptr) return;
    if (engine::Sprite* mask = place(background, signFrame(3), 0.5725f, 0.4275f, kMaskZ)) {
        if (engine::Sprite* shine = place(mask, kShine, 0.131f, 0.5f, kEffectZ)) {
            shine->setScale(0.55f);
            const engine::Vec2 start = fraction(mask, 0.131f, 0.5f);
            // RepeatForever will do here because the wait is a fixed second. The first sweep
            // starts at once, and a round takes 1.6 s.
            shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveTo::create(kSweepSeconds, fraction(mask, 0.8661f, 0.5f)),
                engine::MoveTo::create(kJumpSeconds, start), engine::DelayTime::create(1.0f))));
        }
    }
    if (engine::Sprite* light = place(background, kStreetLight, 0.6277f, 0.5129f, kEffectZ)) {
        light->setScale(1.3f, 1.1f);
        // Matches the low end of the pulse, so this light swings between 180 and 255 and never
        // goes out.
        light->setOpacity(180);
        pulse(light, 180);
    }
    particles(background, kDoorParticles, 0.8662f, 0.22f);
    particles(background, kDoorParticles, 0.9021f, 0.2187f);
    particles(background, kCloudStars, 0.442f, 0.8494f);
}
