// The sound selection screen: the two music kinds, the menu track's label,
// the play list's rows, and what the sound manager then plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Widget.h"
#include "screens/settings/SettingsScene.h"
#include "screens/settings/SoundSelectionScene.h"
#include "tests/support/ServerScreenTest.h"

namespace {

using testsupport::ServerScreenTest;

// Opens the sound selection screen over stored flags and a stored play list, taps its options and
// follows the result down to the audio engine. A choice goes from the button into
// UserDefaultManager or VNDataManager, then through VNSoundManager to the engine, whose orders to
// the host are read from host.calls and whose state is read from music(). Flags that a test wants
// to see on the buttons are stored before open(), or the screen is told to refresh. Tests clear
// host.calls before a step when the exact orders of that step matter.
class SoundScreenTest : public ServerScreenTest {
protected:
    SoundSelectionScene* open() {
        auto* sound = SoundSelectionScene::createScene();
        show(sound);
        return sound;
    }
    static UserDefaultManager* store() { return UserDefaultManager::getInstance(); }
    static VNDataManager* data() { return VNDataManager::getInstance(); }
    // Looks the button up on whichever screen runs now. That screen must be a FramedScreen and the
    // name must exist, because the result is used without a null check.
    static engine::ui::Widget* button(const char* name) {
        auto* framed = dynamic_cast<FramedScreen*>(running());
        return engine::ui::NodeFinder::findAs<engine::ui::Widget>(framed->getPanel(), name);
    }
    // The answers keep the order of the names, so they can be compared with a case's list position
    // by position.
    static std::vector<bool> enabled(std::initializer_list<const char*> names) {
        std::vector<bool> out;
        for (const char* name : names) out.push_back(button(name)->isEnabled());
        return out;
    }
    static std::vector<std::string> rowTexts(const SoundSelectionScene* sound) {
        std::vector<std::string> out;
        for (const auto* row : sound->getRows()) {
            // The text is expected in the row's first child, so a row needs at least one. A first
            // child that is no label yields "?", which matches no track.
            const auto* label = dynamic_cast<const engine::Label*>(row->getChildren().front());
            out.push_back(label != nullptr ? label->getString() : "?");
        }
        return out;
    }
    // Gives a reference to the engine's own record, so a later call sees the current file, state
    // and number of starts; keep a copy of a number that is to be compared.
    static const engine::SimpleAudioEngine::Music& music() {
        return engine::SimpleAudioEngine::getInstance()->backgroundMusic();
    }
    // The list given replaces the stored one. The row test stores three lists in turn and finds
    // just the latest on the screen.
    void useCustomPlayList(const std::vector<std::string>& tracks) {
        store()->setCustomGamePlayBGMEnable(true);
        data()->storePlayList(tracks);
    }
};

// Up to 20 bytes a path stays whole; a longer one keeps its last 19, less any leading bytes that
// belong to a cut UTF-8 character. The accented path has 23 bytes, so the cut falls at index 4,
// the second byte of the first "é". That byte is skipped too and 18 bytes remain, starting at "t".
TEST(SoundTrackLabel, LongPathsShowTheirLastNineteenBytesWithoutACutCharacter) {
    struct Case {
        std::string path;
        std::string shown;
    } cases[] = {
        {"/music/abcdefghijkl", "/music/abcdefghijkl"},           // 19 bytes
        {"/music/abcdefghijklm", "/music/abcdefghijklm"},         // 20 bytes: whole
        {"/music/abcdefghijklmn", "usic/abcdefghijklmn"},         // 21 bytes: the last 19
        {"/m/\xC3\xA9t\xC3\xA9-chanson-12.mp3", "t\xC3\xA9-chanson-12.mp3"},  // the cut falls inside "é"
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundSelectionScene::showLastTwentyCharacter(c.path), c.shown) << c.path;
        // The limit counts bytes, not characters. It is 20 rather than 19 because a path of
        // exactly 20 bytes is shown uncut.
        EXPECT_LE(SoundSelectionScene::showLastTwentyCharacter(c.path).size(), 20u);
    }
}

TEST_F(SoundScreenTest, TheButtonsOfTheChosenOptionAndOfAMusicThatIsOffAreDisabled) {
    // The rules behind the rows: a music that is off disables its whole group. With it on, the
    // chosen option is disabled and the other enabled, picking needs the custom option, and
    // removing stays disabled as long as no row is ticked.
    struct Case {
        bool menuOn, menuCustom, tableOn, tableCustom;
        std::vector<bool> menu;   // default, custom, pick
        std::vector<bool> table;  // default, custom, add, remove
    } cases[] = {
        {true, false, true, false, {false, true, false}, {false, true, false, false}},
        {true, true, true, true, {true, false, true}, {true, false, true, false}},
        {false, true, false, true, {false, false, false}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Packs the four flags into one number to name the case: the first row gives 8 + 2 = 10,
        // the second 15 and the third 4 + 1 = 5.
        SCOPED_TRACE(c.menuOn * 8 + c.menuCustom * 4 + c.tableOn * 2 + c.tableCustom);
        store()->setMainMenuBGMEnable(c.menuOn);
        store()->setCustomMainMenuBGMEnable(c.menuCustom);
        store()->setGameSceneBGMEnable(c.tableOn);
        store()->setCustomGamePlayBGMEnable(c.tableCustom);
        // Opened anew for each case, after the flags are stored, so the buttons show what the
        // screen reads as it opens.
        SoundSelectionScene* sound = open();
        EXPECT_EQ(enabled({"btnDefaultBackGround", "btnCustomBackGround", "btnBackGroundMusicSelect"}), c.menu);
        EXPECT_EQ(enabled({"btnDefaultGamePlay", "btnCustomGamePlay", "btnGamePlayMusicSelect",
                           "removeGamePlayMusicSelect"}),
                  c.table);
        // The chosen option's button shows dim.
        EXPECT_EQ(button("btnCustomBackGround")->isBright(), !c.menuCustom);
        // The label stays empty even with the custom option chosen, since no menu track has been
        // picked.
        EXPECT_EQ(sound->getTrackLabel()->getString(), "");
    }
}

TEST_F(SoundScreenTest, ThePlayListRowsStackFromThePlaceholder) {
    // The content is as high as its rows at 70 each, but never less than 273: three rows need 210
    // and leave it at 273, four need 280 and stretch it.
    struct Case {
        std::vector<std::string> tracks;
        float height;
    } cases[] = {{{}, 273.0f},
                 {{"/a.mp3", "/b.mp3", "/c.mp3"}, 273.0f},
                 {{"/a.mp3", "/b.mp3", "/c.mp3", "/d.mp3"}, 280.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracks.size());
        useCustomPlayList(c.tracks);
        SoundSelectionScene* sound = open();
        ASSERT_EQ(sound->getRows().size(), c.tracks.size());
        EXPECT_FLOAT_EQ(sound->getPlayList()->getInnerContainerSize().height, c.height);
        // A row is placed by its middle, 35 below its top edge, counted down from the top of the
        // content. Three rows sit at 238, 168 and 98, four at 245, 175, 105 and 35.
        for (std::size_t i = 0; i < sound->getRows().size(); ++i)
            EXPECT_FLOAT_EQ(sound->getRows()[i]->getPositionY(), c.height - 35.0f - 70.0f * static_cast<float>(i));
        // The texts equal the stored paths because these are short enough to be shown uncut.
        EXPECT_EQ(rowTexts(sound), c.tracks);
    }
}

TEST_F(SoundScreenTest, RemovingTakesExactlyTheTickedTracksWhateverTheOrder) {
    useCustomPlayList({"/m/one.mp3", "/m/two.mp3", "/m/three.mp3", "/m/four.mp3"});
    SoundSelectionScene* sound = open();
    tapOnPanel("removeGamePlayMusicSelect");  // disabled: nothing happens
    EXPECT_EQ(popupTitle(), "<none>");
    // Calling the handler directly gets round the disabled button and reaches its own check for an
    // empty selection.
    sound->removeMultipleBGM();
    EXPECT_EQ(popupText(), "Please select an item in the list.");
    pressPopupOk();

    // Rows 3, 0 and 1 are tapped, then row 1 once more, which leaves rows 0 and 3 ticked. Removing
    // those keeps "two" and "three" in their old order.
    tapNode(sound->getRows()[3]);
    tapNode(sound->getRows()[0]);
    tapNode(sound->getRows()[1]);
    tapNode(sound->getRows()[1]);  // unticked again
    EXPECT_EQ(sound->getTicked().size(), 2u);
    EXPECT_TRUE(button("removeGamePlayMusicSelect")->isEnabled());
    ASSERT_TRUE(tapOnPanel("removeGamePlayMusicSelect"));
    EXPECT_EQ(data()->getPlayList(), (std::vector<std::string>{"/m/two.mp3", "/m/three.mp3"}));
    // The list is saved as one string with "@" between the tracks, so the removal has to reach the
    // saved copy as well as the one in memory.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("selectedMusic"), "/m/two.mp3@/m/three.mp3");
    EXPECT_EQ(rowTexts(sound), data()->getPlayList());
    // The rows were rebuilt from the shorter list. No tick may carry over to them, and without
    // ticks the remove button is disabled again.
    EXPECT_TRUE(sound->getTicked().empty());
    EXPECT_FALSE(button("removeGamePlayMusicSelect")->isEnabled());
}

TEST_F(SoundScreenTest, WithTheTableMusicOffTickingARowChangesNothing) {
    useCustomPlayList({"/m/one.mp3", "/m/two.mp3"});
    store()->setGameSceneBGMEnable(false);
    SoundSelectionScene* sound = open();
    // The row itself is disabled, so the tap below does nothing; the direct call after it tests
    // the guard inside the callback.
    EXPECT_FALSE(sound->getRows()[0]->isEnabled());
    tapNode(sound->getRows()[0]);
    sound->checkBoxCallBack(sound->getRows()[1]);  // even when called straight
    EXPECT_TRUE(sound->getTicked().empty());
    EXPECT_FALSE(button("removeGamePlayMusicSelect")->isEnabled());
}

TEST_F(SoundScreenTest, TheMenuMusicSwitchAndOptionsDriveWhatPlays) {
    SoundSelectionScene* sound = open();
    // Starts the menu music, so that the steps below act on a track that is already playing.
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagMainMenu, false);
    ASSERT_EQ(music().file, VNSoundManager::kMenuMusic);
    // Copied as a number, because music() refers to the live record and would move along with it.
    const int starts = music().starts;

    // The default option restarts the default track, even while it plays.
    store()->setCustomMainMenuBGMEnable(true);
    // The flag was changed behind the screen's back. Without this refresh the default button would
    // still be disabled as the chosen option, and the tap would do nothing.
    sound->updateMainMenuAudioUI();
    ASSERT_TRUE(tapOnPanel("btnDefaultBackGround"));
    EXPECT_FALSE(store()->getCustomMainMenuBGMEnable());
    // The file was already playing, so the count of starts is what shows the restart.
    EXPECT_EQ(music().starts, starts + 1);
    EXPECT_EQ(music().state, engine::SimpleAudioEngine::PlayState::Playing);

    // Custom without a picked track: the default one plays on, the host is
    // not asked to play nothing.
    host.calls.clear();
    ASSERT_TRUE(tapOnPanel("btnCustomBackGround"));
    EXPECT_TRUE(store()->getCustomMainMenuBGMEnable());
    EXPECT_EQ(host.calls, std::vector<std::string>{});
    EXPECT_EQ(music().state, engine::SimpleAudioEngine::PlayState::Playing);

    // A picked track while the screen is open: shown and played at once.
    data()->addSoundPath("/storage/music/a-rather-long-folder/track01.mp3", true);
    // The label shows the last 19 of the path's 47 bytes, while the host is given the whole path.
    EXPECT_EQ(sound->getTrackLabel()->getString(), "-folder/track01.mp3");
    EXPECT_EQ(host.calls.back(), "play /storage/music/a-rather-long-folder/track01.mp3 loop");

    ASSERT_TRUE(tapOnPanel("backGroundAudioToggleButton/Knob"));
    advance(0.5f);
    EXPECT_FALSE(store()->getMainMenuBGMEnable());
    // Switching off reaches the host as "pause", yet the engine's own state reads Stopped.
    EXPECT_EQ(host.calls.back(), "pause");
    EXPECT_EQ(music().state, engine::SimpleAudioEngine::PlayState::Stopped);
    EXPECT_EQ(enabled({"btnDefaultBackGround", "btnCustomBackGround", "btnBackGroundMusicSelect"}),
              (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(tapOnPanel("backGroundAudioToggleButton/Knob"));
    advance(0.5f);
    // The picked track survived the switching off, so switching on plays it again from the stored
    // choice.
    EXPECT_EQ(host.calls.back(), "play /storage/music/a-rather-long-folder/track01.mp3 loop");
}

TEST_F(SoundScreenTest, TheTableMusicChoiceReachesTheNextTable) {
    data()->storePlayList({"/m/one.mp3", "/m/two.mp3"});
    open();
    ASSERT_TRUE(tapOnPanel("btnCustomGamePlay"));
    EXPECT_TRUE(store()->getCustomGamePlayBGMEnable());
    EXPECT_TRUE(button("btnGamePlayMusicSelect")->isEnabled());
    host.calls.clear();
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagGamePlay, false);
    // The table starts with the first track of the list. Its order has no "loop" at the end,
    // unlike that of the picked menu track.
    EXPECT_EQ(host.calls.back(), "play /m/one.mp3");

    show(SoundSelectionScene::createScene());
    ASSERT_TRUE(tapOnPanel("gamePlayAudioToggleButton/Knob"));
    advance(0.5f);
    EXPECT_FALSE(store()->getGameSceneBGMEnable());
    host.calls.clear();
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagMainMenu, false);
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagGamePlay, false);
    // The menu tag is set in between so that the table tag is a real change. The custom list is
    // still chosen, but with the table music off no "play" order appears.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"stop", "stop"}));
}

// The rows show the list they were given: a rebuild that runs after the
// game data's list changed never reads past it.
TEST_F(SoundScreenTest, ARebuildShowsTheListItWasGiven) {
    useCustomPlayList({"/m/one.mp3"});
    SoundSelectionScene* sound = open();
    // Three tracks are given while the stored list holds one, so rows built by looking into the
    // stored list would come out wrong.
    sound->updateScrollView({"/m/x.mp3", "/m/y.mp3", "/m/z.mp3"});
    EXPECT_EQ(rowTexts(sound), (std::vector<std::string>{"/m/x.mp3", "/m/y.mp3", "/m/z.mp3"}));
}

// The picker's answers update the screen while it exists, and none after.
TEST_F(SoundScreenTest, PickerAnswersReachOnlyTheOpenScreen) {
    store()->setCustomGamePlayBGMEnable(true);
    SoundSelectionScene* sound = open();
    // The open screen is registered with the game data, and that is how a picked track finds its
    // way to it.
    EXPECT_EQ(data()->getSoundScreen(), sound);
    // The second argument says where a pick goes: false adds it to the table's play list, true
    // makes it the menu track.
    data()->addSoundPath("/m/new.mp3", false);
    data()->addSoundTitlePath();
    // The rebuild comes about a second after addSoundTitlePath(): at 0.9 s there are no rows yet,
    // at 1.1 s there is one.
    advance(0.9f);
    EXPECT_TRUE(sound->getRows().empty());
    advance(0.2f);
    EXPECT_EQ(rowTexts(sound), std::vector<std::string>{"/m/new.mp3"});

    data()->addSoundPath("/m/later.mp3", false);
    data()->addSoundTitlePath();
    ASSERT_TRUE(tap("centerPanel/btnBack"));
    advance(1.0f / 60);
    ASSERT_NE(dynamic_cast<SettingsScene*>(running()), nullptr);
    // The pointer is cleared when the screen goes, so later picks have no dead screen to call.
    EXPECT_EQ(data()->getSoundScreen(), nullptr);
    advance(2.0f);  // the rebuild was due on the screen that went
    data()->addSoundPath("/m/menu.mp3", true);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("singleMusic"), "/m/menu.mp3");
    // The second track is in the list although no screen ever showed it: addSoundPath() stores a
    // pick at once and the delayed rebuild merely displays it.
    EXPECT_EQ(data()->getPlayList(), (std::vector<std::string>{"/m/new.mp3", "/m/later.mp3"}));
}

}  // namespace
