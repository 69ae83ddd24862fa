/*
 * Runs the name entry from layout loading to the saved name. A save checks the text, asks for the
 * social login if the chosen picture needs it, parks the name as temporary and sends it;
 * onNameReply then either makes it the player's name and closes, or lets the player try again.
 * Picture touches go through toggleAvatar, which stores the choice, marks the button and informs
 * the server. The stored settings are the shared state: the picture choice, the login flags and
 * the accepted terms are read from there, not from the widgets.
 */
#include "screens/PlayerProfileBasicPopup.h"

#include <utility>

#include "core/UserDefaultManager.h"
#include "online/ServerHandler.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/TextField.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/UIMangaer.h"
#include "ui/WebPages.h"

using engine::ui::NodeFinder;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// The same numbers serve as the button tags, the stored preference and, in toggleAvatar, the
// gender argument sent to the server, so they cannot be renumbered on their own.
enum PictureChoice : int { ChoiceMale = 1, ChoiceFemale = 2, ChoiceSocial = 3 };
// user.update's profile_category: 1 the social-network picture, 2 a plain one.
constexpr int kSocialPictureCategory = 1;
constexpr int kPlainPictureCategory = 2;
// user.update's replies as the server client reports them.
constexpr int kReplySaved = 1;
constexpr int kReplyOffensive = 2;
constexpr int kReplyNotSignedIn = 3;

UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

PlayerProfileBasicPopup* PlayerProfileBasicPopup::create(CommonPopup* popup, LoadingIndicatorLayer* indicator,
                                                         Callback close) {
    auto* entry = new PlayerProfileBasicPopup();
    if (entry->initWith(popup, indicator, std::move(close))) {
        entry->autorelease();
        return entry;
    }
    entry->release();
    return nullptr;
}

// Wires the widgets before applying stored state: toggleAvatar needs the picture buttons and
// isEulaCheckboxClicked needs the save button. The name field, the save button and all three
// picture buttons are required; the terms links may be absent.
bool PlayerProfileBasicPopup::initWith(CommonPopup* popup, LoadingIndicatorLayer* indicator, Callback close) {
    if (!engine::Layer::init()) return false;
    promptPopup_ = popup;
    indicatorLayer_ = indicator;
    closeCallback_ = std::move(close);

    root_ = clips_.load(this, kLayout);
    if (root_ == nullptr) return false;
    if (auto fitter = UIMangaer::create(root_)) fitter->basicLayerSetup();

    using namespace std::placeholders;
    engine::Node* panel = NodeFinder::find(root_, "centerPanel");
    nameField_ = panel ? NodeFinder::findAs<engine::ui::TextField>(panel, "PlayerNameTextField") : nullptr;
    saveButton_ = panel ? NodeFinder::findAs<Widget>(panel, "btnSave") : nullptr;
    if (nameField_ == nullptr || saveButton_ == nullptr) {
        engine::log("PlayerProfileBasicPopup: layout %s lacks the name field or the save button", kLayout);
        return false;
    }
    nameField_->setString(settings()->getPlayerName());
    saveButton_->addTouchEventListener(std::bind(&PlayerProfileBasicPopup::onSaveButtonPressed, this, _1, _2));
    termsCheckBox_ = screen::bindCheckBox(panel, "EULA_CheckBox", [this](bool selected) { eulaCheckboxPressed(selected); });
    using Handler = void (PlayerProfileBasicPopup::*)(engine::Ref*, TouchEventType);
    const struct {
        const char* text;
        Handler handler;
    } links[] = {{"eula", &PlayerProfileBasicPopup::eulaPressed},
                 {"privacyPolicy", &PlayerProfileBasicPopup::privacyPolicyPressed}};
    for (const auto& link : links) {
        if (auto* text = NodeFinder::findAs<Widget>(panel, link.text)) {
            text->setTouchEnabled(true);
            text->addTouchEventListener(std::bind(link.handler, this, _1, _2));
        }
    }
    // Tags follow the order of the list: avatarMale gets 1, avatarFeMale 2 and avatarFacebook 3.
    // getPictureButton relies on the same order in pictureButtons_, so a new entry must match
    // PictureChoice.
    int tag = ChoiceMale;
    for (const char* avatar : {"avatarMale", "avatarFeMale", "avatarFacebook"}) {
        engine::Node* holder = NodeFinder::find(panel, avatar);
        auto* button = holder ? NodeFinder::findAs<Widget>(holder, "btnSelectAvatar") : nullptr;
        if (button == nullptr) return false;
        button->setTag(tag++);
        button->addTouchEventListener(std::bind(&PlayerProfileBasicPopup::onProfileChanged, this, _1, _2));
        pictureButtons_.pushBack(button);
    }

    clips_.play("Appear");
    // Takes the same path as a touch, so merely creating the pop-up writes the preference back and
    // sends an update to the server.
    toggleAvatar(settings()->getPlayerProfilePicPreference());
    setVisible(false);
    isEulaCheckboxClicked();
    return true;
}

// Choices count from 1 and the vector from 0, so choice 3 reads index 2; 0 or 4 gives null.
Widget* PlayerProfileBasicPopup::getPictureButton(int choice) const {
    return choice >= 1 && choice <= static_cast<int>(pictureButtons_.size())
               ? pictureButtons_.at(static_cast<std::size_t>(choice - 1))
               : nullptr;
}

void PlayerProfileBasicPopup::show() {
    // A plain-picture save turns touches off and a successful reply does not turn them back on, so
    // reopening has to.
    saveButton_->setTouchEnabled(true);
    setVisible(true);
    clips_.play("Appear");
}

void PlayerProfileBasicPopup::hide() {
    // Sign-in callbacks are dropped at once, while the pop-up stays visible until "Disappear" has
    // played.
    VNLoginManager::getInstance()->deleteAllCallbacks();
    clips_.play("Disappear", [this] {
        setVisible(false);
        // Runs a copy, so the function being called stays alive even if it destroys this pop-up
        // and the member with it.
        if (Callback close = closeCallback_) close();
    });
}

void PlayerProfileBasicPopup::prompt(int buttons, const std::string& title, const std::string& text,
                                     const std::string& ok, const std::string& cancel, std::function<void()> onOk,
                                     std::function<void()> onCancel) {
    // With no pop-up to ask on, the question is only logged and neither onOk nor onCancel runs.
    if (promptPopup_ == nullptr) {
        engine::log("PlayerProfileBasicPopup: no pop-up for \"%s\"", title.c_str());
        return;
    }
    promptPopup_->show(buttons, title, text, ok, cancel, std::move(onOk), std::move(onCancel), 0.0f);
}

// Called before each login started here, so the login manager holds this screen's pop-up and
// indicator when it begins.
void PlayerProfileBasicPopup::lendScreenToSignIn() {
    VNLoginManager* login = VNLoginManager::getInstance();
    login->setPromptPopup(promptPopup_);
    login->setIndicatorLayer(indicatorLayer_);
}

// Counts bytes, not characters. "Ann 12" has 3 letters against 3 other bytes and passes; "Ann 123"
// has 3 against 4 and is refused. Each byte of a non-ASCII character counts as other.
bool PlayerProfileBasicPopup::validateInput(const std::string& text) {
    if (text.empty()) return true;  // the length check refuses it
    if (text[0] == ' ') return false;
    std::size_t letters = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isAsciiLetter(byte)) ++letters;
        else if (byte >= '0' && byte <= '9') ++digits;
    }
    const std::size_t others = text.size() - letters;
    return others <= letters && digits <= letters;
}

// The checks run from cheap to costly, and each refusal returns before anything is stored or sent.
// "Ann" passes validateInput but stops at the length check with 3 bytes. Only a name that passes
// both reaches the picture check.
void PlayerProfileBasicPopup::onSaveButtonPressed(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    screen::playClick();
    const std::string name = nameField_->getString();
    if (!validateInput(name)) {
        prompt(1, "Your Name", "Please enter valid name", "OKAY", "", nullptr, nullptr);
        return;
    }
    if (name.size() < kShortestName) {
        prompt(1, "Your Name", "Please enter name with\nat least 4 character", "OKAY", "", nullptr, nullptr);
        return;
    }
    const int choice = settings()->getPlayerProfilePicPreference();
    if (choice == ChoiceSocial && !settings()->isFacbookLogin()) {
        prompt(
            2, "Please allow facebook login", "Do the facebook login to continue\nwith your preferecne", "FB LOGIN",
            "CANCEL", lifeline_.guard([this] {
                // Accepting only starts the login. The name is not sent afterwards, so the player
                // has to press save again.
                lendScreenToSignIn();
                VNLoginManager::getInstance()->facebookLogin(
                    lifeline_.guard([this](bool ok) { fbLoggedInCallback(ok); }));
            }),
            lifeline_.guard([this] {
                toggleAvatar(settings()->getPlayerProfilePicPreference() == ChoiceMale ? ChoiceMale : ChoiceFemale);
            }));
        return;
    }
    if (choice == ChoiceSocial) {
        sendName(name, kSocialPictureCategory, 0);
        return;
    }
    // Blocks a second save while the reply is pending; onNameReply lifts this when the name is
    // refused, and show when the pop-up reopens.
    saveButton_->setTouchEnabled(false);
    sendName(name, kPlainPictureCategory, choice);
}

void PlayerProfileBasicPopup::sendName(const std::string& name, int profileCategory, int gender) {
    // Held apart from the real name until the server has answered, so a refused name never
    // replaces the current one. onNameReply reads it back from here.
    settings()->setPlayerNameTemp(name);
    ServerHandler::getInstance()->updatePlayerDetail(lifeline_.guard([this](int code) { onNameReply(code); }), name,
                                                     profileCategory, 0, gender, 0, 0, false);
}

void PlayerProfileBasicPopup::onNameReply(int code) {
    if (code == kReplyOffensive) {
        // The pop-up stays open with the typed text, so the player can change it and save again.
        saveButton_->setTouchEnabled(true);
        prompt(1, "Player Name!", "You cannot keep offensive words\nas a player name!", "OKAY", "", nullptr, nullptr);
        if (promptPopup_ != nullptr) promptPopup_->setRecentPopupType(CommonPopupTypeOffensiveName);
        return;
    }
    // Saved, no valid reply (kept, as the server may have it), or not signed
    // in to the server at all (an offline first player): the name is kept
    // here and the pop-up closes.
    if (code == kReplySaved || code == ServerHandler::kUpdateFailed || code == kReplyNotSignedIn) {
        settings()->setPlayerName(settings()->getPlayerNameTemp());
        // Sent after the name is stored, so a listener that reads the settings sees the new one.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kNameUpdatedEvent);
        hide();
        return;
    }
    // An unexpected code keeps the old name and leaves the pop-up open for another attempt.
    engine::log("PlayerProfileBasicPopup: user.update answered %d", code);
    saveButton_->setTouchEnabled(true);
}

// The sender's tag carries the choice. A social choice without the social login is not applied
// directly: a signed-in player is sent to that login, anyone else gets the sign-in question and a
// plain picture.
void PlayerProfileBasicPopup::onProfileChanged(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    screen::playClick();
    auto* button = dynamic_cast<Widget*>(sender);
    if (button == nullptr) return;
    int choice = button->getTag();
    if (choice == ChoiceSocial && !settings()->isFacbookLogin()) {
        if (settings()->isPlayerLogin()) {
            // The social picture is chosen once the login has succeeded.
            lendScreenToSignIn();
            VNLoginManager::getInstance()->facebookLogin(lifeline_.guard([this](bool ok) { fbLoggedInCallback(ok); }));
            return;
        }
        isPlayerSignedIn(0);
        // The question does not wait for an answer, so a plain choice is applied meanwhile: a
        // stored 1 stays male, any other value becomes female.
        choice = settings()->getPlayerProfilePicPreference() == ChoiceMale ? ChoiceMale : ChoiceFemale;
    }
    toggleAvatar(choice);
}

void PlayerProfileBasicPopup::toggleAvatar(int choice) {
    // An out-of-range preference, such as 0, falls back to male before it is stored.
    if (choice < ChoiceMale || choice > ChoiceSocial) choice = ChoiceMale;
    settings()->setPlayerProfilePicPreference(choice);
    // All buttons are reset first, so exactly one ends up marked, whichever was chosen before. The
    // chosen one is disabled until another is picked.
    for (Widget* button : pictureButtons_) {
        button->setEnabled(true);
        screen::markChosen(button, false);
    }
    if (Widget* chosen = getPictureButton(choice)) {
        chosen->setEnabled(false);
        screen::markChosen(chosen, true);
    }
    // Sends an empty name and category 0 with the choice, and passes no reply handler, so a failed
    // update goes unnoticed here.
    ServerHandler::getInstance()->updatePlayerDetail(nullptr, "", 0, 0, choice, 0, 0, false);
}

void PlayerProfileBasicPopup::setSaveEnabled(bool enabled) {
    saveButton_->setBright(enabled);
    saveButton_->setEnabled(enabled);
}

// Despite its name it returns nothing: it copies the stored acceptance to the widgets. Saving
// stays disabled until the terms are accepted, even if the layout has no check box.
void PlayerProfileBasicPopup::isEulaCheckboxClicked() {
    const bool accepted = settings()->isEulaClicked();
    if (termsCheckBox_ != nullptr) termsCheckBox_->setSelected(accepted);
    setSaveEnabled(accepted);
}

void PlayerProfileBasicPopup::eulaCheckboxPressed(bool selected) {
    screen::playClick();
    settings()->setEulaClicked(selected);
    setSaveEnabled(selected);
}

void PlayerProfileBasicPopup::eulaPressed(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    screen::playClick();
    openWebPage(kTermsPageSetting);
}

void PlayerProfileBasicPopup::privacyPolicyPressed(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    screen::playClick();
    openWebPage(kPrivacyPageSetting);
}

// Returns false as soon as the question is up, without waiting for the login. That login gets no
// callback, so the caller's action is not resumed.
bool PlayerProfileBasicPopup::isPlayerSignedIn(int) {
    if (settings()->isPlayerLogin()) return true;
    prompt(2, "Player login needed", "This feature is exclusively available\nwith Google Play Sign in", "LOGIN",
           "CANCEL", lifeline_.guard([this] {
               lendScreenToSignIn();
               VNLoginManager::getInstance()->initialLogin(nullptr);
           }),
           nullptr);
    return false;
}

// A failed login leaves picture and name as they were. On success the field is refilled from the
// settings, replacing any unsaved text.
void PlayerProfileBasicPopup::fbLoggedInCallback(bool ok) {
    if (!ok) return;
    toggleAvatar(ChoiceSocial);
    nameField_->setString(settings()->getPlayerName());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kNameUpdatedEvent);
}
