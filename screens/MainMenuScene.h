#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "core/SceneRoute.h"
#include "online/ChatMessage.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vector.h"
#include "screens/chat/ChatListenerSlots.h"
#include "ui/LayoutClips.h"
#include "ui/ScreenBindings.h"
#include "ui/UIMangaer.h"
#include "ui/VNScene.h"

namespace engine {
class ClippingNode;
class EventListenerCustom;
class Label;
class Sprite;
class SpriteFrame;
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Scale9Sprite;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine
class BotPlayPopup;
class MenuPopup;
class PeekNotification;
class PeekNotificationWithType;
class PlayerProfileBasicPopup;
class RandomPlayerNotification;

// The online feature a sign-in is still needed for (the game data's pending
// action); the sign-in continuation carries it out.
enum ButtonType : int {
    ButtonTypeNone = 0,
    ButtonTypeBotPlay = 1,       // the level pop-up is open or a level was chosen
    ButtonTypeBuddyPlay = 2,
    ButtonTypeRandomPlay = 3,
    ButtonTypeInbox = 4,
    ButtonTypeBuddies = 5,
    ButtonTypeSavedRooms = 6,    // written by quick buddy play
    ButtonTypeLeaderboard = 7,
    ButtonTypeAchievements = 8,
    ButtonTypeSocialSwitch = 10, // written by the settings screen
};

// The main menu (scene type 1), the hub every start reaches after the
// splash and every screen returns to: bot play through the level pop-up,
// random play, quick buddy play, the chat inbox, the drop-down (buddies,
// leaderboard, achievements, settings) and the profile. Every online
// feature passes three gates (internet, sign-in, social-network login); a
// feature that waited for a sign-in is carried out when it completes. While
// it shows it keeps itself current: the update check, the unread-message
// dot, the chat reconnection, the leaderboard topper card, the tips, the
// friend-activity strip, the player header and the animated background.
class MainMenuScene : public VNScene {
public:
    static constexpr const char* kLayout = "MainMenuLayer.csb";
    static constexpr const char* kBackground = "MainBackground.png";
    static constexpr const char* kButtonLightFrames = "Assets/ButtonLight.plist";
    static constexpr const char* kTipBox = "Assets/tips.png";
    static constexpr const char* kTipFont = "Fonts/arial.ttf";
    static constexpr const char* kPicturePlaceholder = "Assets/Sample_300.png";
    static constexpr const char* kBoardFrame = "Rudezud-board.png";
    static constexpr const char* kBannerAd = "BannerAd";
    static constexpr const char* kNameUpdatedEvent = "EVENT_PLAYER_NAME_UPDATED";
    static constexpr const char* kRandomRoomTitle = "Random Player";
    static constexpr int kRandomRoomSeats = 4;
    static constexpr int kTableSeats = 4;
    static constexpr float kChatCheckInterval = 3.0f;
    static constexpr int kChatReconnections = 4;
    static constexpr float kTopperFetchDelay = 1.0f;
    static constexpr float kTopperFetchDelayFirstEntry = 4.0f;
    static constexpr float kTopperShown = 10.0f;
    static constexpr int kNameLength = 25;
    static constexpr float kCoinTextRoom = 118.0f;
    static constexpr int kLightFrames = 48;
    static constexpr const char* kChatCheckKey = "MainMenuScene.chatCheck";
    static constexpr const char* kTopperFetchKey = "MainMenuScene.topperFetch";
    static constexpr const char* kTopperHideKey = "MainMenuScene.topperHide";

    // Records scene type 1 and makes the menu; with `doLogin` it runs the
    // sign-in chain while it is created. Null when the layout is missing.
    static MainMenuScene* createScene(bool doLogin);

    // --- the layout's buttons (touch handlers) ---
    void botPlayButtonPressed();
    void buddyPlayButtonPressed();
    void randomPlayButtonPressed();
    void menuButtonPressed();
    void notificationButtonPressed();
    void playerPrefrenceButtonPressed();
    // --- the level pop-up's choices ---
    void basicButtonPressed();
    void intermidiateButtonPressed();
    void advanceButtonPressed();
    void blanketPressedCallback();
    // --- the drop-down's items ---
    void buddiesButtonPressed();
    void leaderboardButtonPressed();
    void achievementButtonPressed();
    void settingButtonPressed();

    // --- the gates: true when the feature may go on ---
    bool isInterenetConnected();
    bool isPlayerSignedIn(int buttonType);
    bool isFacebookConnected(int buttonType);

    // --- continuations ---
    // After every sign-in chain (its code is not read), and at creation for
    // a player already signed in.
    void setServerCallbacks(int result);
    // The pending action, once signed in.
    void gPlayLoginCallback();
    void fbLoggedInCallback(bool ok);
    void fbLoginCallback();
    // The name entry for a player who has not entered one yet.
    void setFirstTimePlayerPrefrence();
    // The back key: "Exit?".
    void backAction();
    // Lets go of every service before the screen changes.
    void deleteServerCallbacks();

    // --- background work ---
    void scheduleForChatConnectionCheck(float dt);
    void newChatMsgCallback(const ChatMessagePtr& message);
    void newPeekNotificationCallback(PeekNotificationWithType* notice);
    void scheduleFetchLeaderboardTopper(float dt);
    void randomLeaderboardNotification(const std::vector<std::shared_ptr<BuddyDetail>>& list);
    void hideLeaderboardTopper(float dt);
    void moveTipPopupUP();
    void moveTipTopupDown();
    void addButtonLightingForButton(engine::ui::Widget* button, float fx, float fy);
    engine::Vector<engine::SpriteFrame*> getButtonLightingAnimationFrames() const;
    void setPlayerDetails();

    void onExit() override;

    // --- what the menu holds, for the host's view and tests ---
    BotPlayPopup* getBotPlayPopup() const { return botPlayPopup_; }
    MenuPopup* getMenuPopup() const { return menuPopup_; }
    PeekNotification* getPeekNotification() const { return peekNotification_; }
    RandomPlayerNotification* getTopperCard() const { return topperCard_; }
    PlayerProfileBasicPopup* getNamePopup() const { return namePopup_; }
    engine::Node* getLayout() const { return layout_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::ui::Text* getNameText() const { return txtPlayerName_; }
    engine::ui::Text* getCoinText() const { return txtCoins_; }
    engine::Node* getUnreadDot() const { return newNotification_; }
    engine::ui::Scale9Sprite* getTipBox() const { return tipBox_; }
    engine::Label* getTipLabel() const { return tipLabel_; }
    int getLastTipIndex() const { return lastTipIndex_; }
    int getChatReconnections() const { return chatReconnections_; }
    bool getTopperToggle() const { return topperToggle_; }
    // Made to run the sign-in chain; the first menu after the splash.
    bool isInitialSignIn() const { return doLogin_; }
    bool wasFirstEntry() const { return firstEntry_; }
    bool isLevelPopupBusy() const { return levelPopupBusy_; }

protected:
    explicit MainMenuScene(bool doLogin) : doLogin_(doLogin) {}
    bool initMenu();

private:
    // Creation, in its steps.
    void addBackdrop();
    bool addLayout();
    void wirePlayButtons(engine::Node* topLeft);
    void wireTopRight(engine::Node* topRight);
    void addFriendActivity();
    void wireHeader(engine::Node* topLeft);
    void playFirstEntryIntro();
    void startBackgroundEffects();
    void addBackgroundEffect();
    void buildTipBox();
    void startSignIn();

    // Leaving: the menu lets go of its services, then the next screen is
    // made. A screen that is not there yet leaves the menu as it was.
    bool leaveFor(SceneRoute route, const RouteArgs& args = RouteArgs());
    bool leaveWith(const std::function<engine::Scene*()>& make, const char* what);
    void stayAfterAll();
    void startBotGame(int botLevel);
    void joinRandomRoom(engine::ui::Widget* button);
    void startListeners();
    void showUpdatePopup(bool needed);
    void showUnreadDotWhenNeeded();
    void fitName();
    void lendScreenToSignIn();
    // Scale to 1.05 in 1 s, back in 1 s, for ever.
    static void pulse(engine::Node* node);
    void runInitialLogin();

    bool doLogin_ = false;
    engine::ui::Text* txtPlayerName_ = nullptr;
    engine::Node* newNotification_ = nullptr;
    engine::Sprite* background_ = nullptr;
    BotPlayPopup* botPlayPopup_ = nullptr;
    engine::ui::Text* txtCoins_ = nullptr;
    engine::Node* coinBoxBlue_ = nullptr;
    engine::Node* coinBoxYellow_ = nullptr;
    engine::Size coinBoxBlueSize_;
    engine::Size coinBoxYellowSize_;
    engine::Node* playerIcon_ = nullptr;
    engine::Node* maleIcon_ = nullptr;
    engine::Node* femaleIcon_ = nullptr;
    engine::Node* pictureStencil_ = nullptr;
    engine::ClippingNode* pictureClip_ = nullptr;
    MenuPopup* menuPopup_ = nullptr;
    RandomPlayerNotification* topperCard_ = nullptr;
    PeekNotification* peekNotification_ = nullptr;
    PlayerProfileBasicPopup* namePopup_ = nullptr;
    bool topperToggle_ = false;
    // The topper cycle runs (it ends for good at an empty or missing reply),
    // and the card shows.
    bool topperActive_ = false;
    bool topperShown_ = false;
    engine::Label* tipLabel_ = nullptr;
    engine::ui::Scale9Sprite* tipBox_ = nullptr;
    engine::Node* gameLogo_ = nullptr;
    engine::Node* layout_ = nullptr;
    LayoutClips clips_;
    std::unique_ptr<UIMangaer> fitter_;
    engine::Node* topLeft_ = nullptr;
    engine::Node* topCenter_ = nullptr;
    engine::Node* bottomLeft_ = nullptr;
    engine::Node* bottomRight_ = nullptr;
    int lastTipIndex_ = -1;
    std::vector<std::string> tips_;  // read at the first tip
    int chatReconnections_ = 0;
    engine::EventListenerCustom* nameListener_ = nullptr;
    float pictureRevealDelay_ = 0.0f;
    bool firstEntry_ = false;
    // The level pop-up's own busy latch: open, or a level was chosen.
    bool levelPopupBusy_ = false;
    // The chat, game-request and unknown-sender listener slots while the
    // menu holds them; given up when it leaves, whichever way.
    ChatListenerSlots chatSlots_;
    // Replies and sign-ins that arrive after the menu has gone do nothing.
    screen::Lifeline lifeline_;
};
