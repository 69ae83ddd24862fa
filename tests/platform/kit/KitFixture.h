#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/TempDir.h"

// Each case gets its own writable folder and settings store.
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path() + "/");
        engine::UserDefault::setDatabasePath(dir_.file("settings.sqlite"));
        engine::Director::getInstance()->mainLoop();  // nothing queued from before
    }
    void TearDown() override {
        engine::Director::getInstance()->mainLoop();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDatabasePath("");
        engine::FileUtils::getInstance()->setWritablePath("");
    }

    static void nextFrame() { engine::Director::getInstance()->mainLoop(); }

    // Runs frames until done() holds or a few seconds of real time pass
    // (replies that come from a worker thread).
    static bool framesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            nextFrame();
        }
        return true;
    }

    const testsupport::TempDir& dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
};
