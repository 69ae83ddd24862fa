#pragma once

#include "tests/support/SilentHost.h"
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/HostBridge.h"
#include "platform/engine/Director.h"
#include "platform/engine/Vec2.h"
#include "tests/support/TempDir.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class GameScene;
class Player;

// A host that answers nothing that matters, online.
using TableHost = testsupport::SilentHost;

// Each test: a fresh director, settings store and app singletons, the
// assets of the repository; touches go in through the event dispatcher.
class TableScreenFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void show(engine::Scene* scene);
    void advance(float seconds) { engine::Director::getInstance()->advance(seconds); }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    static engine::Vec2 centreOf(const engine::Node* node);
    void tap(const engine::Node* node);
    // Drags from one world point to another through a few moves.
    void drag(const engine::Vec2& from, const engine::Vec2& to);
    // Taps the pop-up's first button when the running screen shows one.
    bool answerPopup();
    // Plays the table on frame by frame (the local seat's turns time out and
    // its assistant plays them), answering pop-ups, until the condition
    // holds; false once the game is over or `limit` virtual seconds passed.
    bool playTableUntil(GameScene* table, const std::function<bool()>& condition, double limit);

    testsupport::TempDir dir;
    TableHost host;
};
