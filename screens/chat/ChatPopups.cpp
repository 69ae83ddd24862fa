#include "screens/chat/ChatPopups.h"

#include "platform/engine/Director.h"
#include "ui/CommonPopup.h"
#include "ui/VNScene.h"

namespace chatpopup {

void tell(CommonPopup* popup, const std::string& title, const std::string& text) {
    if (popup != nullptr) popup->show(1, title, text, "OKAY", "CANCEL", nullptr, nullptr, 0.0f);
}

bool ask(CommonPopup* popup, const std::string& title, const std::string& text, std::function<void()> onYes) {
    // Recording type 1 over a message that refused us would make, say, an
    // update notice dismissable: such a message stays as it is.
    if (popup == nullptr || CommonPopup::isBlockingType(popup->getRecentPopupType())) return false;
    popup->show(
        2, title, text, "YES", "NO",
        [popup, onYes = std::move(onYes)]() {
            popup->setRecentPopupType(CommonPopupTypeNone);
            if (onYes) onYes();
        },
        [popup]() { popup->setRecentPopupType(CommonPopupTypeNone); }, 0.0f);
    popup->setRecentPopupType(CommonPopupTypeAlert);
    return true;
}

CommonPopup* runningScreenPopup() {
    auto* screen = dynamic_cast<VNScene*>(engine::Director::getInstance()->getRunningScene());
    return screen != nullptr ? screen->getCommonPopup() : nullptr;
}

}  // namespace chatpopup
