#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace enginetest {

// Each test starts and ends with a fresh director and a running scene.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->advance(director()->getAnimationInterval());
    }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Frames at 60 fps.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }

    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
