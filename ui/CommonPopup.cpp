/*
 * Shows one message at a time in a box built from a layout and closes it by button, back key or
 * countdown. show() fills the parts, fits the box and starts "Appear"; closing starts "Disappear"
 * and leaves the hiding, and after a button the stored callback, to that clip's last frame. The
 * recorded type steers the rest: it decides whether show() is refused, whether hide() does
 * anything and whether the countdown runs. show() does not set the type itself, so
 * setRecentPopupType() has to follow it.
 */
#include "ui/CommonPopup.h"

#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenBindings.h"
#include "ui/ScreenServices.h"
#include "ui/UIMangaer.h"

namespace {

// growBox() measures against these two: a text up to 222 high in a box up to 605 high leaves the
// layout as it is.
constexpr float kPlainTextHeight = 222.0f;
constexpr float kPlainBoxHeight = 605.0f;
// Marks the delayed start of "Appear", so that show() and hide() can cancel one that is still
// waiting.
constexpr int kAppearActionTag = 0x5050;
const char* const kCountdownKey = "CommonPopup.countdown";

using engine::ui::NodeFinder;
using engine::ui::Text;

}  // namespace

// On success the creation reference is given up through autorelease(), so the caller must add the
// pop-up to a parent or retain it. On failure it is dropped at once.
CommonPopup* CommonPopup::create(LoadingIndicatorLayer* indicator) {
    CommonPopup* popup = new CommonPopup();
    if (popup->initWithIndicator(indicator)) {
        popup->autorelease();
        return popup;
    }
    popup->release();
    return nullptr;
}

CommonPopup::~CommonPopup() {
    if (timeline_ != nullptr) {
        // The last-frame callbacks capture `this`, and the layout's running action may hold the
        // timeline longer than the pop-up does.
        timeline_->clearLastFrameCallFunc();
        timeline_->release();
    }
}

bool CommonPopup::isBlockingType(int type) {
    switch (type) {
        case CommonPopupTypeAlert:
        case CommonPopupTypeConnectionLost:
        case CommonPopupTypeRecorderPermission:
        case CommonPopupTypeUpdateRequired:
        case CommonPopupTypeNoInternet:
        case CommonPopupTypeNetworkChanged:
            return true;
        // None, OffensiveName, SocketRetry and LeaveTable end up here: a new message may replace
        // them.
        default:
            return false;
    }
}

std::string CommonPopup::upperAscii(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool CommonPopup::initWithIndicator(LoadingIndicatorLayer* indicator) {
    if (!engine::Layer::init()) return false;
    indicator_ = indicator;
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("CommonPopup: layout %s missing", kLayout);
        return false;
    }
    addChild(layout);
    if (auto fitter = UIMangaer::create(layout)) fitter->basicLayerSetup();
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    // Kept through a raw pointer for the pop-up's whole life; the destructor releases it.
    timeline_->retain();
    layout->runAction(timeline_);

    engine::Node* center = NodeFinder::find(layout, "center");
    if (center == nullptr) return false;
    box_ = NodeFinder::find(center, "popUpBase");
    title_ = NodeFinder::findAs<Text>(center, "txtTitle");
    description_ = NodeFinder::findAs<Text>(center, "txtDescription");
    oneButton_ = NodeFinder::find(center, "oneButton");
    twoButton_ = NodeFinder::find(center, "twoButton");
    twoOkLabel_ = NodeFinder::findAs<Text>(center, "twoButton/btnOK/txt");
    oneOkLabel_ = NodeFinder::findAs<Text>(center, "oneButton/btnOK/txt");
    cancelLabel_ = NodeFinder::findAs<Text>(center, "twoButton/btnCancel/txt");
    socialIcon_ = NodeFinder::find(center, "twoButton/btnOK/FB_icon");
    // The social icon is not part of this check: a layout may lack it, so its users test it for
    // null.
    if (box_ == nullptr || title_ == nullptr || description_ == nullptr || oneButton_ == nullptr ||
        twoButton_ == nullptr || twoOkLabel_ == nullptr || oneOkLabel_ == nullptr || cancelLabel_ == nullptr) {
        engine::log("CommonPopup: layout %s lacks a part of the pop-up", kLayout);
        return false;
    }

    using namespace std::placeholders;
    for (const char* path : {"oneButton/btnOK", "twoButton/btnOK"}) {
        if (auto* ok = NodeFinder::findAs<engine::ui::Widget>(center, path))
            ok->addTouchEventListener(std::bind(&CommonPopup::onOkButtonPressed, this, _1, _2));
    }
    if (auto* cancel = NodeFinder::findAs<engine::ui::Widget>(center, "twoButton/btnCancel"))
        cancel->addTouchEventListener(std::bind(&CommonPopup::onCancelButtonPressed, this, _1, _2));
    screen::bindPopupBackKey(this, [this] { return onBackKey(); });

    // Read before any message is shown, because growBox() computes from these values and
    // overwrites the nodes' own.
    boxSize_ = box_->getContentSize();
    titlePosition_ = title_->getPosition();
    oneButtonPosition_ = oneButton_->getPosition();
    twoButtonPosition_ = twoButton_->getPosition();
    setVisible(false);
    return true;
}

void CommonPopup::show(int buttons, const std::string& title, const std::string& text, const std::string& okText,
                       const std::string& cancelText, Callback onOk, Callback onCancel, float delay) {
    // 1. The indicator goes even when the message is refused.
    VNDataManager::getInstance()->hideIndicator();
    // 2. A blocking message stays.
    if (isBlockingType(recentPopupType_)) {
        // The message on screen keeps its texts, callbacks and clip; the callbacks passed in are
        // dropped without being called.
        engine::log("CommonPopup: \"%s\" refused, a type %d message is showing", title.c_str(), recentPopupType_);
        return;
    }
    // 3-4.
    setVisible(true);
    // A previous close left this set, and onBackKey() would go on ignoring the key for the new
    // message.
    closing_ = false;
    if (socialIcon_ != nullptr) socialIcon_->setVisible(false);
    okCallback_ = std::move(onOk);
    cancelCallback_ = std::move(onCancel);

    // 5. Texts; a description wider than the box is shrunk to fit.
    title_->setString(title);
    title_->setScale(1.0f);
    description_->setString(text);
    const float boxWidth = box_->getContentSize().width;
    const float textWidth = description_->getContentSize().width;
    if (textWidth > 0.0f && 0.9f * boxWidth < textWidth) description_->setScale(0.95f * boxWidth / textWidth);

    // 6. Buttons.
    if (buttons == 2) {
        twoButton_->setVisible(true);
        oneButton_->setVisible(false);
        std::string ok = upperAscii(okText);
        // The prefix is tested after upper-casing, so "fb" counts too: "fbShare" shows the icon
        // and the label "SHARE".
        if (ok.size() >= 2 && ok.compare(0, 2, "FB") == 0) {
            if (socialIcon_ != nullptr) socialIcon_->setVisible(true);
            ok.erase(0, 2);
        }
        twoOkLabel_->setString(ok);
        cancelLabel_->setString(upperAscii(cancelText));
    } else if (buttons == 1) {
        oneButton_->setVisible(true);
        twoButton_->setVisible(false);
        oneOkLabel_->setString(upperAscii(okText));
    } else {
        engine::log("CommonPopup: %d buttons asked, the groups stay as they were", buttons);
    }

    // 7.
    growBox();

    // 8-9.
    timeline_->clearLastFrameCallFunc();
    stopActionByTag(kAppearActionTag);
    if (delay > 0.0f) {
        engine::timeline::ActionTimeline* timeline = timeline_;
        auto* appear = engine::Sequence::create(engine::DelayTime::create(delay),
                                                engine::CallFunc::create([timeline]() { timeline->play("Appear", false); }),
                                                nullptr);
        appear->setTag(kAppearActionTag);
        runAction(appear);
    } else {
        timeline_->play("Appear", false);
    }
}

// Gives the box the height the text needs beyond the plain 222, and moves the title up and the
// buttons down by half of it. With a 605 box and a text 300 high, d is 78: the box becomes 683 and
// the parts move by 39. In a layout box higher than 605, d can be negative, and the box shrinks
// around a short text.
void CommonPopup::growBox() {
    const float h = description_->getContentSize().height;
    float d = 0.0f;
    if (h > kPlainTextHeight || boxSize_.height > kPlainBoxHeight) d = h - kPlainTextHeight;
    box_->setContentSize(engine::Size(boxSize_.width, boxSize_.height + d));
    title_->setPosition(titlePosition_ + engine::Vec2(0.0f, d / 2.0f));
    oneButton_->setPosition(oneButtonPosition_ - engine::Vec2(0.0f, d / 2.0f));
    twoButton_->setPosition(twoButtonPosition_ - engine::Vec2(0.0f, d / 2.0f));
}

// Closes without an answer: both callbacks are dropped uncalled, even if a button was pressed and
// "Disappear" is still playing. The type is reset at once, not at the clip's end, so show()
// accepts a new message while the old one is sliding out.
void CommonPopup::hide() {
    if (recentPopupType_ == CommonPopupTypeUpdateRequired) return;
    stopCountdown();
    stopActionByTag(kAppearActionTag);
    okCallback_ = nullptr;
    cancelCallback_ = nullptr;
    closing_ = true;
    timeline_->setLastFrameCallFunc([this]() { setVisible(false); });
    timeline_->play("Disappear", false);
    recentPopupType_ = CommonPopupTypeNone;
}

void CommonPopup::setRecentPopupType(int type) {
    recentPopupType_ = type;
    if (type == CommonPopupTypeNetworkChanged) {
        // The first tick runs at once, so the text does not wait for the first interval. With no
        // time left it calls hide(), which resets the type; the check below then keeps the timer
        // from starting.
        countdownTick(0.0f);
        if (recentPopupType_ == CommonPopupTypeNetworkChanged && !isScheduled(kCountdownKey))
            schedule([this](float dt) { countdownTick(dt); }, kCountdownInterval, kCountdownKey);
    } else {
        stopCountdown();
    }
}

// Reads the remaining seconds afresh each time instead of counting down itself, so late or
// repeated ticks cannot make the text drift. It replaces the description that show() set. At zero
// or below it closes the pop-up.
void CommonPopup::countdownTick(float) {
    const int left = ScreenServices::getInstance()->networkChangedSeconds();
    if (left <= 0) {
        stopCountdown();
        hide();
        return;
    }
    description_->setString("Please wait..\n" + std::to_string(left) + " sec");
}

void CommonPopup::stopCountdown() {
    if (isScheduled(kCountdownKey)) unschedule(kCountdownKey);
}

void CommonPopup::onOkButtonPressed(engine::Ref*, engine::ui::TouchEventType type) {
    // Only the end of a touch counts, so one tap clicks and answers once.
    if (type != engine::ui::TouchEventType::Ended) return;
    VNSoundManager::getInstance()->playSoundSFX(SFXButtonClick);
    closeWithOk();
}

void CommonPopup::onCancelButtonPressed(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    VNSoundManager::getInstance()->playSoundSFX(SFXButtonClick);
    closeWithCancel();
}

bool CommonPopup::onBackKey() {
    // The key stops here either way: what lies under the pop-up is not for it.
    if (recentPopupType_ == CommonPopupTypeUpdateRequired || closing_) return true;
    if (twoButton_->isVisible())
        closeWithCancel();
    else if (oneButton_->isVisible())
        closeWithOk();
    return true;
}

void CommonPopup::closeWithOk() {
    if (recentPopupType_ == CommonPopupTypeUpdateRequired) {
        // The pop-up stays; its button acts at every press.
        Callback callback = okCallback_;
        if (callback) callback();
        return;
    }
    // Makes onBackKey() swallow the key during the clip, so it cannot start a second close; show()
    // clears it.
    closing_ = true;
    // Hidden first, so that a message the callback shows stays on screen.
    timeline_->setLastFrameCallFunc([this]() {
        // Copied first, because the callback may call show() or hide(), which overwrite
        // okCallback_ while it is still running.
        Callback callback = okCallback_;
        setVisible(false);
        if (callback) callback();
    });
    timeline_->play("Disappear", false);
}

// Works like the closing path of closeWithOk(), with the other callback. Neither changes the
// recorded type, so a blocking type goes on refusing messages until hide() or setRecentPopupType()
// replaces it.
void CommonPopup::closeWithCancel() {
    closing_ = true;
    timeline_->setLastFrameCallFunc([this]() {
        Callback callback = cancelCallback_;
        setVisible(false);
        if (callback) callback();
    });
    timeline_->play("Disappear", false);
}
