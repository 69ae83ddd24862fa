#pragma once

#include <memory>
#include <vector>

#include "platform/kit/Share.h"
#include "screens/FramedScreen.h"
#include "ui/ToggleButtonHandler.h"

class PlayerProfileBasicPopup;
class VNCard;
namespace engine {
class EventListenerCustom;
class EventListenerTouchAllAtOnce;
class Touch;
class Event;
namespace ui {
class Widget;
}
}  // namespace engine

// The player's profile: picture and name (edited in the name entry pop-up),
// player tag, statistics, whether others see the player online, the hand
// order (ascending or descending, and the order of the suits, set by
// dragging four aces), and a share button. Back to the main menu.
class PlayerPreferencesScreen : public FramedScreen, public kit::ShareListener {
public:
    static constexpr const char* kLayout = "PlayerProfile.csb";
    static constexpr const char* kNoTag = "------------";
    static constexpr int kResetTag = 6232;
    static constexpr int kDescendingTag = 6250;
    static constexpr int kAscendingTag = 6252;
    static constexpr float kCardScale = 0.46f;
    static constexpr float kDragMinX = -400.0f;
    static constexpr float kDragMaxX = 130.0f;
    static constexpr int kNamePopupZ = 50;  // below the screen's pop-up and indicator

    static PlayerPreferencesScreen* createScene();

    void backButtonPressed();
    void onKeyReleased();
    void fbShareButtonPressed();
    void onSelectPlayerAvatar();
    void onCardOrderButtonPressed(int tag);
    void statusToggleCallback(bool on);
    // 0 ascending, 1 descending: stores it and marks the chosen button.
    void changeCardPreference(int preference);
    void creatPreferenceCards();
    // The suits' positions from the aces' order along the row.
    void rearrangePreferenceOrder();
    void setPlayerIconAndName();
    // The touches of the card row.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}
    // Share results are not used here: sharing gives nothing on this screen.
    void onShareResult(bool, const std::string&) override {}
    // Nothing calls them: the back key's action, the reset, and whether the
    // suits stand in their first order.
    void backAction();
    void reOrderCards();
    bool isCardsOrdersAreCorrect() const;

    const std::vector<VNCard*>& getPreferenceCards() const { return cards_; }
    VNCard* getDraggedCard() const { return dragged_; }
    ToggleButtonHandler* getStatusSwitch() const { return statusSwitch_.get(); }
    engine::ui::Widget* getResetButton() const { return reorder_; }
    PlayerProfileBasicPopup* getNamePopup() const { return namePopup_; }

    void onExit() override;

protected:
    PlayerPreferencesScreen() = default;
    ~PlayerPreferencesScreen() override;
    bool build();

private:
    void leave();
    void updateResetButton();
    void showName();

    std::vector<VNCard*> cards_;  // retained, spade, heart, club, diamond
    VNCard* dragged_ = nullptr;
    engine::EventListenerTouchAllAtOnce* touches_ = nullptr;
    engine::EventListenerCustom* nameListener_ = nullptr;
    std::unique_ptr<ToggleButtonHandler> statusSwitch_;
    PlayerProfileBasicPopup* namePopup_ = nullptr;  // child
    engine::Node* playerIcon_ = nullptr;
    engine::Node* nameLabel_ = nullptr;
    engine::Node* maleIcon_ = nullptr;
    engine::Node* femaleIcon_ = nullptr;
    engine::Node* socialPicture_ = nullptr;
    engine::Node* cardRow_ = nullptr;
    engine::ui::Widget* reorder_ = nullptr;
    engine::ui::Widget* ascending_ = nullptr;
    engine::ui::Widget* descending_ = nullptr;
    bool shareListening_ = false;
};
