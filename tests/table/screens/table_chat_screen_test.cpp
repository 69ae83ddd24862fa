/*
 * Drives the group chat of a dealt online table through scripted server messages and real taps.
 * Each test starts with the table open and the chat panel closed, and incoming lines are awaited
 * by the number of lines the chat node holds. The checks then compare three things that must
 * agree: the panel, the badge that announces unread lines, and the lines themselves. A line typed
 * at the table makes the round trip through the server before it is looked at.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "table/GameScene.h"
#include "table/GroupChatNode.h"
#include "table/GroupMessageNode.h"
#include "tests/table/screens/OnlineScreenFixture.h"

namespace {

// Room ids 3 (this device, seat 0), 9 (seat 1); 3 leads.
const OnlineScreenFixture::Hands kDealt = {{3, {"14-1", "3-2", "8-3"}}, {9, {"6-1", "9-4", "2-3"}}};

// The text and id are pasted in without escaping, so a quote or backslash in them would break the
// JSON.
std::string lineFrom9(const std::string& text, const std::string& id) {
    return R"({"player_id":9,"user_name":"Bo","message":")" + text + R"(","message_id":")" + id +
           R"(","chat_preference":2})";
}

class TableChatScreenTest : public OnlineScreenFixture {
protected:
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        table = openDealtTable(kDealt);
        ASSERT_NE(table, nullptr);
        chat = table->getChatNode();
        ASSERT_NE(chat, nullptr);
        badge = table->getLayoutRoot()->findDescendantByName("newNotification");
        ASSERT_NE(badge, nullptr);
        button = table->getLayoutRoot()->findDescendantByName("btnCheckGroupChat");
        ASSERT_NE(button, nullptr);
    }
    bool panelOpen() const { return chat->getMessagePanel()->isVisible(); }

    GameScene* table = nullptr;
    GroupChatNode* chat = nullptr;
    engine::Node* badge = nullptr;
    engine::Node* button = nullptr;
};

TEST_F(TableChatScreenTest, TheBadgeTellsOfLinesWhileThePanelIsClosedAndTheButtonOrBlanketToggleIt) {
    ASSERT_NE(chat->getParent(), nullptr);
    EXPECT_EQ(chat->getParent()->getName(), "bottomCenter");
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(badge->isVisible());

    script("new_message", {lineFrom9("hello", "m1")});
    ASSERT_TRUE(waitFor([&] { return chat->getLines().size() == 1; }));
    EXPECT_TRUE(badge->isVisible());

    tap(button);
    EXPECT_TRUE(panelOpen());
    EXPECT_FALSE(badge->isVisible());
    // The second line needs an id of its own, "m2", and arrives while the panel is open.
    script("new_message", {lineFrom9("again", "m2")});
    ASSERT_TRUE(waitFor([&] { return chat->getLines().size() == 2; }));
    EXPECT_FALSE(badge->isVisible()) << "a line read at once needs no badge";

    // The blanket around the list closes the panel.
    engine::Director::getInstance()->getEventDispatcher()->injectTap(1, engine::Vec2(300.f, 700.f));
    // injectTap runs no frame of its own, so one is advanced before the panel is checked.
    advance(1.f / 60.f);
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(table->isChatOpen());
    tap(button);
    EXPECT_TRUE(panelOpen());
    tap(button);
    EXPECT_FALSE(panelOpen());
}

TEST_F(TableChatScreenTest, TheTablesOwnLineComesBackAsYoursAndCannotBePressed) {
    chat->getInput()->setString("hi all");
    tap(chat->getSendButton());
    ASSERT_TRUE(waitFor([&] { return chat->getLines().size() == 1; }));
    // With no other line scripted, the only one in the list is the table's own, returned by the
    // server.
    const GroupMessageNode* line = chat->getLines().at(0);
    EXPECT_EQ(line->getText(), "hi all");
    EXPECT_FALSE(line->getMessageLabel()->isTouchEnabled());
    EXPECT_EQ(chat->getInput()->getString(), "");
}

}  // namespace
