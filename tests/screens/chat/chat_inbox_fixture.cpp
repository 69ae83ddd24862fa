/*
 * Gives the inbox tests a friend known both to the test server and to the local friend list, and
 * drives the inbox from the outside: text goes in through its input and send button. The readers
 * take their results from the conversation's entries and the inbox's rows, so texts and names come
 * back uncut. An invitation goes the whole way: a Peer starts a room on the server, then poll()
 * has the client ask for its notifications.
 */
#include "tests/screens/chat/ChatInbox.h"

#include <rapidjson/document.h>

#include "online/ServerHandler.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/TextField.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/GameRequestNode.h"
#include "screens/chat/MessageNode.h"
#include "screens/chat/NotificationListPlayer.h"
#include "screens/chat/NotificationScene.h"

namespace chattest {

// The base clears the friend list and resets the server, so the friend must be added after it.
void InboxTest::SetUp() {
    ChatServerTest::SetUp();
    boPlayer = addPlayer(R"({"name":"Bo"})");
    bo = addFriend(boPlayer, "Bo Plays");
}

NotificationScene* InboxTest::openInbox() {
    NotificationScene* inbox = NotificationScene::createScene();
    EXPECT_NE(inbox, nullptr);
    if (inbox != nullptr) show(inbox);
    return inbox;
}

void InboxTest::send(NotificationScene* inbox, const std::string& text) {
    inbox->getInput()->setString(text);
    Finger::tap(engine::ui::NodeFinder::find(inbox->getConversationGroup(), "btnSend"));
}

// Request cards fail the cast and are passed over; the bubbles keep their order, with true for the
// own ones.
std::vector<std::pair<bool, std::string>> InboxTest::bubbles(const ChatConversation* conversation) {
    std::vector<std::pair<bool, std::string>> out;
    for (ChatNode* entry : conversation->getEntries())
        if (auto* bubble = dynamic_cast<MessageNode*>(entry)) out.emplace_back(bubble->isMine(), bubble->getText());
    return out;
}

std::vector<GameRequestNode*> InboxTest::cards(const ChatConversation* conversation) {
    std::vector<GameRequestNode*> out;
    for (ChatNode* entry : conversation->getEntries())
        if (auto* card = dynamic_cast<GameRequestNode*>(entry)) out.push_back(card);
    return out;
}

std::vector<std::string> InboxTest::rowNames(const NotificationScene* inbox) {
    std::vector<std::string> out;
    for (NotificationListPlayer* row : inbox->getRows()) out.push_back(row->getFullName());
    return out;
}

int InboxTest::inviteFromBo() {
    Peer host(local().server(), local().certs().caFile, boPlayer.userId, boPlayer.token);
    const std::string reply =
        host.request("buddyRoom.start", "&buddyRoomType=1&user_id_list=" + std::to_string(me.userId));
    rapidjson::Document d;
    d.Parse(reply.c_str(), reply.size());
    // The checks run from the outside in, because RapidJSON asserts when a missing member is read.
    // A failed start returns 0 and prints the reply.
    const bool started = d.IsObject() && d.HasMember("responseMsg") && d["responseMsg"].IsObject() &&
                         d["responseMsg"].HasMember("room_id") && d["responseMsg"]["room_id"].IsInt();
    EXPECT_TRUE(started) << reply;
    poll();
    return started ? d["responseMsg"]["room_id"].GetInt() : 0;
}

void InboxTest::poll() {
    ServerHandler* server = ServerHandler::getInstance();
    // The base's set-up leaves -1 here. A value from an earlier poll is kept, so the next one goes
    // on from there.
    if (server->lastNotificationId < 0) server->lastNotificationId = 0;
    server->startListeningForNotification();
    server->autoRequestForNotifications(0.0f);
}

}  // namespace chattest
