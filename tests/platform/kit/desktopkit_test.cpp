/*
 * Exercises the desktop games account, sharing and analytics, and the PluginKit that hands them
 * out, on the fixture's fresh folder and settings store. Answers reach a listener at the next
 * frame, so the cases make a call, run nextFrame() and then compare what was heard. What must
 * outlast an object is checked by building a second one over the same folder or by reading the
 * file that was written.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "platform/kit/AchievementsPopup.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/DesktopAnalytics.h"
#include "platform/kit/DesktopGamesAccount.h"
#include "platform/kit/DesktopShare.h"
#include "platform/kit/DesktopSocialNetwork.h"
#include "platform/kit/PluginKit.h"
#include "tests/platform/kit/KitFixture.h"
#include "tests/platform/kit/RecordingListeners.h"

namespace {

using DesktopGamesAccountTest = KitFixture;

TEST_F(DesktopGamesAccountTest, SignsInWithALocalProfileAtTheNextFrame) {
    RecordingListener listener;
    kit::DesktopGamesAccount account;
    account.init(&listener);
    EXPECT_FALSE(account.isSignedIn());
    EXPECT_EQ(account.getPlayerId(), "");
    EXPECT_EQ(account.getAccountField("name"), "");

    account.signIn(true);
    // The notice is only queued by signIn; a listener called from inside it would already have an
    // entry here.
    EXPECT_TRUE(listener.heard.empty());
    nextFrame();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"status 1000"});
    EXPECT_TRUE(account.isSignedIn());
    // regex_match has to cover the whole string, so a stray newline or a seventeenth digit would
    // fail.
    EXPECT_TRUE(std::regex_match(account.getPlayerId(), std::regex("desktop-[0-9a-f]{16}")))
        << account.getPlayerId();
    EXPECT_EQ(account.getAccountField("name"), "Player");
    // The name is looked up in the settings at the time of the call, so a change made after
    // sign-in shows at once; "Player" is what comes back while the setting is absent.
    engine::UserDefault::getInstance()->setStringForKey("DesktopPlayerName", "Ada");
    EXPECT_EQ(account.getAccountField("name"), "Ada");
    EXPECT_EQ(account.getAccountField("email"), "");

    // Signing out takes effect inside the call, with no frame needed before the id is gone.
    account.signOut();
    EXPECT_FALSE(account.isSignedIn());
    EXPECT_EQ(account.getPlayerId(), "");
}

TEST_F(DesktopGamesAccountTest, ThePlayerIdIsMadeOnceAndKept) {
    std::string first;
    {
        kit::DesktopGamesAccount account;
        // No frame runs before the id is read: the sign-in itself is done when the call returns,
        // and only its notice waits.
        account.signIn(false);
        first = account.getPlayerId();
    }
    // The first account is already destroyed, so this one has to find the id on disk.
    kit::DesktopGamesAccount again;
    again.signIn(false);
    EXPECT_EQ(again.getPlayerId(), first);
    // The file ends in a newline that is not part of the id, so reading it back must strip that
    // newline or the two ids would differ.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(dir().file("games_account_id")),
              first + "\n");
}

TEST_F(DesktopGamesAccountTest, WithoutAWritableFolderSignInIsUnavailable) {
    // A regular file stands where the path needs a folder, so nothing can be created below it,
    // whatever rights the test runs with. The temporary stream closes at the end of the statement.
    std::ofstream(dir().file("blocker")) << "a file, not a folder";
    engine::FileUtils::getInstance()->setWritablePath(dir().file("blocker") + "/inside/");
    RecordingListener listener;
    kit::DesktopGamesAccount account;
    account.init(&listener);
    account.signIn(true);
    nextFrame();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"status 1003"});
    EXPECT_FALSE(account.isSignedIn());
}

TEST_F(DesktopGamesAccountTest, AchievementsAreKeptOnceEachAndListed) {
    kit::DesktopGamesAccount account;
    account.unlockAchievement("before sign-in");  // not signed in: ignored
    account.signIn(false);
    // The second "first_win" must neither add an entry nor move the first one.
    for (const char* name : {"first_win", "ten_games", "first_win"}) account.unlockAchievement(name);
    const std::vector<std::string> expected = {"first_win", "ten_games"};
    EXPECT_EQ(account.getAchievements(), expected);
    // This new object never signs in, so listing works without a sign-in although unlocking does
    // not.
    EXPECT_EQ(kit::DesktopGamesAccount().getAchievements(), expected);  // kept across restarts

    std::vector<std::string> lines;
    // The observer writes to a local vector by reference, so it has to be removed before the case
    // returns.
    engine::setLogObserver([&](const std::string& line) { lines.push_back(line); });
    account.showAchievements();
    engine::setLogObserver(nullptr);
    // One line comes ahead of the two achievements, which follow in the order they were unlocked.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("first_win"), std::string::npos);
    EXPECT_NE(lines[2].find("ten_games"), std::string::npos);
}

// Shown, the achievements lie over the running screen, which keeps its
// place under them; CLOSE or the back key takes them away, and the key goes
// no further than them.
TEST_F(DesktopGamesAccountTest, TheAchievementsLieOverTheRunningScreenUntilClosed) {
    engine::Director* director = engine::Director::getInstance();
    // The director is shared by the whole process; the reset here and the one at the end keep
    // scenes from crossing between cases.
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    nextFrame();
    int screenHeard = 0;
    auto* keys = engine::EventListenerKeyboard::create();
    // The callback counts in a local variable, so no key may reach it once this case has returned.
    keys->onKeyReleased = [&screenHeard](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) ++screenHeard;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    kit::DesktopGamesAccount account;
    account.signIn(false);
    // Searches the scene's direct children afresh at each call, so a null result means the popup
    // has been taken away.
    const auto shown = [scene] {
        return dynamic_cast<kit::AchievementsPopup*>(scene->getChildByName(kit::AchievementsPopup::kName));
    };
    // Collects just the text nodes directly inside the box, in child order, so the heading comes
    // first and the close button is passed over.
    const auto texts = [](engine::Node* popup) {
        std::vector<std::string> out;
        for (engine::Node* child : popup->getChildByName("box")->getChildren())
            if (auto* text = dynamic_cast<engine::ui::Text*>(child)) out.push_back(text->getString());
        return out;
    };
    account.showAchievements();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(texts(shown()), (std::vector<std::string>{"ACHIEVEMENTS", "No achievement unlocked yet"}));
    director->getEventDispatcher()->injectBackKey();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(screenHeard, 0);
    // The second key reaches the screen, which proves its listener was live and that the zero
    // before came from the popup holding the first key back.
    director->getEventDispatcher()->injectBackKey();
    EXPECT_EQ(screenHeard, 1);

    for (const char* name : {"First Steps", "High Five"}) account.unlockAchievement(name);
    account.showAchievements();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(texts(shown()), (std::vector<std::string>{"ACHIEVEMENTS", "First Steps", "High Five"}));
    auto* close = dynamic_cast<engine::ui::Widget*>(shown()->getChildByName("box")->getChildByName("btnClose"));
    ASSERT_NE(close, nullptr);
    // The zero vector is the button's own anchor point, so the tap lands on the button wherever
    // the layout puts it.
    const engine::Vec2 at = close->convertToWorldSpaceAR(engine::Vec2::zero());
    director->getEventDispatcher()->injectTap(1, at);
    EXPECT_EQ(shown(), nullptr);
    // The popup was a child of this scene and not a scene of its own, so the running scene never
    // changed.
    EXPECT_EQ(director->getRunningScene(), scene);
    director->reset();
}

TEST_F(DesktopGamesAccountTest, ANoticeForAnAccountThatIsGoneIsDropped) {
    RecordingListener listener;
    auto account = std::make_unique<kit::DesktopGamesAccount>();
    account->init(&listener);
    account->signIn(true);
    // The account goes while its notice is still queued. The listener outlives it, so a notice
    // delivered anyway would show up in heard.
    account.reset();
    nextFrame();
    EXPECT_TRUE(listener.heard.empty());
}

using DesktopShareTest = KitFixture;

// The result goes to the listener registered when it arrives.
TEST_F(DesktopShareTest, ReportsToTheListenerRegisteredAtDelivery) {
    RecordingListener first, second;
    kit::DesktopShare share;
    share.setListener(&first);
    share.share({"I won!", "Donkey", "", "https://example.invalid/game"});
    // The switch falls between the call and the frame; if share() remembered its listener, first
    // would hear the result.
    share.setListener(&second);
    nextFrame();
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(second.heard, std::vector<std::string>{"share ok: shared"});

    // With every field empty the call still gets an answer, a failure at the next frame, and not
    // silence.
    share.share({});
    nextFrame();
    EXPECT_EQ(second.heard.back(), "share failed: nothing to share");

    share.removeListener();
    share.share({"again", "", "", ""});
    nextFrame();
    // Still the two earlier results: with no listener registered the third one is discarded.
    EXPECT_EQ(second.heard.size(), 2u);
}

// Every share that had something to share is kept in the record, in order;
// an empty one is not.
TEST_F(DesktopShareTest, KeepsEachShareAsAJsonLine) {
    kit::DesktopShare share;
    // The quotes inside the text have to be escaped in the file, or the line would not parse back
    // to the same string.
    share.share({"Lets \"play\"!", "vornel card", "", "https://example.invalid/store"});
    share.share({});
    // A separate object writes to the same file, so the record must be appended to and not started
    // again.
    kit::DesktopShare().share({"again", "", "/tmp/picture.png", ""});
    std::ifstream file(dir().file(kit::DesktopShare::kFileName));
    std::vector<rapidjson::Document> lines;
    for (std::string line; std::getline(file, line);) {
        lines.emplace_back();
        // Parse copies the strings it reads, so the documents stay valid when line is overwritten
        // by the next read.
        lines.back().Parse(line.c_str());
        ASSERT_TRUE(lines.back().IsObject()) << line;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0]["text"].GetString(), "Lets \"play\"!");
    EXPECT_STREQ(lines[0]["title"].GetString(), "vornel card");
    EXPECT_STREQ(lines[0]["link"].GetString(), "https://example.invalid/store");
    EXPECT_STREQ(lines[0]["image"].GetString(), "");
    // The value depends on the clock, so only its type is checked.
    EXPECT_TRUE(lines[0]["time"].IsInt64());
    EXPECT_STREQ(lines[1]["image"].GetString(), "/tmp/picture.png");
}

using DesktopAnalyticsTest = KitFixture;

TEST_F(DesktopAnalyticsTest, EventsAreAppendedAsJsonLines) {
    kit::DesktopAnalytics analytics;
    analytics.logEvent("app_open", {});
    analytics.setScreenName("MainMenu");
    // Besides quotes, the values hold a two-byte and a four-byte UTF-8 sequence, which must come
    // back byte for byte.
    analytics.logEvent("game_end", {{"result", "won \"big\""}, {"name", "Zo\xC3\xAB \xF0\x9F\x83\x8F"}});
    kit::DesktopAnalytics().logEvent("after_restart", {{"n", "1"}});  // appends, keeps the rest

    std::ifstream file(dir().file("analytics.jsonl"));
    std::vector<rapidjson::Document> lines;
    for (std::string line; std::getline(file, line);) {
        lines.emplace_back();
        lines.back().Parse(line.c_str());
        ASSERT_FALSE(lines.back().HasParseError()) << line;
        ASSERT_TRUE(lines.back().IsObject());
        EXPECT_TRUE(lines.back()["time"].IsInt64());
    }
    // Three events make four lines because setScreenName writes one too, the second, with a
    // "screen" member.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_STREQ(lines[0]["event"].GetString(), "app_open");
    // An event without parameters still carries an empty object, so a reader need not test for a
    // missing member.
    EXPECT_TRUE(lines[0]["parameters"].ObjectEmpty());
    EXPECT_STREQ(lines[1]["screen"].GetString(), "MainMenu");
    EXPECT_STREQ(lines[2]["parameters"]["result"].GetString(), "won \"big\"");
    EXPECT_STREQ(lines[2]["parameters"]["name"].GetString(), "Zo\xC3\xAB \xF0\x9F\x83\x8F");
    EXPECT_STREQ(lines[3]["event"].GetString(), "after_restart");
}

using PluginKitTest = KitFixture;

TEST_F(PluginKitTest, OffersTheDesktopPartsUnlessOthersAreInstalled) {
    kit::PluginKit* pluginKit = kit::PluginKit::getInstance();
    EXPECT_NE(dynamic_cast<kit::DesktopGamesAccount*>(pluginKit->gamesAccount()), nullptr);
    EXPECT_NE(dynamic_cast<kit::DesktopSocialNetwork*>(pluginKit->socialNetwork()), nullptr);
    EXPECT_NE(dynamic_cast<kit::DesktopShare*>(pluginKit->share()), nullptr);
    EXPECT_NE(dynamic_cast<kit::DesktopAnalytics*>(pluginKit->analytics()), nullptr);

    struct Silent : kit::Analytics {
        void logEvent(const std::string&, const Parameters&) override {}
        void setScreenName(const std::string&) override {}
    };
    auto own = std::make_unique<Silent>();
    // The address is taken before the move, since own is null afterwards.
    kit::Analytics* installed = own.get();
    pluginKit->install(std::move(own));
    EXPECT_EQ(pluginKit->analytics(), installed);
    // An empty pointer takes the installed part out and brings the desktop one back, which also
    // leaves the shared instance clean for later cases.
    pluginKit->install(std::unique_ptr<kit::Analytics>());
    EXPECT_NE(dynamic_cast<kit::DesktopAnalytics*>(pluginKit->analytics()), nullptr);
}

}  // namespace
