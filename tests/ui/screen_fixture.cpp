/*
 * Wraps each screen test in an app test with its own settings file and a 1024 by 768 frame, and
 * gives tests helpers to show a scene or tap a node.
 */
#include "tests/ui/ScreenFixture.h"

#include "tests/support/AppReset.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpClient.h"
#include "ui/ScreenServices.h"

void ScreenFixture::SetUp() {
    testsupport::beginAppTest(dir.file("settings.sqlite"), dir.path() + "/", &host);
    useFrame(1024.0f, 768.0f);
}

void ScreenFixture::TearDown() { testsupport::endAppTest(); }

void ScreenFixture::useFrame(float width, float height) { testsupport::useTestFrame(width, height); }

void ScreenFixture::show(engine::Scene* scene) {
    // A fatal assertion leaves only this helper; the calling test goes on even when the scene is
    // null.
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(testsupport::showScene(scene));
}

void ScreenFixture::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    // Goes through world space so that the node's position and its parents count: a 200 by 80 node
    // is hit at its local point (100, 40).
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    engine::Director::getInstance()->getEventDispatcher()->injectTap(1, at);
}
