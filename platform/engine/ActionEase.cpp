/*
 * Wraps an interval action and plays it with bent timing. The wrapper keeps the clock:
 * ActionInterval turns elapsed time into linear progress, and update passes ease(t) on to the
 * inner action without stepping it. Every create refuses a null action, retains the inner one
 * through initWithAction and returns an autoreleased wrapper, so inner_ is set before a created
 * object can be started, updated or stopped. clone copies the inner action together with the
 * curve's parameters, and reverse yields nullptr when the inner action has no reverse.
 */
#include "platform/engine/ActionEase.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves leave the 0..1 range: with this value the dip and the overshoot are
// each about 10% of the distance.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75;
// each later one shifts t to its own low point and rises from 0.75, 0.9375 or 0.984375. For t =
// 0.5 the shifted t is about -0.0455, which gives 0.015625 + 0.75 = 0.765625.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Templated so that each create gets its concrete type back. After autorelease the caller holds no
// reference of its own and must retain the object to keep it.
template <class E>
E* finish(E* ease) {
    ease->autorelease();
    return ease;
}

}  // namespace

ActionEase::~ActionEase() {
    // inner_ is still null if initWithAction was not run or refused its argument.
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    inner_ = action;
    // The wrapper runs exactly as long as the action it wraps; easing changes the pace within that
    // time, not the length.
    duration_ = action->getExactDuration();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the wrapper's clock is advanced later, but the inner action still needs its target
    // before the first update reaches it.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Stops in the opposite order to the start, so the inner action ends while the wrapper still
    // has its target.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The eased value may lie outside 0..1 with the back and elastic curves, so the inner action
    // must cope with progress below 0 or above 1.
    inner_->update(ease(t));
}

double ActionEase::timeToNextEvent() const {
    // Events inside come at eased times; look at every frame then.
    if (inner_->hasTimedEvents()) return 0.0;
    // With no events inside, the next moment of interest is the wrapper's own end, which easing
    // does not move.
    return ActionInterval::timeToNextEvent();
}

// --- rate curves --------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    // Checked before allocation, so nothing needs undoing; it also lets clone pass on a null inner
    // copy as a null result.
    if (!action) return nullptr;
    auto* e = new EaseIn();
    e->initWithAction(action);
    e->rate_ = rate;
    return finish(e);
}
// With rate 2, t = 0.5 gives 0.25: a slow start for rates above 1. Rate 1 is linear.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseOut::create(r, 1.f / rate_)) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = new EaseOut();
    e->initWithAction(action);
    e->rate_ = rate;
    return finish(e);
}
// The exponent is inverted, so rates above 1 start fast: with rate 2, t = 0.5 gives about 0.71.
// The rate must not be 0.
float EaseOut::ease(float t) const { return std::pow(t, 1.f / rate_); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseIn::create(r, 1.f / rate_)) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = new EaseInOut();
    e->initWithAction(action);
    e->rate_ = rate;
    return finish(e);
}
float EaseInOut::ease(float t) const {
    // Doubling t gives each half its own 0..1 run. With rate 2, t = 0.25 becomes 0.5 and yields
    // 0.125, while t = 0.75 becomes 1.5 and yields 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2.f - t, rate_);
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    // The curve is symmetric about its midpoint, so the reversed action keeps the same rate.
    return r ? create(r, rate_) : nullptr;
}

// --- sine -----------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseSineIn();
    e->initWithAction(action);
    return finish(e);
}
float EaseSineIn::ease(float t) const { return 1.f - std::cos(t * kPi / 2.f); }
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    // Played backwards, the sine-in curve is the sine-out curve: 1 - easeIn(1 - t) equals sin(t *
    // pi / 2).
    return r ? static_cast<ActionEase*>(EaseSineOut::create(r)) : nullptr;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseSineOut();
    e->initWithAction(action);
    return finish(e);
}
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.f); }
EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseSineIn::create(r)) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseSineInOut();
    e->initWithAction(action);
    return finish(e);
}
// Half a cosine wave scaled to 0..1; it passes 0.5 at t = 0.5 and is symmetric, so reverse can
// reuse the same class.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }
EaseSineInOut* EaseSineInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

// --- exponential ------------------------------------------------------------------

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseExponentialIn();
    e->initWithAction(action);
    return finish(e);
}
float EaseExponentialIn::ease(float t) const {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly
    // 0.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
EaseExponentialIn* EaseExponentialIn::clone() const { return create(inner_->clone()); }
ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseExponentialOut::create(r)) : nullptr;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseExponentialOut();
    e->initWithAction(action);
    return finish(e);
}
float EaseExponentialOut::ease(float t) const {
    // The end is pinned for the same reason: 1 - 2^-10 would leave the inner action just short of
    // its final state.
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}
EaseExponentialOut* EaseExponentialOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseExponentialIn::create(r)) : nullptr;
}

// --- back -------------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseBackIn();
    e->initWithAction(action);
    return finish(e);
}
float EaseBackIn::ease(float t) const {
    // Negative until t reaches about 0.63, which pulls the action back before it goes forward: t =
    // 0.5 gives about -0.088.
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseBackOut::create(r)) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseBackOut();
    e->initWithAction(action);
    return finish(e);
}
float EaseBackOut::ease(float t) const {
    // Moves t to -1..0, so this is the back-in curve turned around its end: it passes 1 and then
    // settles on it.
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseBackIn::create(r)) : nullptr;
}

// --- bounce and elastic -------------------------------------------------------------

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseBounceOut();
    e->initWithAction(action);
    return finish(e);
}
float EaseBounceOut::ease(float t) const { return bounceOut(t); }
EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }
// Always null, even if the inner action could be reversed, so callers must check the result.
ActionEase* EaseBounceOut::reverse() const { return nullptr; }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (!action) return nullptr;
    auto* e = new EaseElasticOut();
    e->initWithAction(action);
    // ease divides by the period, so zero and negative values fall back to the default.
    e->period_ = period > 0.f ? period : 0.3f;
    return finish(e);
}
float EaseElasticOut::ease(float t) const {
    // Both ends are exact; at t = 1 the decaying wave would otherwise still leave a small
    // remainder.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // A quarter-period shift starts the sine at -1, so the curve leaves from 0. With period 0.3 it
    // first peaks near t = 0.15, at about 1.35.
    const float s = period_ / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period_) + 1.f;
}
EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }

}  // namespace engine
