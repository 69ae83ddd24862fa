// Each chat screen visited 50 times in a row through the desktop host's
// touch path leaves no engine object behind; a late answer after it went
// changes nothing.
#include <string>

#include "online/ChatHistroyHandler.h"
#include "online/ServerHandler.h"
#include "platform/engine/ui/TextField.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/GameRequestNode.h"
#include "screens/chat/MessagePopup.h"
#include "screens/chat/NotificationListPlayer.h"
#include "screens/chat/NotificationScene.h"
#include "tests/screens/chat/ChatInbox.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/ScreenDriver.h"

namespace {

// Fixture for the visit and late-answer tests: on top of what InboxTest sets up, it adds a second
// partner and three incoming messages, so the views have rows and bubbles to build and tear down.
class ChatVisitsTest : public chattest::InboxTest {
protected:
    void SetUp() override {
        // Goes first: the lines below use the inherited me and boPlayer and add to the player's
        // friends.
        InboxTest::SetUp();
        // Something to show: a second partner, and a conversation with Bo.
        addFriend(addPlayer(R"({"name":"Cy"})"), "Cy");
        // These go straight into the history handler, so no chat connection is needed; Bo as
        // sender and me as receiver make them incoming.
        for (const char* text : {"one", "two", "three"}) {
            auto m = std::make_shared<ChatMessage>();
            m->senderId = boPlayer.userId;
            m->receiverId = me.userId;
            m->text = text;
            ChatHistroyHandler::getInstance()->addNewMessageForUser(m);
        }
    }
    testsupport::ScreenDriver driver;
};

TEST_F(ChatVisitsTest, FiftyVisitsOfTheInboxLeaveNothingBehind) {
    // An ASSERT that fails in here returns from the lambda, not from the test: that visit is cut
    // short and the failure is still recorded.
    const auto visit = [this] {
        show(NotificationScene::createScene());
        auto* inbox = dynamic_cast<NotificationScene*>(running());
        ASSERT_NE(inbox, nullptr);
        driver.tap(inbox->getRows().at(1)->getPanel());  // Cy
        driver.tap(inbox->getRows().at(0)->getPanel());  // back to Bo
        // Typed after the two row taps, so rows 0 and 1 are picked before the search field holds
        // any text.
        inbox->getSearchField()->insertText("b");
        ASSERT_TRUE(driver.tap("SEND"));  // the chat is not connected: it asks
        ASSERT_TRUE(driver.tap("Cancel"));
        driver.pass(1.0f);
        ASSERT_TRUE(driver.tap("BACK"));
        // Ends the visit on a bare screen, so the inbox is no longer the running scene when the
        // next visit begins.
        show(chattest::BareScreen::create());
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(50, visit));
}

TEST_F(ChatVisitsTest, FiftyVisitsOfTheChatWindowLeaveNothingBehind) {
    const auto visit = [this] {
        auto* screen = chattest::BareScreen::create();
        show(screen);
        MessagePopup* window = MessagePopup::create(screen->getLoadingIndicator(), screen->getCommonPopup());
        ASSERT_NE(window, nullptr);
        screen->addChild(window, 50);
        // One visit goes through both views, history closed with DONE and send with CANCEL, with
        // half a second of frames after each step.
        window->showHistoryView(boPlayer.userId);
        driver.pass(0.5f);
        ASSERT_TRUE(driver.tap("DONE"));
        driver.pass(0.5f);
        window->showSendView(boPlayer.userId);
        driver.pass(0.5f);
        ASSERT_TRUE(driver.tap("CANCEL"));
        driver.pass(0.5f);
        show(chattest::BareScreen::create());
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(50, visit));
}

TEST_F(ChatVisitsTest, ALateAnswerToAnAcceptedRequestChangesNothing) {
    // The answer to the acceptance, or the room's status asked after it,
    // comes once the inbox has gone.
    for (const char* method : {"buddyRoom.respond", "room.getStatus"}) {
        SCOPED_TRACE(method);
        show(NotificationScene::createScene());
        auto* inbox = dynamic_cast<NotificationScene*>(running());
        ASSERT_NE(inbox, nullptr);
        // The second round may find the first round's card still in the conversation, so the wait
        // below looks for growth, not for a count of one.
        const std::size_t before = cards(inbox->getConversation()).size();
        inviteFromBo();
        ASSERT_TRUE(waitFor([&] { return cards(inbox->getConversation()).size() > before; }));
        const testsupport::GameServerControl server(local().server());
        testsupport::LateReply late(server, method);
        // Read before the tap, so that the wait ends on the request which the tap causes. For
        // room.getStatus the acceptance is answered first and the status reply is the late one.
        const std::size_t asked = queries(method).size();
        driver.tap(cards(inbox->getConversation()).back()->getAcceptButton());
        ASSERT_TRUE(waitAtFrameRate([&] { return queries(method).size() > asked; }));
        // The request is out and its reply still owed; inbox must not be used after this line.
        show(chattest::BareScreen::create());
        EXPECT_TRUE(late.deliver());
        EXPECT_TRUE(routes.empty());
        EXPECT_FALSE(ServerHandler::getInstance()->gameRequestListener);
    }
}

}  // namespace
