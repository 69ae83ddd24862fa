/*
 * Prepares the app for a table test and drives it with simulated touches on a virtual clock. SetUp
 * has to run first, because show and the gestures work on the director and view it prepares. The
 * gestures take their points in world space, mostly from centreOf, and inject them into the
 * director's event dispatcher. Each gesture also runs frames, so its effect can be checked once
 * the call returns. answerPopup taps along the same path, and playTableUntil calls it while it
 * winds the clock forward.
 */
#include "tests/table/screens/TableScreenFixture.h"

#include "ai/ComputerPlayers.h"
#include "app/ScreenRoutes.h"
#include "core/ResolutionManager.h"
#include "tests/support/AppReset.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpClient.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenServices.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"
#include "ui/VNScene.h"

void TableScreenFixture::SetUp() {
    testsupport::beginAppTest(dir.file("settings.sqlite"), dir.path() + "/", &host);
    engine::GLView* view = engine::GLView::create("table");
    view->setFrameSize(2495.f, 1152.f);
    engine::Director::getInstance()->setOpenGLView(view);
    // Called for the instance alone, once the director has its view.
    ResolutionManager::getInstance();
    // One deal every run (the shared engine seeds itself from the system's
    // entropy otherwise); a test that wants another seeds it itself.
    engine::RandomHelper::seed(1);
    // The table's ways out open the screens the app's routes make; its
    // computer seats and the local seat's assistant are handed out as at launch.
    VNDataManager::getInstance()->setSceneMaker(&createSceneForRoute);
    installComputerPlayers();
}

void TableScreenFixture::TearDown() { testsupport::endAppTest(); }

void TableScreenFixture::show(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director* director = engine::Director::getInstance();
    // The first scene of a test starts the director; a later one takes the place of the scene that
    // runs.
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    // One frame lets the director act on the new scene before the test looks at it.
    advance(1.f / 60.f);
}

engine::Vec2 TableScreenFixture::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

void TableScreenFixture::tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Director::getInstance()->getEventDispatcher()->injectTap(1, centreOf(node));
    advance(1.f / 60.f);
}

void TableScreenFixture::drag(const engine::Vec2& from, const engine::Vec2& to) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->injectTouchBegan(1, from);
    advance(1.f / 60.f);
    for (int i = 1; i <= 3; ++i) {
        // The moves land at one, two and three thirds of the way: a drag from x = 0 to x = 90
        // reports 30, 60 and 90. The last move is already at the target, so the finger lifts where
        // it was last seen.
        events->injectTouchMoved(1, from + (to - from) * (static_cast<float>(i) / 3.f));
        advance(1.f / 60.f);
    }
    events->injectTouchEnded(1, to);
    advance(1.f / 60.f);
}

bool TableScreenFixture::answerPopup() {
    // A running scene that is not a VNScene gives null here and counts as having no pop-up.
    auto* screen = dynamic_cast<VNScene*>(running());
    CommonPopup* popup = screen ? screen->getCommonPopup() : nullptr;
    if (!popup || !popup->isVisible()) return false;
    for (const char* group : {"oneButton", "twoButton"}) {
        engine::Node* box = popup->findDescendantByName(group);
        // The visible group decides which btnOK is tapped, as both groups are searched for a
        // button of that name. On a two-button question this is the confirming answer.
        if (box && box->isVisible()) {
            if (engine::Node* ok = box->findDescendantByName("btnOK")) {
                tap(ok);
                return true;
            }
        }
    }
    return false;
}

bool TableScreenFixture::playTableUntil(GameScene* table, const std::function<bool()>& condition, double limit) {
    engine::Director* director = engine::Director::getInstance();
    // The limit is in virtual seconds, so a slow machine does not shorten the game.
    const double end = director->getVirtualTime() + limit;
    while (!condition()) {
        // A finished game also ends the wait, since a condition that needs more play could no
        // longer come true. The condition itself still gives the answer.
        if (director->getVirtualTime() > end || table->getGameManager()->isGameOver()) return condition();
        answerPopup();
        director->fastForward(1.f / 60.f);
    }
    return true;
}
