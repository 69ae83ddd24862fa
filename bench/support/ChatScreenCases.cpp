/*
 * Supplies the chat cases, each pairing a function that opens a screen with a preparation step
 * that fills the data it shows. The preparation writes to the program-wide friend list, settings
 * store and chat history, and the screens get no data through their arguments, except the chat
 * window, which is told its partner's id. It has to run before the screen is created.
 */
#include "bench/support/ChatScreenCases.h"

#include <memory>
#include <string>

#include "core/BuddyDetail.h"
#include "online/ChatHistroyHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/UserDefault.h"
#include "screens/chat/MessagePopup.h"
#include "screens/chat/NotificationScene.h"
#include "ui/VNScene.h"

namespace benchsupport {

namespace {

constexpr std::uint64_t kOwnId = 900000;
constexpr std::uint64_t kFirstPartner = 910000;

// A screen with the chat window over it, its history view open.
class WindowScreen : public VNScene {
public:
    // A screen whose init fails is released here and null is returned. If only the window can't be
    // made, the screen is still returned, without it.
    static WindowScreen* create(std::uint64_t partner) {
        auto* screen = new WindowScreen();
        if (!screen->init(VNSceneTypeOther)) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        if (MessagePopup* window = MessagePopup::create(screen->getLoadingIndicator(), screen->getCommonPopup())) {
            screen->addChild(window, 50);
            window->showHistoryView(partner);
        }
        return screen;
    }
};

// Partners that are friends, each with a conversation of `messages` stored
// entries (the partners' and the player's own in turn; the store keeps ten
// a partner), the first partner's the latest; written once.
void fill(int partners, int messages) {
    ServerHandler::getInstance()->userId = kOwnId;
    VNFacebookManager* social = VNFacebookManager::sharedManager();
    social->friendList.clear();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    ChatHistroyHandler* history = ChatHistroyHandler::getInstance();
    // Counts down so that partner 0, the one the chat window opens, enters the history last. With
    // five partners the ids go in from 910004 to 910000.
    for (int p = partners - 1; p >= 0; --p) {
        const std::uint64_t id = kFirstPartner + static_cast<std::uint64_t>(p);
        auto friendRecord = std::make_shared<BuddyDetail>();
        friendRecord->userId = id;
        friendRecord->name = "Partner " + std::to_string(p);
        friendRecord->setTag();
        social->friendList.push_back(friendRecord);
        const int count = messages;
        const std::string key = "CHAT_HISTORY_WITH_" + std::to_string(id) + "_";
        for (int slot = 0; slot < count; ++slot) {
            const std::string text = "message " + std::to_string(slot) + " of a conversation that goes on";
            // Even slots hold the partner's plain text, odd ones the player's own, marked by the
            // MY_MSG prefix. For partner 910000, slot 3 is stored under CHAT_HISTORY_WITH_910000_3
            // as "MY_MSGmessage 3 of ...", and its message id "m3" under the same key with MsgId
            // in front.
            store->setStringForKey(key + std::to_string(slot), slot % 2 == 0 ? text : "MY_MSG" + text);
            store->setStringForKey("MsgId" + key + std::to_string(slot), "m" + std::to_string(slot));
        }
        ChatHistroyHandler::setChatHistoryCountForUser(id, count);
        history->addIdInChatHistory(id);
    }
}

std::function<void()> filledOnce(int partners, int messages) {
    // The flag is on the heap because std::function copies its lambda when the case list is
    // copied: all copies of one case share it. Each call of filledOnce makes a new flag, so every
    // case does its own fill.
    auto done = std::make_shared<bool>(false);
    return [done, partners, messages] {
        if (*done) return;
        *done = true;
        fill(partners, messages);
    };
}

}  // namespace

std::vector<ScreenCase> chatScreenCases() {
    return {
        {"ChatInbox", [] { return NotificationScene::createScene(); }, filledOnce(5, 10)},
        {"ChatInbox200Partners", [] { return NotificationScene::createScene(); }, filledOnce(200, 10)},
        {"ChatWindow", [] { return WindowScreen::create(kFirstPartner); }, filledOnce(5, 10)},
    };
}

}  // namespace benchsupport
