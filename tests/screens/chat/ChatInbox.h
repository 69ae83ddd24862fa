#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/screens/chat/ChatScreens.h"

class ChatConversation;
class GameRequestNode;
class MessageNode;
class NotificationScene;

namespace chattest {

// The chat inbox against the local server, with Bo a friend who plays.
class InboxTest : public ChatServerTest {
protected:
    void SetUp() override;

    NotificationScene* openInbox();
    // Types the text into the message field and taps SEND.
    void send(NotificationScene* inbox, const std::string& text);
    // The conversation's bubbles as (mine, text), oldest first.
    static std::vector<std::pair<bool, std::string>> bubbles(const ChatConversation* conversation);
    static std::vector<GameRequestNode*> cards(const ChatConversation* conversation);
    static std::vector<std::string> rowNames(const NotificationScene* inbox);
    // Bo invites the local player to a friends' room, and the notification
    // poll is asked for it. The room's id.
    int inviteFromBo();
    // Asks the server for notifications now.
    static void poll();

    Player boPlayer;
    std::shared_ptr<BuddyDetail> bo;
    std::unique_ptr<Peer> boPeer;
};

}  // namespace chattest
