/*
 * Reads and writes the player's settings by key and keeps the local player's record in step with
 * them. Getters go to the store each time, except for the audio and music flags, which are read
 * once in the constructor and then served from members. A sign-in passes the server's record to
 * setMyBuddyDetail, which keeps it in records_ and lets adopt reconcile name, picture choice and
 * statistics with the store. From then on the settings lead: getMyBuddyDetail overwrites the
 * record's fields from them on each call.
 */
#include "core/UserDefaultManager.h"

#include "core/VNDataManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/UserDefault.h"

#include <memory>

namespace {

// The one instance, freed by the engine's orderly end (engine::shutdown).
std::unique_ptr<UserDefaultManager>& holder() {
    static engine::NoDestructor<std::unique_ptr<UserDefaultManager>> instance;
    return *instance;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Indexed by the statistic constants from MATCH_PLAYED to LEADERBOARD_RANK, so the order here must
// follow theirs; the texts are part of stored keys.
const char* const kStatisticNames[] = {"MATCH_PLAYED", "MATCH_WON", "MATCH_LOSE", "COINS_EARNED",
                                       "LEADERBOARD_RANK"};

}  // namespace

UserDefaultManager* UserDefaultManager::getInstance() {
    if (!holder()) holder().reset(new UserDefaultManager());
    return holder().get();
}

void UserDefaultManager::destroyInstance() {
    holder().reset();
}

UserDefaultManager::UserDefaultManager() {
    // A default record from the start, so myDetail_ is not null before a sign-in; it stays in
    // records_ after a server record replaces it.
    records_.push_back(std::make_unique<BuddyDetail>());
    myDetail_ = records_.back().get();
    // Read once: a later change made directly in the store goes unnoticed here, so music switches
    // must go through the setters below, which update member and store together.
    audioEnabled_ = store()->getBoolForKey("isAudioEnabled", true);
    menuMusic_ = store()->getBoolForKey("MainMenuBGMEnable", true);
    customMenuMusic_ = store()->getBoolForKey("CustomMainMenuBGM", false);
    tableMusic_ = store()->getBoolForKey("GameSceneBGMEnable", true);
    customTableMusic_ = store()->getBoolForKey("CustomGamePlayBGM", false);
}

// Skips leading blanks and tabs, then reads digits up to the first other character: "12ab" gives
// 12, while "ab12" and "-5" give 0. adopt takes 0 to mean no id.
std::uint64_t UserDefaultManager::parseId(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') return 0;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
        // Checked before multiplying, since unsigned overflow would wrap to some other id. With
        // value 1844674407370955161 a next digit 5 still fits (18446744073709551615), while 6
        // lowers the bound to 1844674407370955160 and yields 0.
        if (value > (UINT64_MAX - digit) / 10) return 0;  // beyond 64 bits: no such id
        value = value * 10 + digit;
    }
    return value;
}

// --- account and identity ---

bool UserDefaultManager::isFacbookLogin() { return store()->getBoolForKey("IsFacebookLoggedIn", false); }
void UserDefaultManager::setFacebookLoggedIn(bool value) { store()->setBoolForKey("IsFacebookLoggedIn", value); }
bool UserDefaultManager::isEulaClicked() { return store()->getBoolForKey("IsEulaClicked", false); }
void UserDefaultManager::setEulaClicked(bool value) { store()->setBoolForKey("IsEulaClicked", value); }
bool UserDefaultManager::isPlayerLogin() { return store()->getBoolForKey("IsPlayerLoggedIn", false); }
void UserDefaultManager::setPlayerLoggedIn(bool value) { store()->setBoolForKey("IsPlayerLoggedIn", value); }
std::string UserDefaultManager::getFacebookAccessToken() { return store()->getStringForKey("FBAccessToken", ""); }
void UserDefaultManager::setFacebookAccessToken(const std::string& token) {
    store()->setStringForKey("FBAccessToken", token);
}
std::string UserDefaultManager::getFacebookPlayerId() { return store()->getStringForKey("PlayerFbId", ""); }
void UserDefaultManager::setFacebookPlayerId(const std::string& id) { store()->setStringForKey("PlayerFbId", id); }
std::string UserDefaultManager::getPlayerName() { return store()->getStringForKey("PlayerName", ""); }
void UserDefaultManager::setPlayerName(const std::string& name) { store()->setStringForKey("PlayerName", name); }
std::string UserDefaultManager::getPlayerNameTemp() { return store()->getStringForKey("PlayerNameTemp", ""); }
void UserDefaultManager::setPlayerNameTemp(const std::string& name) {
    store()->setStringForKey("PlayerNameTemp", name);
}
std::string UserDefaultManager::getFBPlayerName() { return store()->getStringForKey("FBPlayerName", ""); }
void UserDefaultManager::setFBPlayerName(const std::string& name) { store()->setStringForKey("FBPlayerName", name); }
std::string UserDefaultManager::getGoogleId() { return store()->getStringForKey("Google_ID", kNotSet); }
void UserDefaultManager::setGoogleId(const std::string& id) { store()->setStringForKey("Google_ID", id); }

// --- preferences ---

int UserDefaultManager::getChatPrefrences() { return store()->getIntegerForKey("ChatPrefrences", 2); }
void UserDefaultManager::setChatPrefrences(int preference) { store()->setIntegerForKey("ChatPrefrences", preference); }
int UserDefaultManager::getCardOrederPreferences() { return store()->getIntegerForKey("CardOrderPreferences", 0); }
void UserDefaultManager::setCardOrderPrefrences(int preference) {
    store()->setIntegerForKey("CardOrderPreferences", preference);
}
bool UserDefaultManager::isProfileVisible() { return store()->getBoolForKey("IsProfileVisible", true); }
bool UserDefaultManager::isBroadCastAudioEnable() { return store()->getBoolForKey("IsBroadCastAudioEnabled", true); }
void UserDefaultManager::setBroadCastAudioEnable(bool value) {
    store()->setBoolForKey("IsBroadCastAudioEnabled", value);
}
void UserDefaultManager::setMainMenuBGMEnable(bool value) {
    menuMusic_ = value;
    store()->setBoolForKey("MainMenuBGMEnable", value);
}
void UserDefaultManager::setCustomMainMenuBGMEnable(bool value) {
    customMenuMusic_ = value;
    store()->setBoolForKey("CustomMainMenuBGM", value);
}
void UserDefaultManager::setGameSceneBGMEnable(bool value) {
    tableMusic_ = value;
    store()->setBoolForKey("GameSceneBGMEnable", value);
}
void UserDefaultManager::setCustomGamePlayBGMEnable(bool value) {
    customTableMusic_ = value;
    store()->setBoolForKey("CustomGamePlayBGM", value);
}
bool UserDefaultManager::getOnlineStatusPreference() { return store()->getBoolForKey("OnlineStatusPreference", true); }
void UserDefaultManager::setOnlineStatusPreference(bool value) {
    store()->setBoolForKey("OnlineStatusPreference", value);
}
int UserDefaultManager::getPlayerProfilePicPreference() {
    return store()->getIntegerForKey("UserProfilePicPreference", 1);
}
// Keeps three settings consistent: the picture counts as visible only for 3, and the gender
// follows the avatar choice 1 or 2. Choosing 3 leaves the gender alone, so adopt can still fall
// back to the last avatar.
void UserDefaultManager::setPlayerProfilePicPreference(int preference) {
    store()->setBoolForKey("IsProfileVisible", preference == 3);
    store()->setIntegerForKey("UserProfilePicPreference", preference);
    if (preference != 3) store()->setBoolForKey("PlayerGender", preference == 1);
}
bool UserDefaultManager::getPlayerGender() { return store()->getBoolForKey("PlayerGender", true); }

// --- per friend ---

bool UserDefaultManager::getFavoriteStateForFacbookId(std::uint64_t userId) {
    return store()->getBoolForKey("FAVORITE_USER_" + std::to_string(userId), false);
}
void UserDefaultManager::setFavoriteStateForFacbookId(std::uint64_t userId, bool favourite) {
    store()->setBoolForKey("FAVORITE_USER_" + std::to_string(userId), favourite);
}
bool UserDefaultManager::getNewNotificationForFacbookId(std::uint64_t userId) {
    return store()->getBoolForKey("NEW_NOTIFICATION_" + std::to_string(userId), false);
}
void UserDefaultManager::setNewNotificationForFacbookId(std::uint64_t userId, bool unread) {
    store()->setBoolForKey("NEW_NOTIFICATION_" + std::to_string(userId), unread);
}

// --- progress ---

bool UserDefaultManager::isFirstTimeTutorialShown() { return store()->getBoolForKey("FIRT_TUTORIAL_SHOWN", false); }
void UserDefaultManager::setFirstTimeTutorialShown() { store()->setBoolForKey("FIRT_TUTORIAL_SHOWN", true); }
int UserDefaultManager::getInteristialAdsCounter() { return store()->getIntegerForKey("INTERISTIAL_COUNTER", 0); }
void UserDefaultManager::setInteristialAdsCounter(int count) {
    store()->setIntegerForKey("INTERISTIAL_COUNTER", count);
}

std::string UserDefaultManager::getKeyForPlayerStatistics(int statistic) {
    std::string key = "PLAYER_STATE_";
    // Guards the table: a number outside it gets the bare prefix as its key instead of reading
    // past the array.
    if (statistic >= MATCH_PLAYED && statistic <= LEADERBOARD_RANK) key += kStatisticNames[statistic];
    return key;
}

int UserDefaultManager::getPlayerStatistics(int statistic) {
    return store()->getIntegerForKey(getKeyForPlayerStatistics(statistic), 0);
}

void UserDefaultManager::setPlayerStatistics(int statistic, int value) {
    store()->setIntegerForKey(getKeyForPlayerStatistics(statistic), value);
    store()->flush();
}

// The call that finds the counter above the limit answers true and stops counting, so the counter
// ends at limit + 1. With limit 4, calls one to five store 1 to 5 and answer false; the sixth and
// later ones answer true. Asking is what counts, so call it once per event.
bool UserDefaultManager::countTowards(const char* key, int limit) {
    const int counter = store()->getIntegerForKey(key, 0);
    if (counter > limit) return true;
    store()->setIntegerForKey(key, counter + 1);
    return false;
}

// Works the other way round from countTowards: the first call answers true and marks the key, and
// later calls answer false, also after a restart.
bool UserDefaultManager::isFirstSteps() {
    if (store()->getIntegerForKey("FirstSteps", 0) > 0) return false;
    store()->setIntegerForKey("FirstSteps", 1);
    return true;
}

bool UserDefaultManager::isHighFive() { return countTowards("HighFive", 4); }
bool UserDefaultManager::isWayToVictory() { return countTowards("WayToVictory", 99); }
// Lost games have a counter of their own: sharing "WayToVictory" with the
// wins would let losses unlock one achievement and block the other.
bool UserDefaultManager::isDonkeyKing() { return countTowards("DonkeyKing", 5); }

// --- the own record ---

BuddyDetail* UserDefaultManager::getMyBuddyDetail() {
    BuddyDetail* d = myDetail_;
    // Changes made directly to these fields of the record last only until the next call; to keep
    // one, write the setting.
    d->facebookId = parseId(getFacebookPlayerId());
    d->name = getPlayerName();
    d->isPictureVisible = isProfileVisible();
    d->onlinePreference = getOnlineStatusPreference();
    d->isMale = getPlayerProfilePicPreference() == 1;
    for (int s = MATCH_PLAYED; s <= LEADERBOARD_RANK; ++s) d->statistics[s] = getPlayerStatistics(s);
    return d;
}

void UserDefaultManager::setMyBuddyDetail(std::unique_ptr<BuddyDetail> server) {
    if (!server) {
        engine::log("UserDefaultManager: refused to adopt a null own record");
        return;
    }
    BuddyDetail* raw = server.get();
    records_.push_back(std::move(server));
    adopt(raw);
}

void UserDefaultManager::setMyBuddyDetail(BuddyDetail* server) {
    if (server == nullptr) {
        engine::log("UserDefaultManager: refused to adopt a null own record");
        return;
    }
    // getMyBuddyDetail hands out pointers to records held here, so a caller may pass one back; a
    // second unique_ptr to it would delete the record twice.
    for (const auto& held : records_) {
        if (held.get() == server) {  // one of ours already: adopt, don't own twice
            adopt(server);
            return;
        }
    }
    setMyBuddyDetail(std::unique_ptr<BuddyDetail>(server));
}

void UserDefaultManager::sendName(const std::string& name) {
    if (nameUpdate_) nameUpdate_(name);
}

// Expects a record already held in records_. Name, picture choice and statistics are settled in
// turn, each in the settings, which getMyBuddyDetail then reads back into the record.
void UserDefaultManager::adopt(BuddyDetail* server) {
    myDetail_ = server;
    server->setTag();

    const std::uint64_t storedFacebookId = parseId(getFacebookPlayerId());
    const std::string storedName = getPlayerName();
    // The server knows an id that differs from the stored one, or none is stored (id 7 against
    // empty text compares 7 with 0). The social name then wins: it goes to the server and becomes
    // the player's name. With no social name, neither side's name is changed.
    if (server->facebookId != 0 && server->facebookId != storedFacebookId) {
        const std::string socialName = getFBPlayerName();
        if (!socialName.empty()) {
            sendName(socialName);
            setPlayerName(socialName);
        }
    } else if (!server->name.empty() && server->name != storedName) {
        setPlayerName(server->name);
    } else if (server->name.empty()) {
        // The server has no name yet, so it is given the stored one.
        sendName(storedName);
    }

    // The network picture needs both the server's visible flag and a Facebook login in the
    // settings; otherwise the avatar for the stored gender is used, male when none was stored.
    if (server->isPictureVisible && isFacbookLogin()) {
        store()->setBoolForKey("IsProfileVisible", true);
        store()->setIntegerForKey("UserProfilePicPreference", 3);
    } else {
        const bool male = getPlayerGender();
        store()->setBoolForKey("IsProfileVisible", false);
        store()->setIntegerForKey("UserProfilePicPreference", male ? 1 : 2);
        store()->setBoolForKey("PlayerGender", male);
    }

    // The match counts follow the server even when they are lower than the stored ones.
    setPlayerStatistics(MATCH_PLAYED, server->statistics[MATCH_PLAYED]);
    setPlayerStatistics(MATCH_WON, server->statistics[MATCH_WON]);
    setPlayerStatistics(MATCH_LOSE, server->statistics[MATCH_LOSE]);
    // The coins of this run's last payout may be ahead of the server's count.
    if (server->statistics[COINS_EARNED] > VNDataManager::getInstance()->getCoinTotal())
        setPlayerStatistics(COINS_EARNED, server->statistics[COINS_EARNED]);
    setPlayerStatistics(LEADERBOARD_RANK, server->statistics[LEADERBOARD_RANK]);
    setOnlineStatusPreference(server->onlinePreference);
}
