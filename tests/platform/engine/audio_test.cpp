/*
 * Checks the audio engine by its records: the history of effects played, the state of each effect
 * and the record of the current music track. The fixture writes placeholder files into a temporary
 * folder, points the file lookup there, and only then starts a fresh engine. Tests play files by
 * bare name and read back the resolved path, state and counters.
 */
#include "platform/engine/SimpleAudioEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/FileUtils.h"
#include "tests/platform/engine/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using State = SimpleAudioEngine::PlayState;

class AudioTest : public ::testing::Test {
protected:
    // Both singletons are rebuilt for each test, so search paths, volumes, history and effect ids
    // do not carry over. The files hold only a few letters of text, so playing them here relies on
    // their being found, not on real sound data.
    void SetUp() override {
        std::filesystem::create_directories(root.file("Sound"));
        for (const char* name : {"ButtonClick.mp3", "Timer.mp3", "Vornel_Dashboard.mp3", "Vornel_GamePlay.mp3"})
            std::ofstream(root.file(std::string("Sound/") + name)) << "audio";
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setDefaultResourceRootPath(root.path());
        // The first folder is never created, so a lookup has to go on past it to the second. The
        // two entries also show that a trailing slash is optional.
        FileUtils::getInstance()->setSearchPaths({"CSB/", "Sound"});
        SimpleAudioEngine::end();
        audio = SimpleAudioEngine::getInstance();
    }
    void TearDown() override {
        SimpleAudioEngine::end();
        FileUtils::destroyInstance();
    }

    testsupport::TempDir root;
    SimpleAudioEngine* audio = nullptr;
};

TEST_F(AudioTest, EffectsAreResolvedThroughSearchPathsAndRecorded) {
    // An id of 0 means that nothing was played, so a real effect must get another number.
    unsigned id = audio->playEffect("ButtonClick.mp3");
    ASSERT_NE(id, 0u);
    ASSERT_EQ(audio->effectHistory().size(), 1u);
    const auto& e = audio->effectHistory().back();
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.file, "ButtonClick.mp3");
    EXPECT_EQ(e.fullPath, root.file("Sound/ButtonClick.mp3"));
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.pitch, 1.0f);
    EXPECT_EQ(e.pan, 0.0f);
    EXPECT_EQ(e.gain, 1.0f);
    EXPECT_EQ(audio->effectState(id), State::Stopped);  // a one-shot is over at once
    EXPECT_TRUE(audio->activeEffects().empty());

    // Pan is held within -1 to 1 and gain to at most 1, so -3 becomes -1 and 2 becomes 1, while a
    // pitch of 1.5 passes unchanged.
    unsigned second = audio->playEffect("Timer.mp3", false, 1.5f, -3.0f, 2.0f);
    EXPECT_GT(second, id);
    const auto& clamped = audio->effectHistory().back();
    EXPECT_EQ(clamped.pitch, 1.5f);
    EXPECT_EQ(clamped.pan, -1.0f);
    EXPECT_EQ(clamped.gain, 1.0f);
}

// A file that is not found gives id 0, leaves no history entry and is named in the log.
TEST_F(AudioTest, MissingEffectPlaysNothing) {
    enginetest::LogCapture capture;
    EXPECT_EQ(audio->playEffect("Nope.mp3"), 0u);
    EXPECT_TRUE(audio->effectHistory().empty());
    EXPECT_TRUE(capture.contains("Nope.mp3"));
}

// Looping keeps both effects active, as a one-shot would already be over. Calls by id touch one
// effect and the calls for all touch both, so after everything is paused, resuming the first
// leaves the second paused.
TEST_F(AudioTest, LoopingEffectsPauseResumeAndStop) {
    unsigned a = audio->playEffect("Timer.mp3", true);
    unsigned b = audio->playEffect("ButtonClick.mp3", true);
    EXPECT_EQ(audio->activeEffects().size(), 2u);
    audio->pauseEffect(a);
    EXPECT_EQ(audio->effectState(a), State::Paused);
    EXPECT_EQ(audio->effectState(b), State::Playing);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->effectState(b), State::Paused);
    audio->resumeEffect(a);
    EXPECT_EQ(audio->effectState(a), State::Playing);
    audio->resumeAllEffects();
    EXPECT_EQ(audio->effectState(b), State::Playing);
    audio->stopEffect(a);
    EXPECT_EQ(audio->effectState(a), State::Stopped);
    audio->resumeEffect(a);  // a stopped effect stays stopped
    EXPECT_EQ(audio->effectState(a), State::Stopped);
    // Unloading goes by file name and also stops what is playing from that file. The other effect
    // was stopped above, so nothing stays active.
    audio->unloadEffect("ButtonClick.mp3");
    EXPECT_TRUE(audio->activeEffects().empty());
    audio->playEffect("Timer.mp3", true);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->activeEffects().empty());
}

TEST_F(AudioTest, MusicFollowsPlayPauseResumeStop) {
    // This reference is read again after each call below, so it follows the engine's one music
    // record through every change, including the switch to another track.
    const auto& m = audio->backgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("Vornel_Dashboard.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(m.file, "Vornel_Dashboard.mp3");
    EXPECT_EQ(m.fullPath, root.file("Sound/Vornel_Dashboard.mp3"));
    EXPECT_TRUE(m.loop);
    EXPECT_EQ(m.starts, 1);

    audio->pauseBackgroundMusic();
    EXPECT_EQ(m.state, State::Paused);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(m.starts, 1);  // resuming is not restarting

    audio->stopBackgroundMusic();
    EXPECT_EQ(m.state, State::Stopped);
    EXPECT_TRUE(m.loaded);  // a plain stop keeps the data
    audio->resumeBackgroundMusic();  // a stopped track does not resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(m.loaded);

    audio->playBackgroundMusic("Vornel_GamePlay.mp3");
    EXPECT_EQ(m.file, "Vornel_GamePlay.mp3");
    EXPECT_FALSE(m.loop);
    EXPECT_EQ(m.starts, 2);
    // A rewind counts as a start, unlike a resume: two plays and one rewind make 3.
    audio->rewindBackgroundMusic();
    EXPECT_EQ(m.starts, 3);
}

// A failed play still ends the old track, but the record keeps that track's name. The file name
// alone therefore does not tell whether music is playing.
TEST_F(AudioTest, MissingTrackStopsTheCurrentOne) {
    audio->playBackgroundMusic("Vornel_Dashboard.mp3", true);
    // Opened after the first play, so the log checked below comes from the failing call.
    enginetest::LogCapture capture;
    audio->playBackgroundMusic("Missing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->backgroundMusic().file, "Vornel_Dashboard.mp3");
    EXPECT_TRUE(capture.contains("Missing.mp3"));
}

TEST_F(AudioTest, VolumesAreClampedAndEndResetsEverything) {
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    audio->setBackgroundMusicVolume(3.0f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);

    audio->playBackgroundMusic("Vornel_Dashboard.mp3", true);
    audio->playEffect("Timer.mp3", true);
    SimpleAudioEngine::end();
    // The engine must be fetched again after it has been ended. The effects volume, set to 0
    // above, is back at 1.
    audio = SimpleAudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->activeEffects().empty());
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
}

// Ids start at 1 in a fresh engine and rise by one per play. After 1005 plays the five oldest
// entries are gone, which leaves ids 6 to 1005 with the oldest in front.
TEST_F(AudioTest, HistoryKeepsTheNewestThousand) {
    for (int i = 0; i < 1005; ++i) audio->playEffect("ButtonClick.mp3");
    ASSERT_EQ(audio->effectHistory().size(), 1000u);
    EXPECT_EQ(audio->effectHistory().front().id, 6u);
    audio->clearHistory();
    EXPECT_TRUE(audio->effectHistory().empty());
}

}  // namespace
}  // namespace engine
