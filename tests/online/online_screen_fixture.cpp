/*
 * Gives screen tests a 1024 by 768 view, a bare screen and a tap on a node's middle, sent through
 * the event dispatcher.
 */
#include "tests/online/OnlineScreen.h"

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace onlinetest {

void useTestView() { testsupport::useTestFrame(1024.0f, 768.0f); }

BareScreen* showBareScreen() {
    BareScreen* screen = BareScreen::create();
    EXPECT_TRUE(testsupport::showScene(screen));
    return screen;
}

void tapMiddle(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The middle is in the node's own coordinates, while the tap needs world ones.
    engine::Director::getInstance()->getEventDispatcher()->injectTap(
        1, node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
}

}  // namespace onlinetest
