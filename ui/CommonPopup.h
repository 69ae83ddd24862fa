#pragma once

#include <functional>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Ref;
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine
class LoadingIndicatorLayer;

// The type of the message on screen, recorded by the caller after show().
enum CommonPopupType : int {
    CommonPopupTypeNone = 0,
    CommonPopupTypeAlert = 1,               // confirmation or server alert
    CommonPopupTypeConnectionLost = 2,
    CommonPopupTypeRecorderPermission = 3,
    CommonPopupTypeUpdateRequired = 4,      // cannot be dismissed
    CommonPopupTypeOffensiveName = 5,
    CommonPopupTypeSocketRetry = 8,
    CommonPopupTypeNoInternet = 9,
    CommonPopupTypeNetworkChanged = 10,     // counts down and hides itself
    CommonPopupTypeLeaveTable = 11,         // the table's leave question: stays until answered
};

// The message pop-up of a screen: a title, a text and one or two buttons.
// The recorded type gates it: while a blocking type is recorded, show()
// refuses new messages.
class CommonPopup : public engine::Layer {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "CommonPopup.csb";
    static constexpr float kCountdownInterval = 0.5f;

    // Null when the layout cannot be loaded.
    static CommonPopup* create(LoadingIndicatorLayer* indicator);

    // Types 1, 2, 3, 4, 9 and 10 refuse new messages.
    static bool isBlockingType(int type);

    void show(int buttons, const std::string& title, const std::string& text, const std::string& okText,
              const std::string& cancelText, Callback onOk, Callback onCancel, float delay);
    // Closes the pop-up and records type 0; nothing while type 4 is recorded.
    void hide();
    void setRecentPopupType(int type);
    int getRecentPopupType() const { return recentPopupType_; }

    void onOkButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCancelButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    // The back key while the pop-up shows: its cancel button, or its only
    // button, without the click; nothing for a message that cannot be
    // dismissed or one already closing.
    bool onBackKey();

    // The pop-up's parts, for the screens that style them (and tests).
    engine::Node* getBox() const { return box_; }
    engine::ui::Text* getTitleText() const { return title_; }
    engine::ui::Text* getDescriptionText() const { return description_; }
    engine::ui::Text* getTwoButtonOkLabel() const { return twoOkLabel_; }
    engine::ui::Text* getOneButtonOkLabel() const { return oneOkLabel_; }
    engine::ui::Text* getCancelLabel() const { return cancelLabel_; }
    engine::Node* getOneButtonGroup() const { return oneButton_; }
    engine::Node* getTwoButtonGroup() const { return twoButton_; }
    engine::Node* getSocialIcon() const { return socialIcon_; }
    engine::timeline::ActionTimeline* getTimeline() const { return timeline_; }

    // ASCII-only upper-casing: the bytes of other UTF-8 characters stay.
    static std::string upperAscii(const std::string& text);

protected:
    CommonPopup() = default;
    ~CommonPopup() override;
    bool initWithIndicator(LoadingIndicatorLayer* indicator);

private:
    void growBox();
    void countdownTick(float dt);
    void stopCountdown();
    void closeWithOk();
    void closeWithCancel();

    LoadingIndicatorLayer* indicator_ = nullptr;  // the screen's, a sibling
    Callback okCallback_;
    Callback cancelCallback_;
    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::Node* box_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* description_ = nullptr;
    engine::ui::Text* twoOkLabel_ = nullptr;
    engine::ui::Text* oneOkLabel_ = nullptr;
    engine::ui::Text* cancelLabel_ = nullptr;
    engine::Node* oneButton_ = nullptr;
    engine::Node* twoButton_ = nullptr;
    engine::Node* socialIcon_ = nullptr;
    int recentPopupType_ = CommonPopupTypeNone;
    bool closing_ = false;  // a button was answered; "Disappear" is playing

    // The box as the layout made it: every message is fitted from these, so
    // one long message does not leave the box grown (or shrunk) for the next.
    engine::Size boxSize_;
    engine::Vec2 titlePosition_;
    engine::Vec2 oneButtonPosition_;
    engine::Vec2 twoButtonPosition_;
};
