/*
 * Covers the player's settings: their defaults, the stored keys, the flags cached in memory, the
 * achievement counters and the player's own record. The last tests hand in records as the server
 * returns them and check how each is merged with the local values. Coins, name and picture each
 * follow a rule of their own, and a name the server lacks is sent back through the callback
 * installed in SetUp.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/UserDefault.h"
#include "tests/core/CoreFixture.h"

namespace {

// Each test starts from the base fixture's state, with outgoing name updates collected in
// sentNames instead of going to a server.
class Settings : public CoreFixture {
protected:
    UserDefaultManager* m() { return UserDefaultManager::getInstance(); }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // A server record as the sign-in returns it.
    std::unique_ptr<BuddyDetail> serverRecord(std::uint64_t facebookId, const std::string& name) {
        // A facebookId of 0 stands for a record with no social account. Fields not set here keep
        // the defaults of BuddyDetail, and tests change them before handing the record over.
        auto d = std::make_unique<BuddyDetail>();
        d->userId = 1000;
        d->facebookId = facebookId;
        d->name = name;
        return d;
    }
    // Names sent to the server, in order. Tests clear it between steps so that each check sees
    // only its own step.
    std::vector<std::string> sentNames;
    void SetUp() override {
        CoreFixture::SetUp();
        m()->setServerNameUpdate([this](const std::string& n) { sentNames.push_back(n); });
    }
};

// Pins what a player sees before touching a setting. The account id reads "NOT_SET", not an empty
// text, so code that tests for a missing id must compare with that word.
TEST_F(Settings, FreshInstallDefaults) {
    EXPECT_EQ(m()->getChatPrefrences(), 2);
    EXPECT_EQ(m()->getGoogleId(), "NOT_SET");
    EXPECT_EQ(m()->getPlayerProfilePicPreference(), 1);
    EXPECT_TRUE(m()->getPlayerGender());
    for (int s = 0; s < 5; ++s) EXPECT_EQ(m()->getPlayerStatistics(s), 0);
    EXPECT_FALSE(m()->isFacbookLogin());
    EXPECT_FALSE(m()->isPlayerLogin());
    EXPECT_TRUE(m()->isAudioEnable());
    EXPECT_TRUE(m()->getMainMenuBGMEnable());
    EXPECT_FALSE(m()->getCustomMainMenuBGMEnable());
    EXPECT_TRUE(m()->getGameSceneBGMEnable());
    EXPECT_FALSE(m()->getCustomGamePlayBGMEnable());
    EXPECT_TRUE(m()->getOnlineStatusPreference());
    EXPECT_TRUE(m()->isBroadCastAudioEnable());
    EXPECT_EQ(m()->getCardOrederPreferences(), 0);
    EXPECT_EQ(m()->getFacebookPlayerId(), "");
    EXPECT_EQ(m()->getInteristialAdsCounter(), 0);
}

TEST_F(Settings, SettersWriteTheKeysOthersRead) {
    // The key texts are what installed games have stored.
    m()->setFacebookLoggedIn(true);
    m()->setEulaClicked(true);
    m()->setPlayerLoggedIn(true);
    m()->setFacebookAccessToken("tok");
    m()->setFacebookPlayerId("123");
    m()->setPlayerName("Ann");
    m()->setPlayerNameTemp("An");
    m()->setFBPlayerName("Ann B");
    m()->setGoogleId("g1");
    m()->setChatPrefrences(1);
    m()->setCardOrderPrefrences(1);
    m()->setBroadCastAudioEnable(false);
    m()->setOnlineStatusPreference(false);
    // The largest 64-bit id checks that the key is built from an unsigned number; a signed one
    // would put -1 into the key text.
    m()->setFavoriteStateForFacbookId(18446744073709551615ULL, true);
    m()->setNewNotificationForFacbookId(42, true);
    m()->setFirstTimeTutorialShown();
    m()->setInteristialAdsCounter(4);
    m()->setPlayerStatistics(COINS_EARNED, 77);
    EXPECT_TRUE(store()->getBoolForKey("IsFacebookLoggedIn"));
    EXPECT_TRUE(store()->getBoolForKey("IsEulaClicked"));
    EXPECT_TRUE(store()->getBoolForKey("IsPlayerLoggedIn"));
    EXPECT_EQ(store()->getStringForKey("FBAccessToken"), "tok");
    EXPECT_EQ(store()->getStringForKey("PlayerFbId"), "123");
    EXPECT_EQ(store()->getStringForKey("PlayerName"), "Ann");
    EXPECT_EQ(store()->getStringForKey("PlayerNameTemp"), "An");
    EXPECT_EQ(store()->getStringForKey("FBPlayerName"), "Ann B");
    EXPECT_EQ(store()->getStringForKey("Google_ID"), "g1");
    EXPECT_EQ(store()->getIntegerForKey("ChatPrefrences"), 1);
    EXPECT_EQ(store()->getIntegerForKey("CardOrderPreferences"), 1);
    // The default passed here is the opposite of the expected value, so a key that was never
    // written fails the check.
    EXPECT_FALSE(store()->getBoolForKey("IsBroadCastAudioEnabled", true));
    EXPECT_FALSE(store()->getBoolForKey("OnlineStatusPreference", true));
    EXPECT_TRUE(store()->getBoolForKey("FAVORITE_USER_18446744073709551615"));
    EXPECT_TRUE(store()->getBoolForKey("NEW_NOTIFICATION_42"));
    EXPECT_TRUE(m()->getFavoriteStateForFacbookId(18446744073709551615ULL));
    EXPECT_FALSE(m()->getFavoriteStateForFacbookId(1));
    EXPECT_TRUE(store()->getBoolForKey("FIRT_TUTORIAL_SHOWN"));
    EXPECT_EQ(store()->getIntegerForKey("INTERISTIAL_COUNTER"), 4);
    EXPECT_EQ(store()->getIntegerForKey("PLAYER_STATE_COINS_EARNED"), 77);
}

TEST_F(Settings, MusicFlagsAreCachedAndSurviveARestart) {
    m()->setMainMenuBGMEnable(false);
    m()->setCustomMainMenuBGMEnable(true);
    m()->setGameSceneBGMEnable(false);
    m()->setCustomGamePlayBGMEnable(true);
    // A change behind the cache is not seen until the next start.
    store()->setBoolForKey("isAudioEnabled", false);
    EXPECT_TRUE(m()->isAudioEnable());
    // The restart drops the cached flags, so the checks below read the store, including the audio
    // flag changed behind the cache.
    restart();
    EXPECT_FALSE(m()->getMainMenuBGMEnable());
    EXPECT_TRUE(m()->getCustomMainMenuBGMEnable());
    EXPECT_FALSE(m()->getGameSceneBGMEnable());
    EXPECT_TRUE(m()->getCustomGamePlayBGMEnable());
    EXPECT_FALSE(m()->isAudioEnable());
}

TEST_F(Settings, PicturePreferenceWritesVisibilityAndGender) {
    // Preference 2 hides the picture and sets the gender to false; 1 sets the gender to true; 3
    // shows the picture and does not touch the gender.
    m()->setPlayerProfilePicPreference(2);
    EXPECT_FALSE(store()->getBoolForKey("IsProfileVisible", true));
    EXPECT_FALSE(m()->getPlayerGender());
    m()->setPlayerProfilePicPreference(3);
    EXPECT_TRUE(store()->getBoolForKey("IsProfileVisible", false));
    EXPECT_EQ(m()->getPlayerProfilePicPreference(), 3);
    EXPECT_FALSE(m()->getPlayerGender());  // 3 leaves the gender as it was
    m()->setPlayerProfilePicPreference(1);
    EXPECT_TRUE(m()->getPlayerGender());
}

TEST_F(Settings, StatisticKeys) {
    const char* names[] = {"PLAYER_STATE_MATCH_PLAYED", "PLAYER_STATE_MATCH_WON", "PLAYER_STATE_MATCH_LOSE",
                           "PLAYER_STATE_COINS_EARNED", "PLAYER_STATE_LEADERBOARD_RANK"};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(UserDefaultManager::getKeyForPlayerStatistics(s), names[s]);
    // A number outside 0 to 4 gives the bare prefix, not an error and not another statistic's key.
    EXPECT_EQ(UserDefaultManager::getKeyForPlayerStatistics(-1), "PLAYER_STATE_");
    EXPECT_EQ(UserDefaultManager::getKeyForPlayerStatistics(5), "PLAYER_STATE_");
}

// Asking is also counting: each call records one event. The first achievement is true on the first
// call only, while the second is false for five calls and true from the sixth on.
TEST_F(Settings, FirstStepsOnceAndHighFiveAfterFive) {
    EXPECT_TRUE(m()->isFirstSteps());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m()->isFirstSteps());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(m()->isHighFive()) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m()->isHighFive());
}

TEST_F(Settings, WayToVictoryAfterAHundredWinsWhateverTheLosses) {
    // Losses count on their own: they neither advance nor hold back the
    // win counter.
    for (int i = 0; i < 10; ++i) m()->isDonkeyKing();
    // Each call counts one win, so the first hundred answers are false and call 101 is true.
    // ASSERT stops at the first wrong answer instead of reporting up to a hundred.
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(m()->isWayToVictory()) << i;
    EXPECT_TRUE(m()->isWayToVictory());
}

TEST_F(Settings, DonkeyKingFromTheSeventhLoss) {
    for (int i = 0; i < 20; ++i) m()->isWayToVictory();  // wins do not count
    // Six losses are not enough; the seventh call returns true, and so does the one after it.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(m()->isDonkeyKing()) << i;
    EXPECT_TRUE(m()->isDonkeyKing());
    EXPECT_TRUE(m()->isDonkeyKing());
}

// A text as it may be stored or received, with the id that must be read from it.
struct IdCase {
    const char* text;
    std::uint64_t id;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SocialId : public testing::TestWithParam<IdCase> {};

TEST_P(SocialId, ReadsAs64BitInteger) {
    EXPECT_EQ(UserDefaultManager::parseId(GetParam().text), GetParam().id);
}

// Leading blanks are skipped and reading stops at the first non-digit, so "42x" gives 42. Text
// without a number, a negative number, or one past 64 bits gives 0: 18446744073709551615 is the
// largest accepted, and one more is refused, not clamped.
INSTANTIATE_TEST_SUITE_P(Texts, SocialId,
                         testing::Values(IdCase{"", 0}, IdCase{"abc", 0}, IdCase{"-5", 0},
                                         IdCase{"10215309412345678", 10215309412345678ULL},
                                         IdCase{"18446744073709551615", 18446744073709551615ULL},
                                         IdCase{"18446744073709551616", 0}, IdCase{" 42", 42},
                                         IdCase{"42x", 42}));

TEST_F(Settings, OwnRecordIsRefreshedFromTheSettings) {
    m()->setFacebookPlayerId("10215309412345679");  // above 2^53: a double would change it
    m()->setPlayerName("Ann");
    m()->setPlayerProfilePicPreference(2);
    m()->setOnlineStatusPreference(false);
    m()->setPlayerStatistics(MATCH_WON, 9);
    // The record is filled from the settings when it is asked for, so the values set above show up
    // without a separate update call.
    BuddyDetail* me = m()->getMyBuddyDetail();
    EXPECT_EQ(me->facebookId, 10215309412345679ULL);
    EXPECT_EQ(me->name, "Ann");
    EXPECT_FALSE(me->isMale);
    EXPECT_FALSE(me->isPictureVisible);
    EXPECT_FALSE(me->onlinePreference);
    EXPECT_EQ(me->statistics[MATCH_WON], 9);
    // A second request returns the same object, so a pointer held by a caller keeps referring to
    // the current record.
    EXPECT_EQ(m()->getMyBuddyDetail(), me);
}

TEST_F(Settings, AdoptingKeepsHigherLocalCoinsAndTakesTheRest) {
    // The local coin count is kept in two places, the game data and the statistics, so both are
    // set to 80.
    VNDataManager::getInstance()->setCoinTotal(80);
    m()->setPlayerStatistics(COINS_EARNED, 80);
    auto server = serverRecord(0, "Ann");
    server->statistics[MATCH_PLAYED] = 10;
    server->statistics[MATCH_WON] = 4;
    server->statistics[MATCH_LOSE] = 6;
    server->statistics[COINS_EARNED] = 50;
    server->statistics[LEADERBOARD_RANK] = 3;
    server->onlinePreference = false;
    // Ownership moves to the manager below, so the address is noted first to check afterwards that
    // the very same record is held.
    BuddyDetail* raw = server.get();
    m()->setMyBuddyDetail(std::move(server));
    EXPECT_EQ(m()->getPlayerStatistics(MATCH_PLAYED), 10);
    EXPECT_EQ(m()->getPlayerStatistics(MATCH_WON), 4);
    EXPECT_EQ(m()->getPlayerStatistics(MATCH_LOSE), 6);
    // Local 80 beats the server's 50, while the other statistics are taken from the server as they
    // are. Further down, the server's 120 beats 80, so the higher count wins either way.
    EXPECT_EQ(m()->getPlayerStatistics(COINS_EARNED), 80);
    EXPECT_EQ(m()->getPlayerStatistics(LEADERBOARD_RANK), 3);
    EXPECT_FALSE(m()->getOnlineStatusPreference());
    EXPECT_EQ(m()->getMyBuddyDetail(), raw);  // the record itself, not a copy
    EXPECT_EQ(raw->tag, "AAA038L");

    auto richer = serverRecord(0, "Ann");
    richer->statistics[COINS_EARNED] = 120;
    m()->setMyBuddyDetail(std::move(richer));
    EXPECT_EQ(m()->getPlayerStatistics(COINS_EARNED), 120);
}

TEST_F(Settings, AdoptingReconcilesTheName) {
    m()->setPlayerName("Local");
    // Empty server name: the stored one is sent and kept.
    m()->setMyBuddyDetail(serverRecord(0, ""));
    // A server record without a name must not wipe the local one; the local name is sent so the
    // server can catch up.
    EXPECT_EQ(sentNames, std::vector<std::string>{"Local"});
    EXPECT_EQ(m()->getPlayerName(), "Local");

    // Same social id: only a different non-empty server name wins.
    m()->setFacebookPlayerId("10215309412345679");
    sentNames.clear();
    m()->setMyBuddyDetail(serverRecord(10215309412345679ULL, "Server"));
    EXPECT_EQ(m()->getPlayerName(), "Server");
    // The name came from the server, so sending it back would be pointless and must not happen.
    EXPECT_TRUE(sentNames.empty());

    // A new social id with a social name: the server is told that name.
    m()->setFBPlayerName("Social");
    // Id 555 differs from the stored one, so the social name takes priority over both the local
    // and the server's name.
    m()->setMyBuddyDetail(serverRecord(555, "Server"));
    EXPECT_EQ(m()->getPlayerName(), "Social");
    EXPECT_EQ(sentNames, std::vector<std::string>{"Social"});

    // A new social id without a social name changes nothing.
    m()->setFBPlayerName("");
    sentNames.clear();
    m()->setMyBuddyDetail(serverRecord(556, "Other"));
    // "Other" is not taken over: with a new id and no social name, the current name stays and no
    // update is sent.
    EXPECT_EQ(m()->getPlayerName(), "Social");
    EXPECT_TRUE(sentNames.empty());
}

TEST_F(Settings, AdoptingComparesTheFullSocialId) {
    // Ids that a double cannot tell apart are still different ids.
    m()->setFacebookPlayerId("10215309412345679");
    m()->setFBPlayerName("Social");
    m()->setPlayerName("Local");
    // The ids differ only in the last digit. The names already agree, so only treating the id as
    // new can turn "Local" into "Social".
    m()->setMyBuddyDetail(serverRecord(10215309412345678ULL, "Local"));
    EXPECT_EQ(m()->getPlayerName(), "Social");
}

TEST_F(Settings, AdoptingSetsThePicture) {
    m()->setFacebookLoggedIn(true);
    // While the player is logged in to Facebook, a visible picture in the record selects
    // preference 3.
    m()->setMyBuddyDetail(serverRecord(0, "A"));  // picture visible by default
    EXPECT_EQ(m()->getPlayerProfilePicPreference(), 3);
    EXPECT_TRUE(m()->isProfileVisible());

    m()->setFacebookLoggedIn(false);
    m()->setPlayerProfilePicPreference(2);
    // Without that login the same kind of record leaves the local choice alone, so picture and
    // gender stay as preference 2 set them.
    m()->setMyBuddyDetail(serverRecord(0, "A"));
    EXPECT_EQ(m()->getPlayerProfilePicPreference(), 2);
    EXPECT_FALSE(m()->isProfileVisible());
    EXPECT_FALSE(m()->getPlayerGender());
}

TEST_F(Settings, EarlierRecordsStayValidAndNullIsRefused) {
    BuddyDetail* first = m()->getMyBuddyDetail();
    m()->setMyBuddyDetail(serverRecord(0, "A"));
    // The record was replaced a line earlier, but callers may still hold its pointer, so adopting
    // a new record must not free the old one.
    first->roomPlayerId = 7;  // still ours to touch
    // Both overloads, the owning and the raw pointer, must refuse null and keep record A. The
    // explicit types pick the overload, which a bare nullptr would leave open.
    m()->setMyBuddyDetail(std::unique_ptr<BuddyDetail>());
    m()->setMyBuddyDetail(static_cast<BuddyDetail*>(nullptr));
    EXPECT_EQ(m()->getMyBuddyDetail()->name, "A");
    // Adopting the record already held does not own it twice.
    m()->setMyBuddyDetail(m()->getMyBuddyDetail());
    EXPECT_EQ(m()->getMyBuddyDetail()->name, "A");
}

}  // namespace
