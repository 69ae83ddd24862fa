#pragma once

#include <functional>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayoutClips.h"
#include "ui/ScreenBindings.h"

class CommonPopup;
class LoadingIndicatorLayer;
namespace engine {
class Ref;
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Button;
class CheckBox;
class TextField;
}  // namespace ui
}  // namespace engine

// The name entry: the player's name (checked here, then saved with
// user.update), the terms of use to accept, and the picture (male, female
// or the social-network picture, which needs the social login). The main
// menu shows it to a first-time player, the profile screen on its picture
// button. It closes once a name has been saved, then runs its close
// callback.
class PlayerProfileBasicPopup : public engine::Layer {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "PlayerBasicProfile.csb";
    static constexpr const char* kNameUpdatedEvent = "EVENT_PLAYER_NAME_UPDATED";
    static constexpr std::size_t kShortestName = 4;  // bytes

    // The screen's own pop-up and indicator (not owned); null when the
    // layout cannot be loaded. Made hidden; the caller adds it to its screen.
    static PlayerProfileBasicPopup* create(CommonPopup* popup, LoadingIndicatorLayer* indicator, Callback close);

    void show();
    void hide();

    // Touch handlers; each acts when a touch ends, after the click.
    void onSaveButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void eulaPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void privacyPolicyPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void onProfileChanged(engine::Ref* sender, engine::ui::TouchEventType type);
    void eulaCheckboxPressed(bool selected);

    // Stores the picture choice (1 male, 2 female, 3 social network), marks
    // its button chosen and tells the server the gender.
    void toggleAvatar(int choice);
    // The terms state onto the check box and the save button.
    void isEulaCheckboxClicked();
    // True when signed in; otherwise the sign-in question.
    bool isPlayerSignedIn(int unused);
    void fbLoggedInCallback(bool ok);
    void eulaTextClicked() {}

    // The free name check: the first byte is no space and letters (ASCII)
    // are at least as many as the other bytes.
    static bool validateInput(const std::string& text);

    engine::ui::TextField* getNameField() const { return nameField_; }
    engine::ui::Widget* getSaveButton() const { return saveButton_; }
    engine::ui::CheckBox* getTermsCheckBox() const { return termsCheckBox_; }
    engine::ui::Widget* getPictureButton(int choice) const;  // 1 to 3
    engine::timeline::ActionTimeline* getTimeline() const { return clips_.timeline(); }

protected:
    PlayerProfileBasicPopup() = default;
    bool initWith(CommonPopup* popup, LoadingIndicatorLayer* indicator, Callback close);

private:
    void prompt(int buttons, const std::string& title, const std::string& text, const std::string& ok,
                const std::string& cancel, std::function<void()> onOk, std::function<void()> onCancel);
    void lendScreenToSignIn();
    void sendName(const std::string& name, int profileCategory, int gender);
    void onNameReply(int code);
    void setSaveEnabled(bool enabled);

    LayoutClips clips_;
    engine::Vector<engine::ui::Widget*> pictureButtons_;    // male, female, social network
    engine::Node* root_ = nullptr;
    engine::ui::TextField* nameField_ = nullptr;
    CommonPopup* promptPopup_ = nullptr;                // the screen's
    LoadingIndicatorLayer* indicatorLayer_ = nullptr;   // the screen's
    Callback closeCallback_;
    engine::ui::Widget* saveButton_ = nullptr;
    engine::ui::CheckBox* termsCheckBox_ = nullptr;
    // Replies and sign-ins that come after the pop-up has gone do nothing.
    screen::Lifeline lifeline_;
};
