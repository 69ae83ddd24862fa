/*
 * Drives the shared game data through its public calls and reads the effects back from the
 * key-value store, the host's call log, the audio engine and the engine's events. Scene types turn
 * into routes and music tags, while play lists and card choices pass through an in-memory copy
 * into the store, and restart() shows what comes back from there. Callbacks installed by the tests
 * take the place of scenes, server client and sound screen, and write into locals or fixture
 * members captured by reference. Bot choice draws on the shared generator, so those tests reseed
 * before they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Random.h"
#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventCustom.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/UserDefault.h"
#include "tests/core/CoreFixture.h"

// Declarations are enough here because the tests handle these types only as pointers and never
// look inside them.
class GameScene;
class SoundSelectionScene;

namespace {

// The accessors fetch the instance on every call instead of keeping a pointer, so a test can go on
// using d() and store() after restart().
class GameData : public CoreFixture {
protected:
    VNDataManager* d() { return VNDataManager::getInstance(); }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Routes in the order they were opened. The route arguments are ignored, so a test sees which
    // screen was asked for but not with what.
    std::vector<SceneRoute> opened;
    // The base set-up runs first, then the opener is installed. The lambda captures this fixture,
    // so it is good only while the fixture object lives.
    void SetUp() override {
        CoreFixture::SetUp();
        d()->setSceneOpener([this](SceneRoute r, const RouteArgs&) { opened.push_back(r); });
    }
    // Fake addresses: the game data only compares them.
    GameScene* table(int n) { return reinterpret_cast<GameScene*>(static_cast<std::uintptr_t>(0x1000 * n)); }
    // Different n give different addresses, 1 giving 0x1000 and 2 giving 0x2000. The result must
    // never be dereferenced, as no object lives there.
    SoundSelectionScene* soundScreen(int n) {
        return reinterpret_cast<SoundSelectionScene*>(static_cast<std::uintptr_t>(0x1000 * n));
    }
};

// One row of the back-button table: the scene type being left for, and the screen it must lead to.
struct BackCase {
    int previous;
    SceneRoute route;
};

// googletest finds this by argument-dependent lookup, so a failing case prints as "previous 17"
// and not as raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << "previous " << c.previous; }

class BackRoute : public testing::TestWithParam<BackCase> {};

TEST_P(BackRoute, ChoosesTheScreen) { EXPECT_EQ(backRouteFor(GetParam().previous), GetParam().route); }

// Several types share a screen: 2 and 17 lead to the saved rooms, 3 and 18 to buddy play. The
// negative value checks that a type outside the table falls back to the main menu.
INSTANTIATE_TEST_SUITE_P(
    Types, BackRoute,
    testing::Values(BackCase{0, SceneRoute::MainMenu}, BackCase{1, SceneRoute::MainMenu},
                    BackCase{8, SceneRoute::MainMenu}, BackCase{9, SceneRoute::MainMenu},
                    BackCase{16, SceneRoute::MainMenu}, BackCase{2, SceneRoute::SavedRooms},
                    BackCase{17, SceneRoute::SavedRooms}, BackCase{3, SceneRoute::BuddyPlay},
                    BackCase{18, SceneRoute::BuddyPlay}, BackCase{7, SceneRoute::ChatInbox},
                    BackCase{-4, SceneRoute::MainMenu}));

// Types 1 to 7 share tag 1 and only type 8 has tag 2. Tag 0 means the type brings no music of its
// own, so what is playing goes on, as type 9 shows in the music test below.
TEST(MusicTag, BySceneType) {
    for (int t = 1; t <= 7; ++t) EXPECT_EQ(musicTagFor(t), 1) << t;
    EXPECT_EQ(musicTagFor(8), 2);
    for (int t : {0, 9, 16, 17, 18, -1}) EXPECT_EQ(musicTagFor(t), 0) << t;
}

// The route is chosen from the previous type at the moment of the press, so each press follows the
// value set just before it.
TEST_F(GameData, BackButtonOpensThePreviousTypesScreen) {
    d()->setPreviousSceneType(17);
    d()->backButtonAction();
    d()->setPreviousSceneType(8);
    d()->backButtonAction();
    EXPECT_EQ(opened, (std::vector<SceneRoute>{SceneRoute::SavedRooms, SceneRoute::MainMenu}));
}

TEST_F(GameData, SceneTypeSwitchesTheMusicOncePerChange) {
    auto* audio = engine::SimpleAudioEngine::getInstance();
    d()->setCurrentSceneType(1);
    // Repeating the same type must not restart the track, hence one start after two calls.
    d()->setCurrentSceneType(1);
    EXPECT_EQ(audio->backgroundMusic().file, "Vornel_Dashboard.mp3");
    EXPECT_EQ(audio->backgroundMusic().starts, 1);
    d()->setCurrentSceneType(8);
    EXPECT_EQ(audio->backgroundMusic().file, "Vornel_GamePlay.mp3");
    d()->setCurrentSceneType(9);  // the waiting room keeps the table music
    EXPECT_EQ(audio->backgroundMusic().file, "Vornel_GamePlay.mp3");
    // Two starts in total: one for type 1 and one for type 8. Type 9 has tag 0 and adds none.
    EXPECT_EQ(audio->backgroundMusic().starts, 2);
    EXPECT_TRUE(d()->isItInGameScene());
    // Type 9 still counted as being in the game scene; type 16 does not.
    d()->setCurrentSceneType(16);
    EXPECT_FALSE(d()->isItInGameScene());
}

// Unlike setCurrentSceneType, loadScene leaves the music alone, so the start count stays 0. Type 9
// is recorded but opens no route, whereas 1 and 2 each open one.
TEST_F(GameData, LoadSceneRecordsWithoutMusicAndOpens) {
    d()->loadScene(9);
    EXPECT_EQ(d()->getCurrentSceneType(), 9);
    EXPECT_TRUE(opened.empty());
    d()->loadScene(1);
    d()->loadScene(2);
    EXPECT_EQ(opened, (std::vector<SceneRoute>{SceneRoute::MainMenu, SceneRoute::RoomSize}));
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->backgroundMusic().starts, 0);
}

TEST_F(GameData, ChatInboxSignsInFirstWhenNoUserIsHeld) {
    // An id of 0 stands for no signed-in user. The callbacks below hold references to these three
    // locals, so they must not be called once the test has returned.
    std::uint64_t userId = 0;
    std::vector<std::string> logins;
    std::function<void(bool)> pending;
    // The first callback reports the current user id, the second starts a sign-in. It keeps the
    // completion callback in pending instead of calling it, so the test decides when the answer
    // comes and whether it succeeds.
    d()->setServerSignIn({[&] { return userId; },
                          [&](const std::string& id, const std::string& name, std::function<void(bool)> done) {
                              logins.push_back(id + "/" + name);
                              pending = std::move(done);
                          }});

    // No games account yet: never sign in as "NOT_SET".
    d()->loadScene(7);
    EXPECT_TRUE(logins.empty());
    // Without an account the request ends at the main menu variant that offers sign-in, and the
    // login callback is not called.
    EXPECT_EQ(opened, std::vector<SceneRoute>{SceneRoute::MainMenuWithSignIn});

    opened.clear();
    UserDefaultManager::getInstance()->setGoogleId("g-17");
    d()->loadScene(7);
    // No player name has been set, so the part after the slash is empty.
    EXPECT_EQ(logins, std::vector<std::string>{"g-17/"});
    // The inbox has to wait for the answer; opening it at once would show it without a user.
    EXPECT_TRUE(opened.empty());
    pending(false);  // a failed sign-in leaves the screen as it is
    EXPECT_TRUE(opened.empty());
    // The failed attempt left the user id at 0, so this load signs in a second time and puts a new
    // completion callback in pending.
    d()->loadScene(7);
    // Success opens the inbox although userId still reads 0: the answer itself decides, not a
    // second look at the id.
    pending(true);
    EXPECT_EQ(opened, std::vector<SceneRoute>{SceneRoute::ChatInbox});

    opened.clear();
    userId = 99;
    d()->loadScene(7);
    // Both logins come from the earlier loads. With id 99 held, the inbox opens directly.
    EXPECT_EQ(logins.size(), 2u);
    EXPECT_EQ(opened, std::vector<SceneRoute>{SceneRoute::ChatInbox});
}

// The handler is optional: a change reported before it is set is dropped, not queued, so the count
// is 1 after two reports.
TEST_F(GameData, NetworkChangesReachTheServerClientWhenItListens) {
    d()->onNetworkChnaged();  // nobody listens yet
    int changes = 0;
    d()->setNetworkChangedHandler([&] { ++changes; });
    d()->onNetworkChnaged();
    EXPECT_EQ(changes, 1);
}

TEST_F(GameData, CardPreferencesCacheAndStore) {
    // With no stored value, slot 3 answers with its own number. This read also fills the cache,
    // which is why the direct store write that follows goes unseen.
    EXPECT_EQ(d()->getCardPreferenceNumber(3), 3);
    store()->setIntegerForKey("CardOrder_3", 1);
    EXPECT_EQ(d()->getCardPreferenceNumber(3), 3);  // cached
    // Here -1 is no preference but a request to forget the cached value; the next read goes to the
    // store and finds the 1 written there.
    d()->setCardPreferenceNumber(3, -1);
    EXPECT_EQ(d()->getCardPreferenceNumber(3), 1);
    d()->setCardPreferenceNumber(2, 4);
    EXPECT_EQ(store()->getIntegerForKey("CardOrder_2"), 4);
    // Slots 0 and 5 lie outside the card slots and read as 0, not as their own number.
    EXPECT_EQ(d()->getCardPreferenceNumber(0), 0);
    EXPECT_EQ(d()->getCardPreferenceNumber(5), 0);
    d()->setCardPreferenceNumber(9, 1);  // refused, nothing written
    EXPECT_FALSE(store()->isKeyPresent("CardOrder_9"));

    EXPECT_EQ(d()->getCardOrderType(), 1);
    d()->setCardOrderType(2);
    EXPECT_EQ(store()->getIntegerForKey("OrderType"), 2);
    // After the restart both values must come from the store, which proves the setters wrote
    // through and did not only change the cache.
    restart();
    EXPECT_EQ(d()->getCardOrderType(), 2);
    EXPECT_EQ(d()->getCardPreferenceNumber(2), 4);
}

// The token reads "Not Ready" until one is set, so callers always get a text back. Token and flag
// both go to the store as soon as they are set.
TEST_F(GameData, DeviceTokenAndProfileFlag) {
    EXPECT_EQ(d()->getDeviceToken(), "Not Ready");
    d()->setDeviceToken("abc");
    EXPECT_EQ(store()->getStringForKey("deviceToken"), "abc");
    EXPECT_EQ(d()->getDeviceToken(), "abc");
    EXPECT_FALSE(d()->getBasicProfileUpdated());
    d()->setBasicProfileUpdated(true);
    EXPECT_TRUE(store()->getBoolForKey("basicProfileUpdated"));
}

TEST_F(GameData, RecordedClipGoesToTheRegisteredTableOnly) {
    int uploads = 0;
    d()->setRecordedAudioPath("/a.3gp");  // no table yet: kept, nothing called
    EXPECT_EQ(d()->getRecordedAudioPath(), "/a.3gp");
    // Registering a table does not hand over the clip kept from before: uploads is still 0 here
    // and reaches 1 only with the next path.
    d()->setCurrentGameScene(table(1), [&] { ++uploads; });
    d()->setRecordedAudioPath("/b.3gp");
    EXPECT_EQ(uploads, 1);
    // Clearing takes effect only for the table that is registered, so a late call from an old
    // table cannot drop its successor.
    d()->clearCurrentGameScene(table(2));  // not the registered one
    EXPECT_EQ(d()->getCurrentGameScene(), table(1));
    d()->clearCurrentGameScene(table(1));
    EXPECT_EQ(d()->getCurrentGameScene(), nullptr);
    // The upload callback went away together with the table, so the count stays at 1.
    d()->setRecordedAudioPath("/c.3gp");
    EXPECT_EQ(uploads, 1);
}

TEST_F(GameData, BotIndexFollowsTheSeed) {
    const std::int64_t seeds[] = {0, 1, 88231, 1766738400, 0x7fffffff};
    for (std::int64_t s : seeds) {
        // The expected index is worked out apart from the generator: keep 31 bits of the seed,
        // multiply and add, reduce to 32 bits, keep 31 bits, then take the remainder by 38. Seed 0
        // gives 123456789 and index 33; seed 1 gives 1226972034 and index 28.
        const std::uint64_t expected =
            ((static_cast<std::uint64_t>(s & 0x7fffffff) * 1103515245ULL + 123456789ULL) % 4294967296ULL) &
            0x7fffffffULL;
        EXPECT_EQ(d()->getRandomBuddyId(static_cast<int>(s)), static_cast<int>(expected % 38)) << s;
    }
    // -1 continues the sequence without reseeding.
    d()->getRandomBuddyId(88231);
    // Work out the second value after the seed first. The generator is shared, so the reseeding
    // call that follows puts it back to one draw after the seed, and -1 must then yield that
    // second value.
    Random::setSeed(88231);
    Random::next();
    const int next = Random::next() % 38;
    d()->getRandomBuddyId(88231);
    EXPECT_EQ(d()->getRandomBuddyId(-1), next);
}

TEST_F(GameData, BotDetailByIndex) {
    // The other checks rely on this split: indices 0 to 18 are the male names and 19 to 37 the
    // female ones. The size assertions stop the test before a shorter list could be indexed.
    ASSERT_EQ(d()->getBotNameCount(), 38);
    for (const auto* list : {&d()->getMaleNames(), &d()->getFemaleNames()}) {
        ASSERT_EQ(list->size(), 19u);
        for (const std::string& n : *list) {
            EXPECT_GE(n.size(), 3u);
            EXPECT_LE(n.size(), 5u);
            EXPECT_TRUE(n[0] >= 'A' && n[0] <= 'Z') << n;
        }
    }
    auto male = d()->getRandomBuddyDetail(0);
    EXPECT_EQ(male->name, d()->getMaleNames()[0]);
    EXPECT_TRUE(male->isMale);
    auto female = d()->getRandomBuddyDetail(19);
    EXPECT_EQ(female->name, d()->getFemaleNames()[0]);
    EXPECT_FALSE(female->isMale);
    auto last = d()->getRandomBuddyDetail(37);
    EXPECT_EQ(last->name, d()->getFemaleNames()[18]);
    EXPECT_EQ(last->userId, 0u);
    EXPECT_EQ(last->status, 2);
    EXPECT_EQ(last->botSeed, 1);
    // Outside the range: still a name, never a read past the lists.
    EXPECT_EQ(d()->getRandomBuddyDetail(38)->name, d()->getMaleNames()[0]);
    // Indices wrap in both directions: 38 becomes 0, and -2 becomes 36, which is entry 36 - 19 =
    // 17 of the female list.
    EXPECT_EQ(d()->getRandomBuddyDetail(-2)->name, d()->getFemaleNames()[17]);
    // -1 draws from the generator.
    Random::setSeed(5);
    // Look at the draw, then restore the seed so the call under test makes the same one. Seed 5
    // gives 1346065718 and so index 2. The argument 123 is not used as an index; wrapped, it would
    // be 9.
    const int drawn = Random::next() % 38;
    Random::setSeed(5);
    EXPECT_EQ(d()->getRandomBuddyDetailsForName(123)->name, d()->getRandomBuddyDetail(drawn)->name);
}

// A text with n separators gives n + 1 pieces, so "@" gives two empty ones. The empty text is the
// exception and gives no piece at all.
TEST(SplittedPath, KeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(VNDataManager::splittedPath(""), V{});
    EXPECT_EQ(VNDataManager::splittedPath("a"), V{"a"});
    EXPECT_EQ(VNDataManager::splittedPath("a@@b"), (V{"a", "", "b"}));
    EXPECT_EQ(VNDataManager::splittedPath("a@"), (V{"a", ""}));
    EXPECT_EQ(VNDataManager::splittedPath("@"), (V{"", ""}));
}

// Any path comes back whole, "@" and "%" included; a stored list of plain
// paths reads as it always did.
TEST(SplittedPath, EveryPathSurvivesTheStoredForm) {
    using V = std::vector<std::string>;
    // The cases put both special characters at the start, middle and end of paths. The literal
    // "%40" shows why "%" must be escaped as well as "@": otherwise it would come back as "@".
    const V cases[] = {{"/m/a@b.mp3"}, {"/m/100%.mp3", "@", "/x/%40 literally"}, {"a@", "@b"}, {"/m/one.mp3"}};
    for (const V& paths : cases) {
        const std::string joined = VNDataManager::joinedPath(paths);
        EXPECT_EQ(VNDataManager::splittedPath(joined), paths) << joined;
    }
    // Joining leaves out empty paths, so the round trip holds only for lists without them. Plain
    // paths are stored unchanged.
    EXPECT_EQ(VNDataManager::joinedPath({"/a", "", "/b"}), "/a@/b");
    EXPECT_EQ(VNDataManager::splittedPath("/a@/b"), (V{"/a", "/b"}));
}

TEST_F(GameData, PlayListAddsOnceAndKeepsPathsWithAt) {
    d()->addSoundPath("/m/one.mp3", false);
    d()->addSoundPath("/m/two.mp3", false);
    // The path is already listed and is ignored. Passing true as the last argument, as further
    // down, adds it again.
    d()->addSoundPath("/m/one.mp3", false);
    EXPECT_EQ(store()->getStringForKey("selectedMusic"), "/m/one.mp3@/m/two.mp3");
    EXPECT_EQ(d()->getPlayList(), (std::vector<std::string>{"/m/one.mp3", "/m/two.mp3"}));
    d()->addSoundPath("/m/one.mp3", false, true);
    EXPECT_EQ(d()->getPlayList().size(), 3u);
    d()->addSoundPath("", false);
    d()->addSoundPath("/m/a@b.mp3", false);
    // The duplicate check has to compare plain paths: the stored form holds "%40" and would not
    // match this text.
    d()->addSoundPath("/m/a@b.mp3", false);
    EXPECT_EQ(store()->getStringForKey("selectedMusic"), "/m/one.mp3@/m/two.mp3@/m/one.mp3@/m/a%40b.mp3");
    restart();
    // The list is not read back by itself after a restart; this call fills it from the store,
    // duplicates included.
    d()->loadSavedPlayList();
    EXPECT_EQ(d()->getPlayList(),
              (std::vector<std::string>{"/m/one.mp3", "/m/two.mp3", "/m/one.mp3", "/m/a@b.mp3"}));
    EXPECT_EQ(d()->getPlayListIndex(), 0);
}

TEST_F(GameData, NextSongWrapsAndNeverReadsPastTheList) {
    d()->getNextSongPath();  // empty list: nothing played, index stays in range
    d()->getNextSongPath();
    EXPECT_TRUE(host.callsStartingWith("playAudio").empty());
    EXPECT_EQ(d()->getPlayListIndex(), 0);
    d()->addSoundPath("/one", false);
    d()->addSoundPath("/two", false);
    d()->getNextSongPath();
    d()->getNextSongPath();
    d()->getNextSongPath();
    // The index moves before the song is played, so from index 0 the order is /two, /one, /two and
    // the first entry is not heard first.
    EXPECT_EQ(host.callsStartingWith("playAudio"),
              (std::vector<std::string>{"playAudio /two 0", "playAudio /one 0", "playAudio /two 0"}));
    // A list that shrank under the index still wraps inside it.
    d()->setPlayList({"/only"});
    // Index 5 is far outside a list of one; the step must land on 0, the only entry.
    d()->setPlayListIndex(5);
    d()->getNextSongPath();
    EXPECT_EQ(host.calls.back(), "playAudio /only 0");
    // With game music switched off the step makes no host call of any kind.
    UserDefaultManager::getInstance()->setGameSceneBGMEnable(false);
    host.calls.clear();
    d()->getNextSongPath();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GameData, SingleTrackPlaysOnTheOpenSoundScreenOnly) {
    std::vector<std::string> shown;
    // A single track goes to its own key, not into the play list. It is stored even with no sound
    // screen open, but playing has to wait for one.
    d()->addSoundPath("/menu.mp3", true);
    EXPECT_EQ(store()->getStringForKey("singleMusic"), "/menu.mp3");
    EXPECT_TRUE(host.callsStartingWith("playAudio").empty());
    // The first callback shows the chosen track, the second takes list updates; this test leaves
    // the second null because it never asks for a list refresh.
    d()->registerSoundScreen(soundScreen(1), {[&](const std::string& p) { shown.push_back(p); }, nullptr});
    d()->addSoundPath("/menu2.mp3", true);
    EXPECT_EQ(shown, std::vector<std::string>{"/menu2.mp3"});
    EXPECT_EQ(host.callsStartingWith("playAudio"), std::vector<std::string>{"playAudio /menu2.mp3 1"});
    EXPECT_FALSE(host.callsStartingWith("stopAudioPlayer").empty());
    d()->unregisterSoundScreen(soundScreen(1));
    d()->addSoundPath("/menu3.mp3", true);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(GameData, SongTitlesRefreshTheScreenAfterOneSecondUnlessItWent) {
    std::vector<std::vector<std::string>> updates;
    auto* director = engine::Director::getInstance();
    d()->addSoundTitlePath();  // no screen: nothing scheduled
    // Here the show callback is null, which is fine as no single track is chosen in this test.
    d()->registerSoundScreen(soundScreen(1), {nullptr, [&](const std::vector<std::string>& l) { updates.push_back(l); }});
    d()->addSoundPath("/one", false);
    d()->addSoundTitlePath();
    director->advance(0.9f);
    EXPECT_TRUE(updates.empty());
    // 0.9 + 0.2 = 1.1 seconds passes the one-second delay. The later two-second step shows that
    // the refresh fires once and does not repeat.
    director->advance(0.2f);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], std::vector<std::string>{"/one"});
    director->advance(2.0f);
    EXPECT_EQ(updates.size(), 1u);

    d()->addSoundTitlePath();
    // A null screen also ends the registration, so the refresh already scheduled must not reach
    // the old callback.
    d()->unregisterSoundScreen(nullptr);
    director->advance(2.0f);
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(GameData, DuckingRequestsReachTheSoundManager) {
    d()->setIsNeedDecreseVolume(true);
    EXPECT_FALSE(VNSoundManager::getInstance()->isFullVolume());
    d()->setIsNeedDecreseVolume(false);
    EXPECT_TRUE(VNSoundManager::getInstance()->isFullVolume());
}

TEST_F(GameData, IndicatorEventsCarryABoundedText) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<std::string> seen;
    auto* show = engine::EventListenerCustom::create(VNDataManager::kShowIndicatorEvent, [&](engine::EventCustom* e) {
        // The text is copied into a string during the callback, so the later checks do not depend
        // on how long the event data lives.
        seen.push_back(static_cast<const char*>(e->getUserData()));
    });
    auto* hide = engine::EventListenerCustom::create(VNDataManager::kHideIndicatorEvent, [&](engine::EventCustom* e) {
        seen.push_back(e->getUserData() == nullptr ? "hidden" : "data?");
    });
    dispatcher->addEventListenerWithFixedPriority(show, 1);
    dispatcher->addEventListenerWithFixedPriority(hide, 1);
    d()->showIndicator("Signing in...");
    // The two-byte character takes bytes 999 and 1000. Cutting between them would leave broken
    // UTF-8, so the whole character is dropped and 998 letters remain.
    d()->showIndicator(std::string(998, 'a') + "\xc3\xa9" + "tail");  // é straddles byte 999
    d()->hideIndicator();
    // Both listeners refer to the local vector, so they must go before the test returns. Removing
    // them ahead of the ASSERT matters, because a failing ASSERT returns at once.
    dispatcher->removeEventListener(show);
    dispatcher->removeEventListener(hide);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Signing in...");
    EXPECT_EQ(seen[1], std::string(998, 'a'));
    EXPECT_EQ(seen[2], "hidden");
}

}  // namespace
