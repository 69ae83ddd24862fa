/*
 * Runs a send at once on a connected chat channel, or carries it through two nested callbacks: the
 * Connect button's, then the reconnect result's.
 */
#include "screens/chat/ChatSending.h"

#include "core/VNDataManager.h"
#include "online/ChatSocketServerHandler.h"
#include "screens/chat/ChatPopups.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

void sendOrConnect(CommonPopup* popup, LoadingIndicatorLayer* indicator, const screen::Lifeline& lifeline,
                   std::function<void()> send) {
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    if (chat->socketConnected) {
        if (send) send();
        return;
    }
    // With no pop-up to ask on, the call ends here and `send` is dropped without a message.
    if (popup == nullptr) return;
    // Holds its own copy of `send` and the screen's raw pointers; the lifeline guard keeps those
    // pointers from being used after the screen is gone.
    auto connected = lifeline.guard([popup, indicator, send](bool ok) {
        if (indicator != nullptr) indicator->hide();
        VNDataManager::getInstance()->hideIndicator();
        if (ok) {
            if (send) send();
        } else {
            chatpopup::tell(popup, "Sorry", "Chat server is hang up");
        }
    });
    popup->show(
        2, "Error", "Chat server is not connected", "Connect", "Cancel",
        lifeline.guard([indicator, connected]() {
            if (indicator != nullptr) indicator->show("Connecting chat server");
            ChatSocketServerHandler* channel = ChatSocketServerHandler::getInstance();
            // From any state: a connection still being made is replaced.
            channel->socketState = 0;
            channel->reconnectChat(connected);
        }),
        nullptr, 0.0f);
}
