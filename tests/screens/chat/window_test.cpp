// The chat window on a screen of its own and over the inbox, against the
// local test server.
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/GameRequestNode.h"
#include "screens/chat/MessagePopup.h"
#include "screens/chat/NotificationScene.h"
#include "tests/screens/chat/ChatInbox.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

using chattest::Finger;
using Bubbles = std::vector<std::pair<bool, std::string>>;

namespace {

// Fixture for the window's tests: it puts a MessagePopup over a bare host screen and works it by
// button names and finger taps. Tests that need live chat call connectChat themselves and open a
// peer for the partner, since neither happens here.
class ChatWindowTest : public chattest::InboxTest {
protected:
    // A plain screen with the window over it.
    MessagePopup* openWindowScreen() {
        host = chattest::BareScreen::create();
        show(host);
        MessagePopup* window = MessagePopup::create(host->getLoadingIndicator(), host->getCommonPopup());
        EXPECT_NE(window, nullptr);
        // A failed ASSERT returns no value, so it can't be used in a function that returns a
        // pointer. Hence EXPECT, this null check, and a null that can reach the caller.
        if (window != nullptr) host->addChild(window, 50);
        advance(1.0f / 60);
        return window;
    }
    static engine::Node* button(MessagePopup* window, const std::string& name) {
        return engine::ui::NodeFinder::find(window, name);
    }
    // Types and taps SEND in the send view.
    static void send(MessagePopup* window, const std::string& text) {
        // Replaces whatever the field held. The tap does not wait for the server, so callers wait
        // for the outcome they expect.
        window->getInput()->setString(text);
        Finger::tap(button(window, "btnSend"));
    }
    // Null until openWindowScreen runs, and stale once another screen is shown.
    chattest::BareScreen* host = nullptr;
};

TEST_F(ChatWindowTest, TheSendViewSendsOneMessageAndClosesWhenTheServerConfirmsIt) {
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    MessagePopup* window = openWindowScreen();
    EXPECT_FALSE(window->isVisible());
    bool screenHeard = false;
    // Set before the send view opens, so a view that took over this listener would leave
    // screenHeard false.
    ChatSocketServerHandler::getInstance()->messageListener = [&screenHeard](const ChatMessagePtr&) {
        screenHeard = true;
    };

    window->showSendView(boPlayer.userId);
    EXPECT_TRUE(window->isSendViewShown());
    EXPECT_FALSE(window->isHistoryViewShown());
    // The two escaped bytes are one accented letter in UTF-8. They end the literal because a hex
    // escape swallows any hex digits that follow it.
    send(window, "from the window \xC3\xA9");
    ASSERT_TRUE(waitFor([&] { return boPeer->heard.size() == 1; }));
    EXPECT_EQ(boPeer->heard[0], "from the window \xC3\xA9");
    // Nothing taps a button here: the window has to close by itself once the message is confirmed.
    ASSERT_TRUE(waitFor([&] { return !window->isVisible(); }));
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->sentCallback);
    EXPECT_TRUE(screenHeard);  // the send view leaves the screen's listener in place

    // Opened again: an empty field.
    window->getInput()->setString("left over");
    window->showSendView(boPlayer.userId);
    EXPECT_EQ(window->getInput()->getString(), "");
    Finger::tap(button(window, "btnCancel"));
    advance(1.0f);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ChatWindowTest, ARefusedMessageKeepsTheSendViewOpenWithItsText) {
    ASSERT_TRUE(connectChat());
    MessagePopup* window = openWindowScreen();
    window->showSendView(boPlayer.userId);
    send(window, "such a badword");
    ASSERT_TRUE(waitFor([] { return popupShows("Chat! "); }));
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "You cannot post offensive content in the chat!");
    // Gives a wrongly scheduled close a full second to show itself before the view is checked.
    advance(1.0f);
    EXPECT_TRUE(window->isSendViewShown());
    EXPECT_EQ(window->getInput()->getString(), "such a badword");
}

TEST_F(ChatWindowTest, TheHistoryViewFollowsItsPartnerOnly) {
    const Player cy = addPlayer(R"({"name":"Cy"})");
    addFriend(cy, "Cy");
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    std::unique_ptr<chattest::Peer> cyPeer = peer(cy);
    MessagePopup* window = openWindowScreen();

    window->showHistoryView(cy.userId);  // nothing with Cy yet
    EXPECT_TRUE(window->isHistoryViewShown());
    EXPECT_TRUE(window->getConversation()->getEntries().empty());
    Finger::tap(button(window, "btnDone"));
    advance(1.0f);

    // Arrives while the window is closed, so it marks Bo as having a new message. Opening his
    // history then shows it, and with the view open the mark is gone again after "now".
    boPeer->say(me.userId, "earlier");
    ASSERT_TRUE(waitFor([&] { return bo->hasNewMessage; }));
    window->showHistoryView(boPlayer.userId);
    EXPECT_TRUE(window->getSlots().holdsListeners());
    EXPECT_EQ(bubbles(window->getConversation()), (Bubbles{{false, "earlier"}}));
    boPeer->say(me.userId, "now");
    ASSERT_TRUE(waitFor([&] { return bubbles(window->getConversation()).size() == 2; }));
    EXPECT_FALSE(bo->hasNewMessage);
    // Sent before the invitation, so the wait for Bo's card gives it time to arrive before the
    // bubbles are compared; they must still be Bo's two.
    cyPeer->say(me.userId, "not for this window");
    inviteFromBo();
    GameRequestNode* card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        auto all = cards(window->getConversation());
        // The card is kept outside the lambda because its scale and height are checked after the
        // wait.
        card = all.empty() ? nullptr : all.front();
        return card != nullptr;
    }));
    EXPECT_EQ(bubbles(window->getConversation()), (Bubbles{{false, "earlier"}, {false, "now"}}));
    // Cards stand at 0.8 and report that height to the list.
    EXPECT_FLOAT_EQ(card->getScale(), 0.8f);
    // The gap of 10 is scaled along with the base: a base 190 high gives 0.8 * (190 + 10) = 160,
    // not 0.8 * 190 + 10 = 162.
    EXPECT_FLOAT_EQ(card->getEntryHeight(), 0.8f * (card->getBase()->getContentSize().height + 10.0f));

    Finger::tap(button(window, "btnDone"));
    advance(1.0f);
    EXPECT_FALSE(window->isVisible());
    // Closing has to let go of the slots; the two checks below look at the handlers themselves,
    // for messages and for game requests.
    EXPECT_FALSE(window->getSlots().holdsListeners());
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->messageListener);
    EXPECT_FALSE(ServerHandler::getInstance()->gameRequestListener);
}

TEST_F(ChatWindowTest, AcceptingInTheWindowOpensTheWaitingRoomWithQuickBuddyPlayBehind) {
    // No chat connection is made in this test: the invitation and its acceptance work without one.
    MessagePopup* window = openWindowScreen();
    window->showHistoryView(boPlayer.userId);
    inviteFromBo();
    ASSERT_TRUE(waitFor([&] { return cards(window->getConversation()).size() == 1; }));
    Finger::tap(cards(window->getConversation())[0]->getAcceptButton());
    // Checked straight after the tap, with no frame between, so the indicator must come on in the
    // tap itself and not with the server's answer.
    EXPECT_TRUE(host->getLoadingIndicator()->isVisible());
    ASSERT_TRUE(waitAtFrameRate([&] { return !routes.empty(); }));
    // Compares the whole list, so a second route opened by the same acceptance would fail here.
    EXPECT_EQ(routes, (std::vector<SceneRoute>{SceneRoute::WaitingRoom}));
    EXPECT_EQ(VNDataManager::getInstance()->getPreviousSceneType(), SceneTypeBuddyPlay);
    EXPECT_EQ(routeArgs.at(0).title, "Saved Buddy Room");
    EXPECT_FALSE(host->getLoadingIndicator()->isVisible());
    EXPECT_FALSE(window->getSlots().holdsListeners());
}

TEST_F(ChatWindowTest, AWindowWhoseScreenWentLeavesNothingBehind) {
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    MessagePopup* window = openWindowScreen();
    // A message whose confirmation comes only after the screen went...
    window->showSendView(boPlayer.userId);
    // Must come before the send, as it applies to the next message; it keeps the confirmation
    // pending while the screen is replaced.
    ASSERT_TRUE(boPeer->delayNextMessage(3000));
    send(window, "one more");
    EXPECT_TRUE(ChatSocketServerHandler::getInstance()->sentCallback != nullptr);
    // ... and the history view holding the slots, an acceptance on its way.
    window->showHistoryView(boPlayer.userId);
    // Slows the answer to the acceptance, so that it too is outstanding when the screen goes.
    script(R"({"method":"buddyRoom.respond","delay":300})");
    inviteFromBo();
    ASSERT_TRUE(waitFor([&] { return cards(window->getConversation()).size() == 1; }));
    Finger::tap(cards(window->getConversation())[0]->getAcceptButton());
    ASSERT_TRUE(host->getLoadingIndicator()->isVisible());
    ASSERT_TRUE(boPeer->heard.empty());  // still held back

    // Takes the host and its window away; neither pointer may be used below. The callbacks are
    // checked at once, before either late answer, so the teardown must have cleared them.
    show(chattest::BareScreen::create());
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->sentCallback);
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->messageListener);
    EXPECT_FALSE(ServerHandler::getInstance()->gameRequestListener);
    EXPECT_FALSE(VNFacebookManager::sharedManager()->unknownSenderListener);
    // Waits until the held message and the acceptance have both got through, otherwise the checks
    // at the end would pass just because nothing had happened yet.
    ASSERT_TRUE(waitFor([&] { return boPeer->heard.size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return queries("buddyRoom.respond").size() == 1; }));
    // A handled acceptance would go on to ask for the room's status, so this leaves time for that
    // request before checking that none was made.
    settle(0.6);
    EXPECT_TRUE(queries("room.getStatus").empty());
    EXPECT_TRUE(routes.empty());
}

TEST_F(ChatWindowTest, OverTheInboxItUsesTheInboxsPopUpAndLeavesWithIt) {
    ASSERT_TRUE(connectChat());
    NotificationScene* inbox = openInbox();
    // Borrows the inbox's indicator and pop-up instead of a host's; host stays null in this test.
    MessagePopup* window = MessagePopup::create(inbox->getLoadingIndicator(), inbox->getCommonPopup());
    ASSERT_NE(window, nullptr);
    inbox->addChild(window, 50);
    advance(1.0f / 60);
    window->showSendView(boPlayer.userId);
    send(window, "badword again");
    ASSERT_TRUE(waitFor([] { return popupShows("Chat! "); }));
    EXPECT_TRUE(window->isSendViewShown());
    // Dismisses the refusal pop-up before the back key is tried.
    answerPopup(true);

    // The back key closes the open window first, as its DONE does.
    window->showHistoryView(boPlayer.userId);
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    advance(1.0f);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->getSlots().holdsListeners());
    // No route means that the window used the key up and the inbox did not act on it as well.
    EXPECT_TRUE(routes.empty());

    window->showHistoryView(boPlayer.userId);
    EXPECT_TRUE(window->getSlots().holdsListeners());
    // The listeners have one holder at a time: while the window's history is open, the inbox has
    // given them up.
    EXPECT_FALSE(inbox->getSlots().holdsListeners());
    // Called directly with the window still open, unlike the back key above, so the inbox leaves
    // without the window being closed first.
    inbox->backAction();
    EXPECT_EQ(routes, (std::vector<SceneRoute>{SceneRoute::MainMenu}));
    // The route was only recorded, so the test swaps the screen itself; the inbox and the window
    // over it go together and must leave no listener set.
    show(chattest::BareScreen::create());
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->messageListener);
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->sentCallback);
    EXPECT_FALSE(ServerHandler::getInstance()->gameRequestListener);
}

}  // namespace
