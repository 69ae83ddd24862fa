// The main menu and its pop-ups visited again and again through the desktop
// host's touch path: nothing of a visit may stay behind, and a reply that
// comes after the menu has gone changes nothing.
#include <gtest/gtest.h>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuPopup.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "platform/engine/ui/TextField.h"
#include "screens/RandomPlayerNotification.h"
#include "tests/screens/MenuFixture.h"

namespace menutest {
namespace {

class MenuVisitsTest : public MenuFixture {};

TEST_F(MenuVisitsTest, FiftyVisitsWithTheirPopUpsLeaveNoObjectBehind) {
    signIn();
    nameEntered();
    // A visit: the menu opens (as every screen's way back opens it), the
    // drop-down and the level pop-up open and close, the name entry is
    // shown and the menu is left by its settings item.
    auto visit = [this] {
        VNDataManager::getInstance()->loadScene(SceneTypeMainMenu);
        pass(0.2f);
        ASSERT_NE(menu(), nullptr);
        ASSERT_TRUE(driver.tap("BOT PLAY"));
        pass(0.5f);
        ASSERT_TRUE(driver.tap("blanket"));
        pass(0.5f);
        ASSERT_TRUE(driver.tap("MENU"));
        pass(0.5f);
        ASSERT_TRUE(driver.tap("SETTINGS")) << driver.screenText();
        pass(0.2f);
        ASSERT_EQ(menu(), nullptr);
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(50, visit));
    EXPECT_EQ(opened.size(), 51u);  // each visit left for the settings
    for (const Opened& o : opened) EXPECT_EQ(o.route, SceneRoute::Settings);
}

TEST_F(MenuVisitsTest, FiftyFirstTimeVisitsThroughTheNameEntryLeaveNoObjectBehind) {
    host.network = false;  // the name is kept on the device
    // A visit of a first-time player: the name entry over the menu is
    // filled in and saved, then the menu is left by the player's picture.
    auto visit = [this] {
        VNDataManager::getInstance()->setBasicProfileUpdated(false);
        UserDefaultManager::getInstance()->setEulaClicked(false);
        VNDataManager::getInstance()->loadScene(SceneTypeMainMenu);
        pass(0.2f);
        ASSERT_NE(menu(), nullptr);
        PlayerProfileBasicPopup* entry = menu()->getNamePopup();
        ASSERT_TRUE(entry != nullptr && entry->isVisible());
        ASSERT_TRUE(driver.tap("eula"));
        driver.tap(entry->getNameField());
        entry->getNameField()->setString("");  // it shows the name kept the last time
        entry->getNameField()->insertText("Visiting Vera\n");
        ASSERT_TRUE(driver.tap("SAVE"));
        pass(0.6f);
        ASSERT_FALSE(entry->isVisible());
        ASSERT_TRUE(driver.tap("touchPanel"));
        pass(0.2f);
        ASSERT_EQ(menu(), nullptr);
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(50, visit));
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerName(), "Visiting Vera");
}

TEST_F(MenuVisitsTest, AMenuReplacedAnyWayGivesUpItsListenersButNotTheNextScreens) {
    signIn();
    nameEntered();
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    // Replaced without its own way out (a server alert's restart, say).
    openMenu();
    ASSERT_TRUE(static_cast<bool>(chat->messageListener));
    engine::Director::getInstance()->replaceScene(StandIn::create("elsewhere"));
    pass(0.1f);
    EXPECT_FALSE(static_cast<bool>(chat->messageListener));
    EXPECT_FALSE(static_cast<bool>(ServerHandler::getInstance()->gameRequestListener));
    // The next screen took the slot while it was made: the menu leaves it.
    openMenu();
    int heard = 0;
    StandIn* next = StandIn::create("next");
    chat->messageListener = [&heard](const ChatMessagePtr&) { ++heard; };
    engine::Director::getInstance()->replaceScene(next);
    pass(0.1f);
    ASSERT_TRUE(static_cast<bool>(chat->messageListener));
    chat->messageListener(nullptr);
    EXPECT_EQ(heard, 1);
}

TEST_F(MenuVisitsTest, ALateTopperReplyAfterTheMenuLeftChangesNothing) {
    signIn();
    nameEntered();
    // The topper's request goes 1 s after the sign-in continuation (the
    // global list, for a player without friends, whichever list is due); its
    // answer is held back until the menu has gone.
    testsupport::LateReply late(control(), "leaderboard.global");
    MainMenuScene* first = openMenu();
    pass(1.1f);
    RandomPlayerNotification* card = first->getTopperCard();
    card->retain();
    ASSERT_TRUE(driver.tap("MENU"));
    pass(0.5f);
    ASSERT_TRUE(driver.tap("SETTINGS")) << driver.screenText();
    pass(0.2f);
    ASSERT_EQ(menu(), nullptr);
    const std::size_t before = engine::Ref::getLiveCount();
    ASSERT_TRUE(late.deliver());
    EXPECT_EQ(card->getRankText()->getString(), "");
    EXPECT_EQ(engine::Ref::getLiveCount(), before);
    card->release();
}

}  // namespace
}  // namespace menutest
