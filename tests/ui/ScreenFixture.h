#pragma once

#include "tests/support/SilentHost.h"
#include <gtest/gtest.h>

#include <string>

#include "core/HostBridge.h"
#include "platform/engine/Director.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/TempDir.h"
#include "ui/VNScene.h"

namespace engine {
class Node;
}

// A host whose only answer that matters here is the network state.
class QuietHost : public testsupport::SilentHost {
public:
    bool network = true;
    int networkAsked = 0;
    bool isConnetToNetwork() override {
        ++networkAsked;
        return network;
    }
};

// A plain screen on the base class.
using PlainScreen = testsupport::PlainScreen;

// Each test: a fresh director on a given frame, its own settings store and
// writable folder, fresh app singletons, the layouts of assets/.
class ScreenFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new view of this frame size and the resolution chosen for it.
    void useFrame(float width, float height);
    // Shows the scene (it is entered at the next frame) and runs one frame.
    void show(engine::Scene* scene);
    void advance(float seconds) { engine::Director::getInstance()->advance(seconds); }
    // A finger down and up on the middle of the node.
    void tap(engine::Node* node);
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    testsupport::TempDir dir;
    QuietHost host;
};
