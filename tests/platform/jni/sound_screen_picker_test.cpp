// The sound selection screen with the desktop host's music picker and audio
// player: the picker answers on its own thread, the library stores and shows
// the answer on its main thread, and the host's player plays the track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/ResolutionManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/NodeFinder.h"
#include "screens/settings/SoundSelectionScene.h"
#include "tests/platform/jni/BridgeFixture.h"
#include "tests/platform/jni/JavaTestHost.h"

namespace {

class SoundScreenPicker : public BridgeFixture {
protected:
    SoundScreenPicker() : BridgeFixture(javatest::kHostActivity, javatest::kHostAudioPlayer) {}
    void SetUp() override {
        BridgeFixture::SetUp();
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(1024.0f, 768.0f);
        director->setOpenGLView(view);
        ResolutionManager::destroyInstance();
        ResolutionManager::getInstance();
        UserDefaultManager::getInstance()->setCustomMainMenuBGMEnable(true);
        UserDefaultManager::getInstance()->setCustomGamePlayBGMEnable(true);
        screen_ = SoundSelectionScene::createScene();
        ASSERT_NE(screen_, nullptr);
        director->runWithScene(screen_);
        javatest::nextFrame();
    }
    void TearDown() override {
        javatest::clearSystemProperty("donkey.host.tracks");
        engine::Director::getInstance()->reset();
        ResolutionManager::destroyInstance();
        BridgeFixture::TearDown();
    }
    void tap(const char* name) {
        engine::Node* node = engine::ui::NodeFinder::find(screen_->getPanel(), name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Size size = node->getContentSize();
        engine::Director::getInstance()->getEventDispatcher()->injectTap(
            1, node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const auto* row : screen_->getRows())
            out.push_back(dynamic_cast<const engine::Label*>(row->getChildren().front())->getString());
        return out;
    }
    static std::string playing() { return javatest::callStaticString(javatest::kHostAudioPlayer, "currentTrack"); }

    SoundSelectionScene* screen_ = nullptr;
};

// Tracks to add: stored (a path's "@" kept whole) once the answer reaches
// the main thread, the rows rebuilt a second after the title notice.
TEST_F(SoundScreenPicker, AddedTracksAreStoredOnTheMainThreadAndListed) {
    javatest::setSystemProperty("donkey.host.tracks", "/m/one.mp3:/m/live@home.mp3:/m/one.mp3");
    tap("btnGamePlayMusicSelect");
    javatest::joinJavaThread("music-picker");
    // The picker has answered on its own thread: nothing is stored there.
    EXPECT_EQ(settings()->getStringForKey("selectedMusic"), "");
    javatest::nextFrame();
    EXPECT_EQ(settings()->getStringForKey("selectedMusic"), "/m/one.mp3@/m/live%40home.mp3");
    EXPECT_EQ(gameData()->getPlayList(), (std::vector<std::string>{"/m/one.mp3", "/m/live@home.mp3"}));
    EXPECT_TRUE(rows().empty());
    engine::Director::getInstance()->advance(1.1f);
    EXPECT_EQ(rows(), (std::vector<std::string>{"/m/one.mp3", "/m/live@home.mp3"}));

    // The table's music then plays the list on the host's player.
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagGamePlay, false);
    EXPECT_EQ(playing(), "/m/one.mp3");
    EXPECT_FALSE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isLooping"));
}

// One menu track: stored, shown by its last characters (never a cut one)
// and played at once, looping; the menu's music plays it from then on.
TEST_F(SoundScreenPicker, TheMenuTrackIsShownAndPlayedLooping) {
    const std::string track = std::string("/storage/Music/\xC3\x9C") + "ber-den-Wolken.mp3";  // "Über"
    javatest::setSystemProperty("donkey.host.tracks", track);
    tap("btnBackGroundMusicSelect");
    javatest::joinJavaThread("music-picker");
    javatest::nextFrame();
    EXPECT_EQ(settings()->getStringForKey("singleMusic"), track);
    EXPECT_EQ(screen_->getTrackLabel()->getString(), "ber-den-Wolken.mp3");
    EXPECT_EQ(playing(), track);
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isLooping"));

    javatest::callStaticVoid("stopAudioPlayer", "()V", javatest::kHostAudioPlayer);
    VNSoundManager* sound = VNSoundManager::getInstance();
    sound->setCurrentBGMtag(BGMtagNone, false);
    sound->setCurrentBGMtag(BGMtagMainMenu, false);
    EXPECT_EQ(playing(), track);
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isPlaying"));
}

}  // namespace
