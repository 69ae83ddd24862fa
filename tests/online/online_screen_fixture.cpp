#include "tests/online/OnlineScreen.h"

#include <gtest/gtest.h>

#include "core/ResolutionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLView.h"

namespace onlinetest {

BareScreen* BareScreen::create() {
    auto* screen = new BareScreen();
    if (screen->init(VNSceneTypeOther)) {
        screen->autorelease();
        return screen;
    }
    screen->release();
    return nullptr;
}

void useTestView() {
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(1024.0f, 768.0f);
    engine::Director::getInstance()->setOpenGLView(view);
    ResolutionManager::destroyInstance();
    ResolutionManager::getInstance();
}

BareScreen* showBareScreen() {
    BareScreen* screen = BareScreen::create();
    EXPECT_NE(screen, nullptr);
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) director->runWithScene(screen);
    else director->replaceScene(screen);
    director->advance(1.0f / 60.0f);
    return screen;
}

void tapMiddle(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    engine::Director::getInstance()->getEventDispatcher()->injectTap(
        1, node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
}

}  // namespace onlinetest
