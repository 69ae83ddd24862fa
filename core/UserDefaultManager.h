#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"

// Typed access to the player's persistent settings (the engine's settings
// store, surviving restarts) and the local player's own record. Key texts
// are fixed: stored settings of installed games rely on them.
// Main thread only.
class UserDefaultManager {
public:
    static UserDefaultManager* getInstance();
    // Drops the singleton (tests, so that the next getInstance() reads a
    // fresh store); records handed out before become invalid.
    static void destroyInstance();

    // --- account and identity ---
    bool isFacbookLogin();
    void setFacebookLoggedIn(bool value);
    bool isEulaClicked();
    void setEulaClicked(bool value);
    bool isPlayerLogin();
    void setPlayerLoggedIn(bool value);
    std::string getFacebookAccessToken();
    void setFacebookAccessToken(const std::string& token);
    // The social-network id as decimal text ("" = none).
    std::string getFacebookPlayerId();
    void setFacebookPlayerId(const std::string& id);
    std::string getPlayerName();
    void setPlayerName(const std::string& name);
    std::string getPlayerNameTemp();
    void setPlayerNameTemp(const std::string& name);
    std::string getFBPlayerName();
    void setFBPlayerName(const std::string& name);
    // The games-account id; kNotSet before sign-in and after sign-out.
    std::string getGoogleId();
    void setGoogleId(const std::string& id);
    static constexpr const char* kNotSet = "NOT_SET";

    // --- preferences ---
    int getChatPrefrences();
    void setChatPrefrences(int preference);
    int getCardOrederPreferences();
    void setCardOrderPrefrences(int preference);
    bool isProfileVisible();
    bool isAudioEnable() const { return audioEnabled_; }
    bool isBroadCastAudioEnable();
    void setBroadCastAudioEnable(bool value);
    bool getMainMenuBGMEnable() const { return menuMusic_; }
    void setMainMenuBGMEnable(bool value);
    bool getCustomMainMenuBGMEnable() const { return customMenuMusic_; }
    void setCustomMainMenuBGMEnable(bool value);
    bool getGameSceneBGMEnable() const { return tableMusic_; }
    void setGameSceneBGMEnable(bool value);
    bool getCustomGamePlayBGMEnable() const { return customTableMusic_; }
    void setCustomGamePlayBGMEnable(bool value);
    bool getOnlineStatusPreference();
    void setOnlineStatusPreference(bool value);
    // 1 male avatar, 2 female avatar, 3 the social-network picture.
    int getPlayerProfilePicPreference();
    void setPlayerProfilePicPreference(int preference);
    bool getPlayerGender();  // true = male

    // --- per friend, by server user id ---
    bool getFavoriteStateForFacbookId(std::uint64_t userId);
    void setFavoriteStateForFacbookId(std::uint64_t userId, bool favourite);
    bool getNewNotificationForFacbookId(std::uint64_t userId);
    void setNewNotificationForFacbookId(std::uint64_t userId, bool unread);

    // --- progress ---
    bool isFirstTimeTutorialShown();
    void setFirstTimeTutorialShown();
    int getInteristialAdsCounter();
    void setInteristialAdsCounter(int count);
    static std::string getKeyForPlayerStatistics(int statistic);
    int getPlayerStatistics(int statistic);
    // Written and flushed: statistics must survive a killed process.
    void setPlayerStatistics(int statistic, int value);

    // Achievement checks, asked by the result screen.
    bool isFirstSteps();    // true exactly once
    bool isHighFive();      // true once five first places were counted
    bool isWayToVictory();  // true once a hundred were counted
    bool isDonkeyKing();    // true from the seventh lost game on

    // --- the local player's own record ---
    // Refreshed from the settings on every call; owned here. A record
    // returned before a sign-in stays valid after it (never freed while the
    // process runs), but is no longer the own record.
    BuddyDetail* getMyBuddyDetail();
    // Adopts the server's record of the player as the own record and
    // reconciles the settings with it. Null is refused.
    void setMyBuddyDetail(std::unique_ptr<BuddyDetail> server);
    // The same, taking ownership of a record made with new.
    void setMyBuddyDetail(BuddyDetail* server);

    // How the player's name reaches the server (the server client sets it:
    // a user update with only the name). Unset, the name stays local.
    using NameUpdate = std::function<void(const std::string& name)>;
    void setServerNameUpdate(NameUpdate update) { nameUpdate_ = std::move(update); }

    // A decimal id text as an unsigned 64-bit integer; 0 for empty text,
    // text that does not start with a digit, or a value beyond 64 bits.
    static std::uint64_t parseId(const std::string& text);

    UserDefaultManager(const UserDefaultManager&) = delete;
    UserDefaultManager& operator=(const UserDefaultManager&) = delete;

private:
    UserDefaultManager();
    void adopt(BuddyDetail* server);
    void sendName(const std::string& name);
    // Counter in key; true when it already exceeds limit, else counts one.
    bool countTowards(const char* key, int limit);

    BuddyDetail* myDetail_ = nullptr;
    // Every own record ever held: the current one and those replaced by a
    // sign-in, so that pointers callers still hold never dangle.
    std::vector<std::unique_ptr<BuddyDetail>> records_;
    bool audioEnabled_ = true;
    bool menuMusic_ = true;
    bool tableMusic_ = true;
    bool customMenuMusic_ = false;
    bool customTableMusic_ = false;
    NameUpdate nameUpdate_;
};
