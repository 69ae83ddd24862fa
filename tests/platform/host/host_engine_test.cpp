#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/TextField.h"
#include "platform/host/HostCalls.h"
#include "platform/host/HostEngine.h"
#include "platform/host/Shutdown.h"
#include "tests/support/TempDir.h"

using engine::Director;
using engine::HostEngine;
using engine::KeyCode;

namespace {

// What the host's application was told, kept outside it (the end deletes it).
struct AppEvents {
    std::vector<std::string> events;
};

// The smallest application: a scene with a counter that runs every frame.
class CountingApp : public engine::Application {
public:
    explicit CountingApp(AppEvents* out) : out_(out) {}
    bool applicationDidFinishLaunching() override {
        out_->events.push_back("launch");
        engine::Scene* scene = engine::Scene::create();
        scene->schedule([this](float) { ++frames; }, "count");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        out_->events.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        out_->events.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    void applicationWillTerminate() override { out_->events.push_back("terminate"); }
    int frames = 0;

private:
    AppEvents* out_;
};

class HostEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::shutdown();
        engine::setLogObserver([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        });
        app_ = static_cast<CountingApp*>(
            engine::Application::adoptHostInstance(std::make_unique<CountingApp>(&events_)));
    }
    void TearDown() override {
        if (HostEngine::isRunning()) HostEngine::end();
        engine::shutdown();
        engine::setLogObserver(nullptr);
    }

    bool start(int width = 960, int height = 640) {
        return HostEngine::start(width, height, dir_.file("data"), testsupport::sourceDir() + "/assets");
    }
    // The log lines since the last look that hold `part`.
    std::vector<std::string> logged(const std::string& part) {
        std::lock_guard<std::mutex> lock(logMutex_);
        std::vector<std::string> kept;
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) kept.push_back(line);
        log_.clear();
        return kept;
    }
    static void onAnotherThread(const std::function<void()>& call) { std::thread(call).join(); }
    static std::size_t queued() { return Director::getInstance()->getScheduler()->queuedFunctionCount(); }

    testsupport::TempDir dir_;
    AppEvents events_;
    CountingApp* app_ = nullptr;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

struct Call {
    const char* name;
    std::function<void()> call;
};

const std::vector<Call>& everyCall() {
    static const std::vector<Call> calls = {
        {"step", [] { HostEngine::step(0.0); }},
        {"pause", [] { HostEngine::pause(); }},
        {"resume", [] { HostEngine::resume(); }},
        {"touches", [] { HostEngine::touches(HostEngine::Touch::Began, {1}, {10.f}, {10.f}); }},
        {"key press", [] { HostEngine::key(KeyCode::Back, true); }},
        {"text", [] { HostEngine::insertText("a"); }},
        {"delete", [] { HostEngine::deleteBackward(); }},
        {"size change", [] { HostEngine::surfaceChanged(800, 600); }},
        {"end", [] { HostEngine::end(); }},
    };
    return calls;
}

// Before the start and after the end every call is refused with a line in
// the log, and leaves no work behind.
TEST_F(HostEngineTest, CallsBeforeTheStartAndAfterTheEndAreRefused) {
    for (const char* when : {"before the start", "after the end"}) {
        for (const Call& c : everyCall()) {
            c.call();
            EXPECT_EQ(logged(std::string(c.name) + " refused: the engine is not running").size(), 1u)
                << c.name << " " << when;
            EXPECT_EQ(queued(), 0u) << c.name << " " << when;
        }
        if (std::string(when) == "before the start") {
            ASSERT_TRUE(start());
            HostEngine::end();
            EXPECT_FALSE(HostEngine::isRunning());
        }
    }
    EXPECT_EQ(events_.events, (std::vector<std::string>{"launch", "terminate"}));
}

// The start takes the surface and the folders (the writable one is made),
// then launches the application; a start that cannot be made leaves the
// engine unstarted, so a good one may follow.
TEST_F(HostEngineTest, TheStartTakesTheSurfaceAndTheFoldersOrIsRefused) {
    std::ofstream(dir_.file("a file")) << "x";
    const struct {
        const char* name;
        int width, height;
        std::string writable, assets;
        const char* reason;
    } refused[] = {
        {"no size", 0, 640, dir_.file("data"), "", "the surface has no size"},
        {"a writable folder under a file", 960, 640, dir_.file("a file") + "/data", "",
         "the writable folder cannot be made"},
        {"no asset folder", 960, 640, "", dir_.file("missing"), "no asset folder at"},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(HostEngine::start(r.width, r.height, r.writable, r.assets)) << r.name;
        EXPECT_EQ(logged(r.reason).size(), 1u) << r.name;
        EXPECT_FALSE(HostEngine::isRunning()) << r.name;
    }
    EXPECT_TRUE(events_.events.empty());

    ASSERT_TRUE(start(1280, 720));
    EXPECT_EQ(events_.events, std::vector<std::string>{"launch"});
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize().width, 1280.f);
    EXPECT_EQ(view->getFrameSize().height, 720.f);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("data")));
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), dir_.file("data") + "/");
    EXPECT_EQ(engine::FileUtils::getInstance()->getDefaultResourceRootPath(), testsupport::sourceDir() + "/assets/");

    EXPECT_FALSE(start());
    EXPECT_EQ(logged("start refused: the engine has started already").size(), 1u);
}

// Frames run on the thread that started the engine, between frames only.
TEST_F(HostEngineTest, FramesRunOnlyOnTheMainThreadAndNeverInsideAFrame) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(HostEngine::step(0.0));
    const int frames = app_->frames;
    bool stepped = true;
    onAnotherThread([&] { stepped = HostEngine::step(0.0); });
    EXPECT_FALSE(stepped);
    EXPECT_EQ(logged("step refused: not called on the engine's main thread").size(), 1u);
    EXPECT_EQ(app_->frames, frames);

    bool inner = true;
    Director::getInstance()->getRunningScene()->scheduleOnce([&](float) { inner = HostEngine::step(0.0); }, 0.f,
                                                               "inner");
    EXPECT_TRUE(HostEngine::step(0.0));
    EXPECT_TRUE(HostEngine::step(0.0));
    EXPECT_FALSE(inner);
    EXPECT_EQ(logged("step refused: the engine is busy").size(), 1u);

    // Elapsed time runs the frames due in it, a long stall no more than 0.1 s of them.
    const struct {
        double seconds;
        int frames;
    } steps[] = {{1.0 / 60, 1}, {0.0, 1}, {3.0 / 60, 3}, {5.0, 6}, {-1.0, 1}};
    for (const auto& s : steps) {
        const int before = app_->frames;
        EXPECT_TRUE(HostEngine::step(s.seconds));
        EXPECT_EQ(app_->frames - before, s.frames) << s.seconds << " s";
    }
}

// Input from any thread reaches the engine at the main thread's next step,
// in the order it came: touches at surface pixels (y down) arrive in design
// units, keys, text for the field with the keyboard, the surface's last size.
TEST_F(HostEngineTest, InputFromAnyThreadArrivesAtTheNextStepInOrder) {
    ASSERT_TRUE(start(960, 640));
    ASSERT_TRUE(HostEngine::step(0.0));
    Director* director = Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> seen;
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen.push_back("began " + std::to_string(std::lround(t->getLocation().x)) + "," +
                       std::to_string(std::lround(t->getLocation().y)));
        return true;
    };
    touch->onTouchMoved = [&](engine::Touch*, engine::Event*) { seen.push_back("moved"); };
    touch->onTouchEnded = [&](engine::Touch*, engine::Event*) { seen.push_back("ended"); };
    touch->onTouchCancelled = [&](engine::Touch*, engine::Event*) { seen.push_back("cancelled"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key, engine::Event*) {
        seen.push_back(key == KeyCode::Back ? "back" : "another key");
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    auto* field = engine::ui::TextField::create();
    scene->addChild(field);
    field->attachWithIME();

    onAnotherThread([] {
        HostEngine::touches(HostEngine::Touch::Began, {3}, {100.f}, {40.f});
        HostEngine::touches(HostEngine::Touch::Moved, {3}, {110.f}, {40.f});
        HostEngine::touches(HostEngine::Touch::Ended, {3}, {110.f}, {40.f});
        HostEngine::touches(HostEngine::Touch::Began, {4}, {960.f}, {0.f});
        HostEngine::touches(HostEngine::Touch::Cancelled, {4}, {960.f}, {0.f});
        HostEngine::key(KeyCode::Back, true);
        HostEngine::key(KeyCode::Back, false);
        HostEngine::insertText("na\xC3\xAFve");
        HostEngine::deleteBackward();
        HostEngine::surfaceChanged(800, 600);
        HostEngine::surfaceChanged(1024, 768);
    });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(field->getString(), "");
    ASSERT_TRUE(HostEngine::step(0.0));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began 100,600", "moved", "ended", "began 960,640", "cancelled", "back"}));
    EXPECT_EQ(field->getString(), "na\xC3\xAFv");
    EXPECT_EQ(director->getOpenGLView()->getFrameSize().width, 1024.f);
    EXPECT_EQ(director->getOpenGLView()->getFrameSize().height, 768.f);

    // Touches that are no touches are refused as they come.
    const struct {
        const char* name;
        std::vector<int> ids;
        std::vector<float> xs, ys;
    } bad[] = {
        {"no finger", {}, {}, {}},
        {"fewer places than fingers", {1, 2}, {1.f}, {1.f, 2.f}},
        {"a place that is none", {1}, {std::nanf("")}, {1.f}},
        {"a place at infinity", {1}, {1.f}, {INFINITY}},
    };
    for (const auto& b : bad) {
        HostEngine::touches(HostEngine::Touch::Began, b.ids, b.xs, b.ys);
        EXPECT_EQ(logged("touches refused").size(), 1u) << b.name;
    }
    HostEngine::surfaceChanged(-1, 600);
    EXPECT_EQ(logged("size change refused").size(), 1u);
    EXPECT_EQ(queued(), 0u);
}

// A host that calls faster than the frames take its work is refused once
// as many calls wait as the queue holds, with one log line for the burst,
// and heard again once the main thread has caught up.
TEST_F(HostEngineTest, AFloodOfCallsIsRefusedOnceTheQueueIsFull) {
    ASSERT_TRUE(start());
    HostEngine::step(0.0);
    logged("");
    onAnotherThread([] {
        for (std::size_t i = 0; i < engine::kMostWaitingCalls + 5; ++i) HostEngine::key(KeyCode::Menu, false);
    });
    EXPECT_EQ(queued(), engine::kMostWaitingCalls);
    EXPECT_EQ(logged("host calls refused").size(), 1u);
    while (queued() > 0) HostEngine::step(0.0);
    HostEngine::key(KeyCode::Menu, false);
    EXPECT_EQ(logged("host calls taken again: 5 were refused").size(), 1u);
    EXPECT_EQ(queued(), 1u);
}

// Hosts on several threads racing for the last places never pass the bound;
// nor do they while a frame has taken a batch of the queued work out of the
// queue, runs the first and, its budget spent, puts the rest back.
TEST_F(HostEngineTest, HostsOnSeveralThreadsNeverPassTheQueuesBound) {
    ASSERT_TRUE(start());
    HostEngine::step(0.0);
    std::atomic<std::size_t> accepted{0};
    const auto flood = [&accepted](std::size_t callsEach) {
        std::vector<std::thread> hosts;
        for (int t = 0; t < 8; ++t)
            hosts.emplace_back([&accepted, callsEach] {
                for (std::size_t i = 0; i < callsEach; ++i)
                    if (engine::queueHostCall([] {})) ++accepted;
            });
        for (std::thread& host : hosts) host.join();
    };
    // The first queued call floods again when it runs, from inside the frame.
    ASSERT_TRUE(engine::queueHostCall([&flood] { flood(100); }));
    flood(engine::kMostWaitingCalls / 4);
    EXPECT_EQ(accepted + 1, engine::kMostWaitingCalls);
    EXPECT_EQ(queued(), engine::kMostWaitingCalls);

    engine::Scheduler* scheduler = Director::getInstance()->getScheduler();
    const double budget = scheduler->getMainThreadBudget();
    scheduler->setMainThreadBudget(1e-9);  // spent by the first call
    accepted = 0;
    HostEngine::step(0.0);
    scheduler->setMainThreadBudget(budget);
    EXPECT_EQ(accepted, 1u) << "the one place the first call left";
    EXPECT_EQ(queued(), engine::kMostWaitingCalls);
}

// Pause stops the frame loop; the resume, queued like all input, still
// reaches the stopped loop at the next step, and the frames go on.
TEST_F(HostEngineTest, PauseStopsTheFramesAndTheResumeReachesTheStoppedLoop) {
    ASSERT_TRUE(start());
    HostEngine::step(0.0);
    onAnotherThread([] { HostEngine::pause(); });
    HostEngine::step(0.0);
    const int paused = app_->frames;
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(HostEngine::step(1.0 / 60));
    EXPECT_EQ(app_->frames, paused);
    EXPECT_TRUE(app_->isInBackground());
    onAnotherThread([] { HostEngine::resume(); });
    HostEngine::step(1.0 / 60);
    HostEngine::step(1.0 / 60);
    EXPECT_GT(app_->frames, paused);
    EXPECT_FALSE(app_->isInBackground());
    EXPECT_EQ(events_.events, (std::vector<std::string>{"launch", "background", "foreground"}));
}

// The end is asked from anywhere and done on the main thread, outside a
// frame: right away there, after the next frame when asked elsewhere or
// from inside a frame. The application ends with it.
TEST_F(HostEngineTest, TheEndComesOnTheMainThreadBetweenFrames) {
    const struct {
        const char* name;
        std::function<void()> ask;
        bool endsAtOnce;
    } ends[] = {
        {"on the main thread", [] { HostEngine::end(); }, true},
        {"from another thread", [] { std::thread([] { HostEngine::end(); }).join(); }, false},
        {"inside a frame",
         [] { Director::getInstance()->getRunningScene()->scheduleOnce([](float) { HostEngine::end(); }, 0.f, "end"); },
         false},
    };
    for (const auto& e : ends) {
        if (!engine::Application::hasHostInstance()) {
            events_.events.clear();
            app_ = static_cast<CountingApp*>(
                engine::Application::adoptHostInstance(std::make_unique<CountingApp>(&events_)));
        }
        ASSERT_TRUE(start()) << e.name;
        HostEngine::step(0.0);
        e.ask();
        EXPECT_EQ(HostEngine::isRunning(), !e.endsAtOnce) << e.name;
        if (!e.endsAtOnce) {
            EXPECT_FALSE(HostEngine::step(0.0)) << e.name;
        }
        EXPECT_FALSE(HostEngine::isRunning()) << e.name;
        EXPECT_EQ(events_.events.back(), "terminate") << e.name;
        EXPECT_FALSE(engine::Application::hasHostInstance()) << e.name;
        EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr) << e.name;
    }
}

}  // namespace
