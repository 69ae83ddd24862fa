#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/SceneRoute.h"

namespace engine {
class EventDispatcher;
class Scene;
}  // namespace engine
class GameScene;
class SoundSelectionScene;

// The game data: which screen shows and where the back key returns, the hand
// order preferences, the push token, the last voice recording, the coins of
// the running game, the player's own play list, and the first names of the
// computer players. Main thread only: the host's notices are handed to the
// main thread before they reach it.
class VNDataManager {
public:
    static VNDataManager* getInstance();
    // Drops the singleton (tests).
    static void destroyInstance();

    static constexpr const char* kShowIndicatorEvent = "event_loading_show";
    static constexpr const char* kHideIndicatorEvent = "event_loading_hide";
    static constexpr const char* kNoDeviceToken = "Not Ready";
    static constexpr std::size_t kIndicatorTextLimit = 999;  // bytes

    // --- hand order ---
    // A suit's position in the hand order (suits 1 to 4; 0 for others).
    int getCardPreferenceNumber(int suit);
    // -1 reloads the suit's position from the settings; another value is
    // kept and stored when it differs.
    void setCardPreferenceNumber(int suit, int position);
    int getCardOrderType();
    void setCardOrderType(int type);

    // --- screens ---
    // Records the type and opens the type's screen: 1 the main menu, 2 the
    // room-size chooser, 7 the chat inbox (signing in to the server first
    // when no user id is held); other types are only recorded.
    void loadScene(int sceneType);
    // The chat inbox that a tapped notification asks for: loadScene(7), but
    // the type 7 is kept only when a new screen is on its way in (the inbox
    // records its own type once it opens); while the sign-in it needs is
    // under way, or after one that failed, the type stays what it was.
    // `announce` records 7 before the inbox is asked for, as the host's
    // notification does. True when a new screen is on its way in.
    bool loadNotificationScene(bool announce);
    // Records the screen that shows; a change of type switches the music.
    void setCurrentSceneType(int sceneType);
    int getCurrentSceneType() const { return currentSceneType_; }
    void setPreviousSceneType(int sceneType) { previousSceneType_ = sceneType; }
    int getPreviousSceneType() const { return previousSceneType_; }
    // Opens the screen the previous scene type returns to.
    void backButtonAction();
    bool isItInGameScene() const;
    // The menus' pending action (a ButtonType), 0 = none.
    int getPendingButton() const { return pendingButton_; }
    void setPendingButton(int button) { pendingButton_ = button; }

    // The screen framework opens the screen of a route (replacing the
    // running scene). Until it is set, routes are logged and dropped.
    using SceneOpener = std::function<void(SceneRoute, const RouteArgs&)>;
    void setSceneOpener(SceneOpener opener) { sceneOpener_ = std::move(opener); }
    // The screens make the screen of a route, for the code below them that
    // opens one itself. makeScene gives null for a route without a screen,
    // and (logged) until the maker is set.
    using SceneMaker = std::function<engine::Scene*(SceneRoute, const RouteArgs&)>;
    void setSceneMaker(SceneMaker maker) { sceneMaker_ = std::move(maker); }
    engine::Scene* makeScene(SceneRoute route, const RouteArgs& args = RouteArgs()) const;
    // Opens the route's screen in place of the running one; a route without
    // a screen yet is logged and the running screen stays.
    void openRoute(SceneRoute route, const RouteArgs& args = RouteArgs());

    // The server client's part of opening the chat inbox: the signed-in
    // user id (0 = none) and a sign-in with the games-account id and a name,
    // answering success. Set by the server client.
    struct ServerSignIn {
        std::function<std::uint64_t()> userId;
        std::function<void(const std::string& googleId, const std::string& name,
                           std::function<void(bool)> done)>
            login;
    };
    void setServerSignIn(ServerSignIn signIn) { serverSignIn_ = std::move(signIn); }
    // Hands a network change to the server client (which sets the handler).
    void onNetworkChnaged();
    void setNetworkChangedHandler(std::function<void()> handler) { networkChanged_ = std::move(handler); }

    // --- the table screen and the sound-selection screen ---
    // The table registers itself while it exists, with how it uploads a
    // recorded clip; it clears the registration when it goes.
    void setCurrentGameScene(GameScene* scene, std::function<void()> sendAudioRecordedFile);
    void clearCurrentGameScene(const GameScene* scene);  // only when it is the registered one
    GameScene* getCurrentGameScene() const { return gameScene_; }

    struct SoundScreenCalls {
        std::function<void(const std::string& path)> changeBackGroundText;
        std::function<void(const std::vector<std::string>& paths)> updateScrollView;
    };
    void registerSoundScreen(SoundSelectionScene* screen, SoundScreenCalls calls);
    void unregisterSoundScreen(const SoundSelectionScene* screen);
    SoundSelectionScene* getSoundScreen() const { return soundScreen_; }

    // --- settings kept here ---
    bool getBasicProfileUpdated();
    void setBasicProfileUpdated(bool value);
    std::string getDeviceToken();
    void setDeviceToken(const std::string& token);

    // --- voice clips and ducking ---
    // Keeps the path and asks the registered table to upload the clip.
    void setRecordedAudioPath(const std::string& path);
    const std::string& getRecordedAudioPath() const { return recordedAudioPath_; }
    // true takes one music duck, false releases one.
    void setIsNeedDecreseVolume(bool lower);

    // --- bot identities ---
    // Reseeds the bot-name generator (and the C library's, as the level-3
    // trap gate expects) unless seed is -1, then draws a bot index 0..37.
    int getRandomBuddyId(int seed);
    // What a bot game seeds its computer seats' names with: the current time
    // in whole seconds, or the seed a host fixed for reproducible games.
    int getBotNameSeed() const;
    void fixBotNameSeed(std::uint32_t seed);
    // A new record named by the bot index (-1 draws one); males first.
    // An index outside -1..37 is logged and folded into the range.
    std::unique_ptr<BuddyDetail> getRandomBuddyDetail(int index);
    std::unique_ptr<BuddyDetail> getRandomBuddyDetailsForName(int unused);
    const std::vector<std::string>& getMaleNames() const { return maleNames_; }
    const std::vector<std::string>& getFemaleNames() const { return femaleNames_; }
    int getBotNameCount() const { return static_cast<int>(maleNames_.size() + femaleNames_.size()); }

    // --- the player's own music ---
    // The stored play list ("selectedMusic") joins its paths with "@"; a
    // path's own "@" and "%" are kept as "%40" and "%25", so that any path
    // comes back whole.
    static std::vector<std::string> splittedPath(const std::string& joined);
    // Non-empty paths joined as stored, no "@" at either end.
    static std::string joinedPath(const std::vector<std::string>& paths);
    // The music picker's answer: single is the menu track; otherwise the
    // path joins the play list (unless it holds it already and duplicates
    // are not wanted).
    void addSoundPath(const std::string& path, bool single, bool keepDuplicates = false);
    // Stores the paths as the play list ("selectedMusic") and keeps the
    // list as stored (empty paths left out).
    void storePlayList(const std::vector<std::string>& paths);
    // The host's track ended: start the next play-list track.
    void getNextSongPath();
    // The picker's titles are known: refresh the sound screen's rows in 1 s.
    void addSoundTitlePath();
    // At launch: the play list from "selectedMusic", from its start.
    void loadSavedPlayList();
    const std::vector<std::string>& getPlayList() const { return playList_; }
    void setPlayList(std::vector<std::string> list) { playList_ = std::move(list); }
    int getPlayListIndex() const { return playListIndex_; }
    void setPlayListIndex(int index) { playListIndex_ = index; }

    // --- busy indicator relay ---
    void showIndicator(const std::string& text);
    void hideIndicator();

    // --- table layout and the running game ---
    float getFirstHandSlotX() const { return firstHandSlotX_; }
    void setFirstHandSlotX(float x) { firstHandSlotX_ = x; }
    float getHandCardSpacing() const { return handCardSpacing_; }
    void setHandCardSpacing(float spacing) { handCardSpacing_ = spacing; }
    float getCardHeight() const { return cardHeight_; }
    void setCardHeight(float height) { cardHeight_ = height; }
    float getCardScale() const { return cardScale_; }
    void setCardScale(float scale) { cardScale_ = scale; }
    bool isFirstMenuAfterLaunch() const { return firstMenuAfterLaunch_; }
    void setFirstMenuAfterLaunch(bool value) { firstMenuAfterLaunch_ = value; }
    int getGameCoins() const { return gameCoins_; }
    void setGameCoins(int coins) { gameCoins_ = coins; }
    bool isGameCoinsPaid() const { return gameCoinsPaid_; }
    void setGameCoinsPaid(bool paid) { gameCoinsPaid_ = paid; }
    int getCoinTotal() const { return coinTotal_; }
    void setCoinTotal(int total) { coinTotal_ = total; }
    double getGameStartTime() const { return gameStartTime_; }  // milliseconds
    void setGameStartTime(double ms) { gameStartTime_ = ms; }

    VNDataManager(const VNDataManager&) = delete;
    VNDataManager& operator=(const VNDataManager&) = delete;
    ~VNDataManager();

private:
    VNDataManager();
    void init();
    void openChatInbox();
    engine::EventDispatcher* dispatcher() const;

    int suitOrder_[5] = {0, 0, 0, 0, 0};  // by suit 1..4; 0 = not read yet
    int orderType_ = 0;                   // 0 = not read yet
    int currentSceneType_ = 0;
    int previousSceneType_ = 0;
    int pendingButton_ = 0;
    std::string deviceToken_ = kNoDeviceToken;
    std::string recordedAudioPath_;
    std::vector<std::string> maleNames_;
    std::vector<std::string> femaleNames_;
    float firstHandSlotX_ = 0.0f;
    float handCardSpacing_ = 0.0f;
    float cardHeight_ = 0.0f;
    float cardScale_ = 0.0f;
    bool firstMenuAfterLaunch_ = false;
    std::vector<std::string> playList_;
    int playListIndex_ = 0;
    int gameCoins_ = 0;
    bool gameCoinsPaid_ = false;
    int coinTotal_ = 0;
    double gameStartTime_ = 0.0;

    GameScene* gameScene_ = nullptr;
    std::function<void()> uploadRecordedAudio_;
    SoundSelectionScene* soundScreen_ = nullptr;
    SoundScreenCalls soundScreenCalls_;
    SceneOpener sceneOpener_;
    SceneMaker sceneMaker_;
    ServerSignIn serverSignIn_;
    std::function<void()> networkChanged_;
    // Set by a host for reproducible games; otherwise the clock seeds the names.
    bool botNameSeedFixed_ = false;
    std::uint32_t botNameSeed_ = 0;
};
