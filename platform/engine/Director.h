#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vector.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// Runs the frame loop over a virtual clock.
//
// One frame: run the functions queued for the main thread, switch to a
// pending scene, run the scheduler (the actions first), drain the autorelease
// pool. Frames fall on a grid of the frame interval. A host steps the clock in
// real time (mainLoop once per frame), a test by hand (advance), and
// fastForward as fast as the CPU goes, skipping frames in which nothing is
// due: callbacks then run in the same order at the same virtual times as with
// frame stepping. (Only getDeltaTime and getTotalFrames tell the two
// apart: a frame that ends a skip spans the skipped time.)
class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // --- scenes -------------------------------------------------------------
    // Scene changes take effect at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene being shown (a pending one shows from the next frame).
    Scene* getRunningScene() const { return runningScene_; }
    bool hasPendingScene() const { return nextScene_ != nullptr; }
    // The scene that shows from the next frame, or null.
    Scene* getPendingScene() const { return nextScene_; }

    // --- the frame loop -----------------------------------------------------
    // Runs one frame one frame interval after the last (hosts, each tick).
    void mainLoop();
    // Moves the clock on by `seconds`, running every frame that falls due.
    void advance(float seconds);
    // The same, skipping frames in which nothing is due.
    void fastForward(float seconds);
    // Frames run only while animating; a stopped loop lets time pass unseen
    // and restarts without catching up.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    // Ends the director at the next frame: the scenes go, the loop stops.
    void end();
    bool isEnded() const { return ended_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    // The frame time of the frame being run (or the last one).
    float getDeltaTime() const { return static_cast<float>(deltaTime_); }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds of virtual time since the start (or the last reset).
    double getVirtualTime() const { return clock_; }

    // --- display ------------------------------------------------------------
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The design size (the view's, or a default when there is no view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Back to a newly made director: scenes, schedules, actions, listeners,
    // queued functions, the view and the clock all go. For tests and hosts
    // that start over.
    void reset();

private:
    Director();
    ~Director() = delete;

    void runFrame(std::uint64_t frameIndex);
    void runUntil(double target, bool skipIdle);
    double frameTime(std::uint64_t index) const { return gridStart_ + static_cast<double>(index) * interval_; }
    std::uint64_t framesUntilDue() const;
    void applyNextScene();
    void purge();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;

    Vector<Scene*> scenes_;  // bottom to top; the top is running or next
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;

    double interval_ = 1.0 / 60.0;
    double clock_ = 0.0;
    double gridStart_ = 0.0;       // time of frame index 0 of the current grid
    std::uint64_t lastFrame_ = 0;  // index of the last frame run on the grid
    double deltaTime_ = 0.0;
    std::uint64_t totalFrames_ = 0;
    bool animating_ = true;
    bool inFrame_ = false;
    bool endRequested_ = false;
    bool ended_ = false;

    bool displayStats_ = false;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
    float contentScaleFactor_ = 1.f;
    GLView* view_ = nullptr;
};

}  // namespace engine
