#include "platform/engine/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/ActionManager.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/detail/CoreLog.h"
#include "platform/engine/detail/VirtualTime.h"

namespace engine {

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max() / 4;
const Size kDefaultWinSize(960.f, 640.f);

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>(scheduler_.get())),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

// --- scenes -----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        detail::coreLog("runWithScene: null scene");
        return;
    }
    if (!scenes_.empty()) {
        detail::coreLog("runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        detail::coreLog("replaceScene: null scene");
        return;
    }
    if (scenes_.empty()) {
        pushScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    scenes_.replace(scenes_.size() - 1, scene);
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        detail::coreLog("pushScene: null scene");
        return;
    }
    sendCleanupToScene_ = false;
    scenes_.pushBack(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (scenes_.size() <= 1) {
        end();
        return;
    }
    scenes_.popBack();
    sendCleanupToScene_ = true;
    nextScene_ = scenes_.back();
}

void Director::applyNextScene() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    if (next == old) return;
    next->retain();
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_) old->cleanup();
    }
    runningScene_ = next;
    if (old) old->release();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// --- the frame loop ---------------------------------------------------------

void Director::runFrame(std::uint64_t index) {
    const double t = frameTime(index);
    deltaTime_ = t - frameTime(lastFrame_);
    lastFrame_ = index;
    clock_ = std::max(clock_, t);
    if (endRequested_) {
        purge();
        return;
    }
    inFrame_ = true;
    scheduler_->beginFrame();
    scheduler_->runFunctionsFromMainThread();
    if (nextScene_) applyNextScene();
    // The actions run first, as the engine's own highest-priority update.
    const float scale = scheduler_->getTimeScale();
    if (scale > 0.f) actionManager_->update(deltaTime_ * scale);
    scheduler_->update(deltaTime_);
    scheduler_->endFrame();
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
    inFrame_ = false;
}

void Director::mainLoop() {
    if (inFrame_) {
        detail::coreLog("mainLoop: called from inside a frame; ignored");
        return;
    }
    if (!animating_ || ended_) {
        clock_ += interval_;
        return;
    }
    runFrame(lastFrame_ + 1);
}

void Director::advance(float seconds) {
    runUntil(clock_ + std::max(0.0, detail::exactSeconds(seconds)), false);
}

void Director::fastForward(float seconds) {
    runUntil(clock_ + std::max(0.0, detail::exactSeconds(seconds)), true);
}

std::uint64_t Director::framesUntilDue() const {
    if (nextScene_ || endRequested_ || scheduler_->hasFunctionsToPerform()) return 1;
    // Both looks stop at the first thing due within the next frame: the wait
    // is then one frame whatever else is due (the epsilon below covers the
    // rounding of the scaling).
    double due = scheduler_->timeUntilNextDue(interval_);
    // Due within the next frame: no action can make it sooner, nor the wait
    // shorter than that frame.
    if (due - detail::kTimeEpsilon <= interval_) return 1;
    const float scale = scheduler_->getTimeScale();
    if (scale > 0.f) {
        due = std::min(due, actionManager_->timeUntilNextEvent(interval_ * scale) / scale);
    }
    if (due > 1e12) return kNever;
    if (due <= detail::kTimeEpsilon) return 1;
    const double frames = std::ceil((due - detail::kTimeEpsilon) / interval_);
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(frames));
}

void Director::runUntil(double target, bool skipIdle) {
    if (inFrame_) {
        detail::coreLog("advance/fastForward: called from inside a frame; ignored");
        return;
    }
    while (animating_ && !ended_) {
        const std::uint64_t next = lastFrame_ + 1;
        if (frameTime(next) > target + detail::kTimeEpsilon) break;
        if (!skipIdle) {
            runFrame(next);
            continue;
        }
        const auto lastDue = static_cast<std::uint64_t>(
            std::floor((target + detail::kTimeEpsilon - gridStart_) / interval_));
        if (lastDue == next) {
            // Room for one frame only: every answer below runs that frame
            // (a host fast-forwarding frame by frame asks nothing more).
            runFrame(next);
            continue;
        }
        const std::uint64_t wait = framesUntilDue();
        if (wait >= kNever) {
            runFrame(lastDue);
        } else if (wait > 1 && actionManager_->getNumberOfRunningActions() > 0) {
            // Land on the frame before the due one, then step into it as
            // frame stepping would: callbacks then see every running action
            // exactly where it would stand.
            runFrame(std::min(lastFrame_ + wait - 1, lastDue));
        } else if (wait > 1) {
            // Nothing moves in between: straight to the due frame.
            runFrame(std::min(lastFrame_ + wait, lastDue));
        } else {
            runFrame(next);
        }
    }
    // An ended director's clock stops where it ended.
    if (!ended_) clock_ = std::max(clock_, target);
}

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    // A new grid from now: no catching up on the time spent stopped.
    gridStart_ = clock_;
    lastFrame_ = 0;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::end() {
    endRequested_ = true;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        detail::coreLog("setAnimationInterval: the interval must be positive");
        return;
    }
    gridStart_ = frameTime(lastFrame_);
    lastFrame_ = 0;
    // 1.0f / 50 is a little under 0.02 s; taken as it comes, 150 s of frames
    // would end one frame late. A rate of a whole number of frames a second
    // is taken exactly, anything else to the microsecond.
    const double perSecond = std::round(1.0 / seconds);
    if (perSecond >= 1.0 && std::fabs(1.0 / seconds - perSecond) < 1e-4 * perSecond) {
        interval_ = 1.0 / perSecond;
    } else {
        interval_ = std::max(1e-6, std::round(seconds * 1e6) / 1e6);
    }
}

// --- display ----------------------------------------------------------------

void Director::setContentScaleFactor(float factor) {
    if (factor > 0.f) contentScaleFactor_ = factor;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kDefaultWinSize;
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * contentScaleFactor_;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

// --- ending and starting over -------------------------------------------------

void Director::purge() {
    if (runningScene_) {
        Scene* old = runningScene_;
        runningScene_ = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    nextScene_ = nullptr;
    scenes_.clear();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->clearActiveTouches();
    eventDispatcher_->setEnabled(true);
    scheduler_->reset();
    // Releasing can autorelease more; a few rounds settle it.
    for (int round = 0; round < 8 && AutoreleasePool::getInstance()->size() > 0; ++round) {
        AutoreleasePool::getInstance()->clear();
    }
    if (view_) {
        view_->end();
        setOpenGLView(nullptr);
    }
    endRequested_ = false;
    ended_ = true;
}

void Director::reset() {
    if (inFrame_) {
        detail::coreLog("reset: called from inside a frame; ignored");
        return;
    }
    purge();
    ended_ = false;
    animating_ = true;
    interval_ = 1.0 / 60.0;
    clock_ = 0.0;
    gridStart_ = 0.0;
    lastFrame_ = 0;
    deltaTime_ = 0.0;
    totalFrames_ = 0;
    displayStats_ = false;
    clearColor_ = Color4F(0.f, 0.f, 0.f, 1.f);
    contentScaleFactor_ = 1.f;
}

}  // namespace engine
