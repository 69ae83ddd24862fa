/*
 * Gives tests a bare screen, a view of a chosen size and a way to put a scene on the director.
 */
#include "tests/support/PlainScreen.h"

#include "core/ResolutionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"

namespace testsupport {

PlainScreen* PlainScreen::create(VNSceneType type) {
    auto* screen = new PlainScreen();
    if (screen->init(type)) {
        screen->autorelease();
        return screen;
    }
    // A screen whose init failed was never autoreleased, so its creation reference is dropped
    // here.
    screen->release();
    return nullptr;
}

void useTestFrame(float width, float height) {
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(width, height);
    engine::Director::getInstance()->setOpenGLView(view);
    // Made anew once the view is set, so that the resolution is worked out from this frame size
    // and not an earlier one.
    ResolutionManager::destroyInstance();
    ResolutionManager::getInstance();
}

bool showScene(engine::Scene* scene) {
    if (scene == nullptr) return false;
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) director->runWithScene(scene);
    else director->replaceScene(scene);
    // The frame runs before the check, so that a replacement which waits for the next frame has
    // happened by then.
    director->advance(1.0f / 60.0f);
    return director->getRunningScene() == scene;
}

}  // namespace testsupport
