// Friends' room requests in the chat inbox: sent by a second player through
// the local server, brought by the notification poll, answered on the card.
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "online/ChatHistroyHandler.h"
#include "online/ServerHandler.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Text.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/GameRequestAnswer.h"
#include "screens/chat/GameRequestNode.h"
#include "screens/chat/NotificationScene.h"
#include "tests/screens/chat/ChatInbox.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

using chattest::Finger;

namespace {

// Follows Bo's room requests from the card in the inbox to the player's answer and what comes of
// it. An acceptance is first sent with buddyRoom.respond; if that succeeds, room.getStatus is
// asked, and only then does the waiting room open. A rejection ends after the first step. The
// answer is written to the history and stays there even if the room can't be joined. Results are
// read from the recorded queries and routes, the pop-up and the stored request.
class ChatRequestTest : public chattest::InboxTest {
protected:
    // Waits for the conversation's n-th card.
    GameRequestNode* waitForCard(NotificationScene* inbox, std::size_t n) {
        // Cards are counted from one, so the first is at index 0. A wait that runs out gives null,
        // which callers check before they touch the card.
        if (!waitFor([&] { return cards(inbox->getConversation()).size() >= n; })) return nullptr;
        return cards(inbox->getConversation()).at(n - 1);
    }
    // The stored request at that history index.
    Notification stored(int historyIndex) {
        // Plain messages are passed over, and the request is matched by its history index, since
        // one conversation can hold several. The caller gets a copy, so it has to ask again to see
        // a later change.
        for (const ChatMessagePtr& m : ChatHistroyHandler::getInstance()->getChatHistoryWithUser(boPlayer.userId))
            if (m->isGameRequest && m->request.historyIndex == historyIndex) return m->request;
        // This marks the test as failed but lets it go on, so a default request is still returned.
        ADD_FAILURE() << "no stored request at " << historyIndex;
        return Notification();
    }
    bool askedFor(SceneRoute route) const {
        for (SceneRoute r : routes)
            if (r == route) return true;
        return false;
    }
};

TEST_F(ChatRequestTest, AnAcceptedRequestJoinsTheRoomAndOpensItsWaitingRoom) {
    NotificationScene* inbox = openInbox();
    const int room = inviteFromBo();
    GameRequestNode* card = waitForCard(inbox, 1);
    ASSERT_NE(card, nullptr);
    // A copy taken before the tap, so the later checks use the request as it came.
    const Notification request = card->getRequest();
    // A request with a zero id here would be recorded but never sent, as a later test shows.
    EXPECT_NE(request.roomUserId, 0);
    EXPECT_EQ(card->getTitle()->getString(), "Game Room Request (" + std::to_string(request.roomUserId) + ")");
    EXPECT_EQ(card->getMessage()->getString(), "Bo invites you");

    Finger::tap(card->getAcceptButton());
    EXPECT_TRUE(inbox->getLoadingIndicator()->isVisible());
    ASSERT_TRUE(waitAtFrameRate([&] { return askedFor(SceneRoute::WaitingRoom); }));
    const std::vector<std::string> answers = queries("buddyRoom.respond");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(parameter(answers[0], "room_user_id"), std::to_string(request.roomUserId));
    EXPECT_EQ(parameter(answers[0], "type"), "1");
    ASSERT_EQ(queries("room.getStatus").size(), 1u);
    // The two queries name the room differently: the answer carries the request's room_user_id,
    // the status question the room's own id.
    EXPECT_EQ(parameter(queries("room.getStatus")[0], "room_id"), std::to_string(room));
    ASSERT_EQ(routeArgs.size(), 1u);
    EXPECT_EQ(routeArgs[0].title, "Saved Buddy Room");
    EXPECT_EQ(routeArgs[0].seats, 2);  // the room's own size
    EXPECT_EQ(VNDataManager::getInstance()->getPreviousSceneType(), SceneTypeChatInbox);
    EXPECT_FALSE(inbox->getLoadingIndicator()->isVisible());
    // The inbox gives up its listeners on the way to the waiting room, as it does with the back
    // key.
    EXPECT_FALSE(inbox->getSlots().holdsListeners());
    EXPECT_EQ(stored(request.historyIndex).state, NotificationStateAccepted);
    EXPECT_EQ(stored(request.historyIndex).message, "You accepted the request.");
}

TEST_F(ChatRequestTest, ARejectedRequestIsSentAndRecorded) {
    NotificationScene* inbox = openInbox();
    inviteFromBo();
    GameRequestNode* card = waitForCard(inbox, 1);
    ASSERT_NE(card, nullptr);
    // Kept for comparison: once the request is answered, the card becomes lower.
    const float before = card->getEntryHeight();
    Finger::tap(card->getRejectButton());
    ASSERT_TRUE(waitFor([&] { return queries("buddyRoom.respond").size() == 1; }));
    EXPECT_EQ(parameter(queries("buddyRoom.respond")[0], "type"), "2");
    EXPECT_FALSE(inbox->getLoadingIndicator()->isVisible());
    EXPECT_LT(card->getEntryHeight(), before);
    const Notification kept = stored(card->getRequest().historyIndex);
    EXPECT_EQ(kept.state, NotificationStateRejected);
    EXPECT_EQ(kept.message, "You rejected the request.");
    // Time for a status question or a change of screen to follow, neither of which may come after
    // a rejection.
    settle(0.2);
    EXPECT_TRUE(queries("room.getStatus").empty());
    EXPECT_TRUE(routes.empty());

    // Opened again, the card shows the answer and no buttons.
    inbox = openInbox();
    // The card is built again from the stored request, so this also shows that the answer was
    // saved and not only drawn.
    ASSERT_EQ(cards(inbox->getConversation()).size(), 1u);
    EXPECT_EQ(cards(inbox->getConversation())[0]->getMessage()->getString(), "You rejected the request.");
    EXPECT_FALSE(cards(inbox->getConversation())[0]->getAcceptButton()->isVisible());
}

TEST_F(ChatRequestTest, EveryFailureAfterAnAcceptanceEndsWithItsMessageAndFreesTheScreen) {
    NotificationScene* inbox = openInbox();
    struct Case {
        const char* what;
        const char* script;  // the server's next answers
        bool roomStarted;    // the room has started before the answer
        bool waitsItOut;     // only the time-out ends the wait
        const char* title;
        const char* text;
    } cases[] = {
        {"the room started", "", true, false, "Sad :(", "This room is already started"},
        {"code 231", R"({"method":"buddyRoom.respond","code":231,"msg":{}})", false, false, "Sad :(",
         "This room is already started"},
        {"expired", R"({"method":"buddyRoom.respond","code":235,"msg":{}})", false, false, "Sad :(",
         "This request has been expired"},
        {"the room closed", R"({"method":"room.getStatus","msg":{"status":2}})", false, false, "Sad :(",
         "This room is closed now"},
        {"no room status", R"({"method":"room.getStatus","status":500})", false, false, "Sorry",
         "The game room did not answer.\nPlease try again."},
        {"another code", R"({"method":"buddyRoom.respond","code":3,"msg":{}})", false, true, "Sorry",
         "The game room did not answer.\nPlease try again."},
    };
    // All cases share one inbox and their cards pile up, so the third case, for example, waits for
    // and taps the third card.
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int room = inviteFromBo();
        GameRequestNode* card = waitForCard(inbox, ++n);
        ASSERT_NE(card, nullptr);
        // The room is started after the card has come but before the tap, so the card itself can't
        // yet tell.
        if (c.roomStarted) control("room", R"({"room_id":)" + std::to_string(room) + R"(,"status":1})");
        if (*c.script) script(c.script);
        // Queries pile up over the cases too; each case waits for one more than there were before
        // its tap.
        const std::size_t answered = queries("buddyRoom.respond").size();
        const double tapped = engine::Director::getInstance()->getVirtualTime();
        Finger::tap(card->getAcceptButton());
        ASSERT_TRUE(waitAtFrameRate([&] { return queries("buddyRoom.respond").size() == answered + 1; }));
        if (c.waitsItOut) {
            settle(0.3);  // the reply came and called nothing
            EXPECT_TRUE(inbox->getLoadingIndicator()->isVisible());
            // Moves the clock through the whole wait, since in this case nothing else ends it.
            advance(GameRequestAnswer::kAnswerWait);
        }
        ASSERT_TRUE(waitAtFrameRate([&] { return popupShows(c.title); }));
        // Told by the answer itself, or only by the end of the wait.
        EXPECT_EQ(engine::Director::getInstance()->getVirtualTime() - tapped >= GameRequestAnswer::kAnswerWait,
                  c.waitsItOut);
        EXPECT_EQ(popup()->getDescriptionText()->getString(), c.text);
        EXPECT_FALSE(inbox->getLoadingIndicator()->isVisible());
        EXPECT_FALSE(inbox->getRequestAnswer()->isWaiting());
        // The player's acceptance stays on record whatever became of the room.
        EXPECT_EQ(stored(card->getRequest().historyIndex).state, NotificationStateAccepted);
        // The pop-up has to be closed before the next case. Several cases in a row share a title,
        // and one left open would satisfy the next wait at once.
        answerPopup(true);
    }
    settle(0.2);
    EXPECT_TRUE(routes.empty());  // no waiting room for any of them
    // Nothing blocks the way out.
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    EXPECT_EQ(routes, (std::vector<SceneRoute>{SceneRoute::MainMenu}));
}

TEST_F(ChatRequestTest, ARequestWithoutARoomPlayerIdIsRecordedButNotSent) {
    NotificationScene* inbox = openInbox();
    // The request is handed to the server directly, because it needs a room_user_id of 0, and the
    // poll then brings it to the inbox.
    control("notify", R"({"user_id":)" + std::to_string(me.userId) +
                          R"(,"notification_type":1,"message":"old room","message_id":"m0","data":{"room_id":5,"user_id":)" +
                          std::to_string(boPlayer.userId) + R"(,"room_user_id":0}})");
    poll();
    GameRequestNode* card = waitForCard(inbox, 1);
    ASSERT_NE(card, nullptr);
    Finger::tap(card->getAcceptButton());
    // Checked without waiting: the pop-up comes with the tap itself, as no server is asked.
    EXPECT_TRUE(popupShows("Sad :("));
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "This room is already started");
    EXPECT_FALSE(inbox->getLoadingIndicator()->isVisible());
    EXPECT_EQ(stored(card->getRequest().historyIndex).state, NotificationStateAccepted);
    settle(0.2);
    EXPECT_TRUE(queries("buddyRoom.respond").empty());
}

TEST_F(ChatRequestTest, AnAnswerThatComesAfterTheInboxWentReachesNothing) {
    NotificationScene* inbox = openInbox();
    inviteFromBo();
    GameRequestNode* card = waitForCard(inbox, 1);
    ASSERT_NE(card, nullptr);
    // Set before the tap, so that the answer is still outstanding when the inbox is replaced.
    script(R"({"method":"buddyRoom.respond","delay":400})");
    Finger::tap(card->getAcceptButton());
    // Another screen takes over while the answer is on its way.
    show(chattest::BareScreen::create());
    bool heard = false;
    ServerHandler::getInstance()->gameRequestListener = [&heard](ChatMessagePtr) { heard = true; };
    ASSERT_TRUE(waitFor([&] { return queries("buddyRoom.respond").size() == 1; }));
    // Time for the delayed answer to arrive. Were the old inbox still listening, it would go on to
    // ask for the room's status.
    settle(0.8);
    EXPECT_TRUE(queries("room.getStatus").empty());
    EXPECT_TRUE(routes.empty());
    // One second past the answer wait, so a time-out left running by the old inbox would have
    // shown its message by now.
    advance(GameRequestAnswer::kAnswerWait + 1.0f);
    EXPECT_FALSE(popupShows("Sorry"));
    // The new screen's listener was left alone by the inbox going.
    ASSERT_TRUE(ServerHandler::getInstance()->gameRequestListener != nullptr);
    // Called by hand with a null message, which the listener ignores. The check before it matters
    // because calling an empty function object would throw.
    ServerHandler::getInstance()->gameRequestListener(nullptr);
    EXPECT_TRUE(heard);
}

}  // namespace
