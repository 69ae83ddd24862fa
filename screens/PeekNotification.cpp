#include "screens/PeekNotification.h"

#include "online/PeekNotificationHandler.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"

using engine::ui::NodeFinder;

namespace {
const char* const kTickKey = "PeekNotification.showNextMessage";
}  // namespace

PeekNotification* PeekNotification::create(const engine::Vector<PeekNotificationWithType*>& notices) {
    auto* strip = new PeekNotification();
    if (strip->initWith(notices)) {
        strip->autorelease();
        return strip;
    }
    strip->release();
    return nullptr;
}

PeekNotification::~PeekNotification() { unschedule(kTickKey); }

bool PeekNotification::initWith(const engine::Vector<PeekNotificationWithType*>& notices) {
    if (!engine::Node::init()) return false;
    handler_ = PeekNotificationHandler::getInstance();
    notices_ = notices;
    engine::Node* layout = clips_.load(this, kLayout, "rootNode");
    if (layout == nullptr) return false;
    clippingPanel_ = NodeFinder::find(layout, "clippingPanel");
    tipPlaceHolder_ = NodeFinder::find(layout, "notificationBg/tipPlaceHolder");
    txtMsg1_ = clippingPanel_ ? NodeFinder::findAs<engine::ui::Text>(clippingPanel_, "txtMsg_1") : nullptr;
    txtMsg2_ = clippingPanel_ ? NodeFinder::findAs<engine::ui::Text>(clippingPanel_, "txtMsg_2") : nullptr;
    if (txtMsg1_ == nullptr || txtMsg2_ == nullptr || tipPlaceHolder_ == nullptr) {
        engine::log("PeekNotification: layout %s lacks a message text or the tip's place", kLayout);
        return false;
    }
    txtMsg1_->setString("");
    txtMsg2_->setString("");
    schedule([this](float dt) { showNextMessage(dt); }, kTickInterval, kTickKey);
    return true;
}

void PeekNotification::copyQueue() { notices_ = handler_->noticeQueue; }

void PeekNotification::show() {
    copyQueue();
    if (notices_.empty()) return;
    PeekNotificationWithType* first = notices_.at(0);
    txtMsg1_->setString(first->text);
    handler_->removeNotification(first);
    appearing_ = true;
    rolled_ = false;
    clips_.play("Appear", [this] {
        appearing_ = false;
        showing_ = true;
    });
}

void PeekNotification::hide() {
    // "Disappear" shows the lines where "updateMsg" leaves them: the notice
    // on screen goes down with the strip.
    if (!rolled_) txtMsg2_->setString(txtMsg1_->getString());
    clips_.play("Disappear", [this] { showing_ = false; });
}

void PeekNotification::setTexts() {
    if (notices_.size() < 2) return;
    txtMsg1_->setString(notices_.at(0)->text);
    txtMsg2_->setString(notices_.at(1)->text);
    handler_->removeNotification(notices_.at(0));
}

void PeekNotification::showNextMessage(float) {
    copyQueue();
    // Two or more queued: the strip rolls on to them and shows at once,
    // whether it was up, on its way up or hidden ("updateMsg" ends up).
    if (notices_.size() >= 2) {
        setTexts();
        showing_ = true;
        appearing_ = false;
        // With no callback of its own: nothing left over from "Appear" or
        // "Disappear" may mark the strip while it shows.
        clips_.play("updateMsg");
        rolled_ = true;
        return;
    }
    if (showing_) hide();
}
