/*
 * Presents up to three check boxes as one exclusive choice and stores the tag of the tapped one
 * straight away. init loads the layout and its timeline, binds the boxes and ticks the one that
 * matches the stored value. The pop-up starts hidden; showPopup and hidePopup then play it in and
 * out.
 */
#include "screens/settings/ChatSettingPopup.h"

#include <new>

#include "core/UserDefaultManager.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/NodeFinder.h"
#include "ui/ScreenBindings.h"
#include "ui/UIMangaer.h"

ChatSettingPopup* ChatSettingPopup::create() {
    auto* popup = new (std::nothrow) ChatSettingPopup();
    if (popup != nullptr && popup->init()) {
        popup->autorelease();
        return popup;
    }
    if (popup != nullptr) popup->release();
    return nullptr;
}

ChatSettingPopup::~ChatSettingPopup() {
    for (engine::ui::CheckBox* box : checkBoxes_) box->release();
    if (timeline_ != nullptr) {
        // The last-frame function captures this pop-up, so it is cleared in case something else
        // still holds the timeline after the release.
        timeline_->clearLastFrameCallFunc();
        timeline_->release();
    }
}

bool ChatSettingPopup::init() {
    if (!engine::Layer::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        engine::log("ChatSettingPopup: layout %s missing", kLayout);
        return false;
    }
    addChild(root);
    if (auto fitter = UIMangaer::create(root)) fitter->basicLayerSetup();
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    if (timeline_ != nullptr) {
        // showPopup and hidePopup use the pointer for the pop-up's whole life, so it does not rely
        // on the running action's reference.
        timeline_->retain();
        root->runAction(timeline_);
    }
    screen::bindButton(root, "center/btnOk", [this] { onOKButtonPressed(); });
    // The back key closes it as OK does: the choice is already stored.
    screen::bindPopupBackKey(this, [this] {
        hidePopup();
        return true;
    });
    for (const char* group : {"noChat", "buddyChat", "allChat"}) {
        auto* box = engine::ui::NodeFinder::findAs<engine::ui::CheckBox>(
            root, std::string("center/options/") + group + "/checkbox");
        // A box missing from the layout is left out, so a place in checkBoxes_ does not tell the
        // choice; the tag does.
        if (box == nullptr) continue;
        // The touch is heard before the box flips itself (see checkBoxCallBack).
        screen::bindButton(box, [this, box] { checkBoxCallBack(box); });
        box->retain();
        checkBoxes_.push_back(box);
    }
    const int stored = UserDefaultManager::getInstance()->getChatPrefrences();
    // With 1 stored, the box tagged 1 is ticked and the others are cleared; a value that matches
    // no tag leaves none ticked.
    for (engine::ui::CheckBox* box : checkBoxes_) box->setSelected(box->getTag() == stored);
    setVisible(false);
    return true;
}

void ChatSettingPopup::showPopup() {
    if (timeline_ != nullptr) {
        // A "Disappear" still playing has a function waiting for its last frame, which would hide
        // the pop-up just after it was shown again.
        timeline_->clearLastFrameCallFunc();
        timeline_->play("Appear", false);
    }
    setVisible(true);
}

void ChatSettingPopup::hidePopup() {
    if (timeline_ == nullptr) {
        setVisible(false);
        return;
    }
    // The pop-up stays visible until "Disappear" has run out. The function removes itself, so that
    // it does not fire for a later animation.
    timeline_->setLastFrameCallFunc([this] {
        timeline_->clearLastFrameCallFunc();
        setVisible(false);
    });
    timeline_->play("Disappear", false);
}

void ChatSettingPopup::onOKButtonPressed() { hidePopup(); }

void ChatSettingPopup::clearSelection() {
    for (engine::ui::CheckBox* box : checkBoxes_) box->setSelected(false);
}

void ChatSettingPopup::checkBoxCallBack(engine::ui::CheckBox* touched) {
    // Every box is cleared; the touched one then ticks itself as the touch
    // ends, so exactly one shows selected.
    clearSelection();
    UserDefaultManager::getInstance()->setChatPrefrences(touched->getTag());
}

void ChatSettingPopup::toggleOptions(int value) {
    clearSelection();
    UserDefaultManager::getInstance()->setChatPrefrences(value);
}
