/*
 * Gives UI tests a running scene on a clean director, lets them step it frame by frame and feeds
 * touches straight into its event dispatcher. A fixture that overrides SetUp or TearDown has to
 * call the one here as well.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"

namespace uitest {

// A fresh director with a running scene, and fingers to touch it with.
class UiTest : public ::testing::Test {
protected:
    // The director is shared by the whole program, so it is reset both before and after a test.
    // The single advance lets the new scene start before the test body uses it.
    void SetUp() override {
        director()->reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->advance(1.0f / 60.0f);
    }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* events() { return director()->getEventDispatcher(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }

    // Calls with the same id belong to one finger, so down, move and up pair up by default.
    static void down(float x, float y, int id = 1) { events()->injectTouchBegan(id, engine::Vec2(x, y)); }
    static void move(float x, float y, int id = 1) { events()->injectTouchMoved(id, engine::Vec2(x, y)); }
    static void up(float x, float y, int id = 1) { events()->injectTouchEnded(id, engine::Vec2(x, y)); }
    static void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace uitest
