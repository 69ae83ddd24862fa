// The chat screens as the desktop host's player meets them: read by the
// host's screen reader and used through its finger.
#include <string>

#include "online/ChatHistroyHandler.h"
#include "platform/engine/ui/TextField.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/GameRequestNode.h"
#include "screens/chat/MessageNode.h"
#include "screens/chat/MessagePopup.h"
#include "screens/chat/NotificationScene.h"
#include "tests/screens/chat/ChatInbox.h"
#include "tests/support/ScreenDriver.h"

namespace {

// Uses the inbox and the message window as a player does: controls are tapped by their label or
// held by the finger, and results are looked for in the text the screen reads out. Checks match
// only part of that text, so the rest of a line may change freely. Words sent to or from Bo travel
// through the server and are waited for. The window test needs no chat connection, because its
// message is put straight into the history.
class ChatHostTest : public chattest::InboxTest {
protected:
    bool shows(const std::string& part) { return driver.screenText().find(part) != std::string::npos; }
    testsupport::ScreenDriver driver;
};

TEST_F(ChatHostTest, TheInboxReadsAsPartnersBubblesByAuthorAndCardsAndIsUsedByTheFinger) {
    addFriend(addPlayer(R"({"name":"Cy"})"), "Cy");
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    show(NotificationScene::createScene());
    auto* inbox = dynamic_cast<NotificationScene*>(running());
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(shows("list buddy: rows 1-2 of 2")) << driver.screenText();
    // The two escapes are the middle dot in UTF-8. The space after them is needed: a hex escape
    // takes in every hex digit that follows, and the B of "Bo" is one.
    EXPECT_TRUE(shows("open \xC2\xB7 Bo Plays")) << driver.screenText();  // the selected partner

    // Typed into the message field and sent by its button.
    inbox->getInput()->insertText("hello from the terminal");
    ASSERT_TRUE(driver.tap("SEND"));
    ASSERT_TRUE(waitFor([&] { return shows("You \xC2\xB7 hello from the terminal"); })) << driver.screenText();
    boPeer->say(me.userId, "hi back");
    ASSERT_TRUE(waitFor([&] { return shows("Bo Plays \xC2\xB7 hi back"); })) << driver.screenText();
    inviteFromBo();
    ASSERT_TRUE(waitFor([&] { return shows("Game Room Request ("); })) << driver.screenText();
    EXPECT_TRUE(shows("Bo invites you \xC2\xB7 ")) << driver.screenText();
    ASSERT_TRUE(driver.tap("REJECT"));
    ASSERT_TRUE(waitFor([&] { return shows("You rejected the request."); })) << driver.screenText();

    // A long press on the partner's words, then on a row.
    MessageNode* theirs = nullptr;
    // The conversation mixes bubbles with request cards; the cast skips the cards, and the last
    // bubble that isn't the player's own is kept.
    for (ChatNode* entry : inbox->getConversation()->getEntries())
        if (auto* bubble = dynamic_cast<MessageNode*>(entry); bubble && !bubble->isMine()) theirs = bubble;
    ASSERT_NE(theirs, nullptr);
    driver.finger().hold(chattest::Finger::middleOf(theirs->getBox()));
    EXPECT_TRUE(shows("Report Message!")) << driver.screenText();
    ASSERT_TRUE(driver.tap("NO"));
    driver.pass(1.0f);
    ASSERT_TRUE(driver.tap("Cy"));
    EXPECT_TRUE(shows("open \xC2\xB7 Cy")) << driver.screenText();
    // Two rows were listed before; "bo" fits Bo Plays but not Cy, so the list now reads one of
    // one.
    inbox->getSearchField()->insertText("bo");
    EXPECT_TRUE(shows("list buddy: rows 1-1 of 1")) << driver.screenText();
}

TEST_F(ChatHostTest, TheWindowReadsAsAPopUpWithItsConversationOrItsField) {
    // Bo is the sender and the player the receiver, so the window must read the text as Bo's
    // words.
    auto m = std::make_shared<ChatMessage>();
    m->senderId = boPlayer.userId;
    m->receiverId = me.userId;
    m->text = "are you there";
    ChatHistroyHandler::getInstance()->addNewMessageForUser(m);
    auto* screen = chattest::BareScreen::create();
    show(screen);
    MessagePopup* window = MessagePopup::create(screen->getLoadingIndicator(), screen->getCommonPopup());
    ASSERT_NE(window, nullptr);
    screen->addChild(window, 50);
    window->showHistoryView(boPlayer.userId);
    driver.pass(0.5f);
    EXPECT_TRUE(shows("-- pop-up --")) << driver.screenText();
    EXPECT_TRUE(shows("Bo Plays \xC2\xB7 are you there")) << driver.screenText();
    ASSERT_TRUE(driver.tap("DONE"));
    driver.pass(0.5f);
    EXPECT_FALSE(shows("-- pop-up --")) << driver.screenText();
    // The same window is opened again after DONE, now with the field for writing instead of the
    // history.
    window->showSendView(boPlayer.userId);
    driver.pass(0.5f);
    EXPECT_TRUE(shows("text field: (Type your message)")) << driver.screenText();
    EXPECT_TRUE(shows("SEND")) << driver.screenText();
}

}  // namespace
