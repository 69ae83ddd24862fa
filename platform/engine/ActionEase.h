/*
 * Declares the easing wrappers, which share one base that owns the inner action and forwards
 * start, stop and update to it. A subclass adds only its curve in ease, any parameter of that
 * curve, and the create, clone and reverse that carry it over. Objects come from the static create
 * methods, which return nullptr for a null action. Since a wrapper is itself an ActionInterval, it
 * can be wrapped again.
 */
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Runs an action with its progress reshaped by an easing curve. The
// curves are small variations of one idea and live together here.
class ActionEase : public ActionInterval {
public:
    // Borrowed: the wrapper keeps its reference, so a caller that outlives it must retain the
    // result.
    ActionInterval* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double timeToNextEvent() const override;
    // Passed through so that an outer wrapper or composite also learns of events nested inside.
    bool hasTimedEvents() const override { return inner_ && inner_->hasTimedEvents(); }

    // The eased progress for a linear progress t.
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    // Protected, so outside code cannot delete a wrapper directly; its lifetime goes through
    // retain and release.
    ~ActionEase() override;
    // Meant to run once per object: it retains the action and stores it without releasing an
    // earlier one.
    bool initWithAction(ActionInterval* action);

    ActionInterval* inner_ = nullptr;  // retained
};

// Curves with a rate: t^rate and its mirror images.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    // Replaced by create with the caller's rate; the initial value only covers the time before
    // that.
    float rate_ = 2.f;
};

// Fast start and slow end for rates above 1, using the power 1/rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float rate_ = 2.f;
};

// Applies the rate to both halves, mirrored about the midpoint; its reverse is therefore of the
// same type.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float rate_ = 2.f;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
};

// Slow at both ends and fastest in the middle.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;
};

// Stays close to 0 for most of the run and then rises steeply: at t = 0.5 it is only about 0.03.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
};

// Mirror of the exponential-in curve: about 0.97 of the way is covered by t = 0.5.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
};

// Overshoots: back first (in) or beyond the end (out).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
};

// Reaches the end value early, then falls back in three ever smaller bounces, never going beyond
// 1.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseElasticOut : public ActionEase {
public:
    // The period is measured in progress, not seconds: 0.3 means one swing per 30% of the
    // duration.
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;
    // This curve has no reversed form here, so null must be expected.
    ActionEase* reverse() const override { return nullptr; }

protected:
    float period_ = 0.3f;
};

}  // namespace engine
