/*
 * Checks how a host drives the engine: through a view that maps its frame and touches to design
 * units, and through an application whose life cycle calls start, stop and resume the frames. The
 * view tests use the engine fixture's scene. The application tests let a small recording
 * application build its own view and scene, then compare its log and tick count with the time run.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "tests/platform/engine/EngineFixture.h"

using namespace engine;

namespace {

using ViewTest = enginetest::EngineTest;

TEST_F(ViewTest, NoBorderCoversTheFrameAndCropsTheLongerSide) {
    GLView* view = GLView::createWithRect("t", Rect(0.f, 0.f, 2400.f, 1080.f));
    director()->setOpenGLView(view);
    view->setDesignResolutionSize(1920.f, 1080.f, ResolutionPolicy::NoBorder);
    // 2400/1920 = 1.25 > 1080/1080: scaled by 1.25, so 216 design units of
    // height fall off the frame.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(director()->getVisibleSize().width, 1920.f);
    // The frame's 1080 divided by 1.25 leaves 864 units visible. The 216 cut off are shared
    // equally between top and bottom, so the visible area starts at y = 108.
    EXPECT_FLOAT_EQ(director()->getVisibleSize().height, 864.f);
    EXPECT_FLOAT_EQ(director()->getVisibleOrigin().y, 108.f);
    EXPECT_EQ(director()->getWinSize(), Size(1920.f, 1080.f));
}

TEST_F(ViewTest, HostTouchesArriveInDesignUnitsYUp) {
    GLView* view = GLView::createWithRect("t", Rect(0.f, 0.f, 2400.f, 1080.f));
    director()->setOpenGLView(view);
    view->setDesignResolutionSize(1920.f, 1080.f, ResolutionPolicy::NoBorder);
    Vec2 seen;
    auto* l = EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The position is copied out here, during the call, and
    // compared afterwards.
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen = t->getLocation();
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    // The frame's top-left corner is the visible area's top-left corner.
    const std::intptr_t ids[] = {4};
    const float xs[] = {0.f};
    const float ys[] = {0.f};
    view->handleTouchesBegin(1, ids, xs, ys);
    EXPECT_NEAR(seen.x, 0.f, 1e-3);
    EXPECT_NEAR(seen.y, 108.f + 864.f, 1e-3);
    view->handleTouchesEnd(1, ids, xs, ys);
}

// Logs each life cycle call and counts one tick per second of scene time. The scheduled callback
// holds a plain pointer to this object, so the scene must not run frames after the application is
// gone.
class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        log.push_back("launch");
        Director* d = Director::getInstance();
        d->setOpenGLView(GLView::create("Demo"));
        d->setAnimationInterval(1.0 / 60);
        Scene* s = Scene::create();
        s->schedule([this](float) { ++ticks; }, 1.f, "tick");
        d->runWithScene(s);
        // The view and scene are already set up when this is returned, so a refused launch differs
        // from a good one only in the result.
        return launchSucceeds;
    }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    std::vector<std::string> log;
    int ticks = 0;
    bool launchSucceeds = true;
};

// The Director is shared by the whole process, so it is reset on both sides of a test to keep one
// application's scene and view from reaching the next.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

// Three seconds give 3 ticks. The 10 s spent in the background are dropped, not caught up, so one
// more second after the return makes 4.
TEST_F(ApplicationTest, LifeCycleCallsArriveOnceEach) {
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    ASSERT_EQ(app.runFor(3.f), 0);
    EXPECT_EQ(app.ticks, 3);
    app.enterBackground();
    app.enterBackground();  // a repeated notice is not passed on
    Director::getInstance()->advance(10.f);
    EXPECT_EQ(app.ticks, 3);  // no frames while in the background
    app.enterForeground();
    Director::getInstance()->advance(1.f);
    EXPECT_EQ(app.ticks, 4);
    EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "background", "foreground"}));
}

TEST_F(ApplicationTest, FailedLaunchReportsAnExitCode) {
    RecordingApp app;
    app.launchSucceeds = false;
    EXPECT_EQ(app.runFor(1.f), 1);
}

// Creating an application makes it the current one. Destroying that one leaves none: the older
// application, though still alive, does not take over again.
TEST_F(ApplicationTest, NewestApplicationIsTheCurrentOne) {
    auto first = std::make_unique<RecordingApp>();
    auto second = std::make_unique<RecordingApp>();
    EXPECT_EQ(Application::getInstance(), second.get());
    second.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
