/*
 * Drives the sound manager and checks its effects in two places: the audio engine, which holds the
 * default tracks, the effects and the volume, and `host.calls`, a text record of requests such as
 * "playAudio /a 0" for the player's own music. Tests store their preferences first and then select
 * tag 1 (menu) or 2 (table), since the choice of track shows when the tag changes. Ducking,
 * recording and switching sound off and on are checked against the player in use.
 */
#include <gtest/gtest.h>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/UserDefault.h"
#include "tests/core/CoreFixture.h"

namespace {

using PlayState = engine::SimpleAudioEngine::PlayState;

// The accessors fetch the singletons at each call and keep no pointer, so after restart() the next
// s() gets the newly created manager.
class Sound : public CoreFixture {
protected:
    VNSoundManager* s() { return VNSoundManager::getInstance(); }
    UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
    engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
    const engine::SimpleAudioEngine::Music& music() { return audio()->backgroundMusic(); }
};

TEST_F(Sound, EffectsPlayOnlyForKnownTypes) {
    // 0 and 13 lie just outside the valid range 1 to 12.
    s()->playSoundSFX(0);
    s()->playSoundSFX(13);
    EXPECT_TRUE(audio()->effectHistory().empty());
    const char* files[] = {"ButtonClick.mp3", "Alert.mp3", "Place-Card.mp3", "CARD CUT.mp3",
                           "WINNING SOUND 2.mp3", "CARD FOLDING.mp3", "Timer.mp3", "LOSING SOUND 2.mp3",
                           "Waiting.mp3", "Card_Dealing_Fx.mp3", "Card-Shuffling.mp3", "CARD BORROW.mp3"};
    for (int t = 1; t <= 12; ++t) s()->playSoundSFX(t);
    ASSERT_EQ(audio()->effectHistory().size(), 12u);
    for (int t = 1; t <= 12; ++t) {
        // Types count from 1 and the history from 0, so type 12 is entry 11; the size assertion
        // above keeps the index in range.
        const auto& e = audio()->effectHistory()[static_cast<std::size_t>(t - 1)];
        EXPECT_EQ(e.file, files[t - 1]);
        EXPECT_FALSE(e.loop);
    }
}

TEST_F(Sound, NothingPlaysWithAudioSwitchedOff) {
    // Stored before restart(), because the pause expected below belongs to the manager's creation.
    engine::UserDefault::getInstance()->setBoolForKey("isAudioEnabled", false);
    restart();
    host.calls.clear();
    s();
    EXPECT_EQ(host.calls, std::vector<std::string>{"pauseTheAudio"});  // on creation
    s()->playSoundSFX(1);
    EXPECT_TRUE(audio()->effectHistory().empty());
    s()->setBGMVolumeByPercentage(10);
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_NE(music().state, PlayState::Playing);
}

TEST_F(Sound, MenuAndTableDefaultTracks) {
    s()->setCurrentBGMtag(1, false);
    EXPECT_EQ(music().file, "Vornel_Dashboard.mp3");
    EXPECT_TRUE(music().loop);
    s()->setCurrentBGMtag(1, false);  // re-selecting does not restart
    EXPECT_EQ(music().starts, 1);
    s()->setCurrentBGMtag(2, false);
    EXPECT_EQ(music().file, "Vornel_GamePlay.mp3");
    EXPECT_EQ(music().state, PlayState::Playing);
    // With the menu music disabled, the change from tag 2 must silence the table track and still
    // record tag 1 as current.
    settings()->setMainMenuBGMEnable(false);
    s()->setCurrentBGMtag(1, false);
    EXPECT_NE(music().state, PlayState::Playing);
    EXPECT_EQ(s()->getCurrentBGMtag(), 1);
}

TEST_F(Sound, OwnMenuTrackOnTheHostAndFallbackWhenNoneWasPicked) {
    settings()->setCustomMainMenuBGMEnable(true);
    s()->setCurrentBGMtag(1, false);  // no "singleMusic" yet: the default track
    EXPECT_EQ(music().state, PlayState::Playing);
    EXPECT_TRUE(host.callsStartingWith("playAudio").empty());
    // The detour through tag 2 makes the next selection of tag 1 a real change; selecting the
    // current tag again starts nothing, so the new path would go unnoticed.
    s()->setCurrentBGMtag(2, false);
    engine::UserDefault::getInstance()->setStringForKey("singleMusic", "/sd/mine.mp3");
    s()->setCurrentBGMtag(1, false);
    EXPECT_EQ(host.callsStartingWith("playAudio"), std::vector<std::string>{"playAudio /sd/mine.mp3 1"});
    EXPECT_NE(music().state, PlayState::Playing);
    host.calls.clear();
    // With true as the second argument, the unchanged tag gives one resume request and no second
    // playAudio.
    s()->setCurrentBGMtag(1, true);
    EXPECT_EQ(host.calls, std::vector<std::string>{"resumeTheAudio"});
}

TEST_F(Sound, OwnTableMusicStartsTheListFromItsFirstTrack) {
    settings()->setCustomGamePlayBGMEnable(true);
    s()->setCurrentBGMtag(2, false);  // empty list: silence
    EXPECT_TRUE(host.callsStartingWith("playAudio").empty());
    EXPECT_NE(music().state, PlayState::Playing);
    s()->setCurrentBGMtag(1, false);
    VNDataManager::getInstance()->setPlayList({"/a", "/b", "/c"});
    // Moves the position off the start, so "/a" below shows that selecting the table rewinds the
    // list.
    VNDataManager::getInstance()->setPlayListIndex(2);
    s()->setCurrentBGMtag(2, false);
    EXPECT_EQ(host.callsStartingWith("playAudio"), std::vector<std::string>{"playAudio /a 0"});
    // More than a getter: it moves the list on and makes the host play the next path.
    VNDataManager::getInstance()->getNextSongPath();
    EXPECT_EQ(host.calls.back(), "playAudio /b 0");
}

TEST_F(Sound, DucksPauseUntilEveryOneIsReleased) {
    s()->setCurrentBGMtag(1, false);
    // Two ducks need two releases. The host hears only of the edges: "0" at the first duck and "1"
    // at the last release, two calls in all.
    s()->updateBgmVolumeCounter(false);
    s()->updateBgmVolumeCounter(false);
    EXPECT_EQ(music().state, PlayState::Paused);
    EXPECT_EQ(host.callsStartingWith("setIsBGMNeedFullVolume"), std::vector<std::string>{"setIsBGMNeedFullVolume 0"});
    s()->updateBgmVolumeCounter(true);
    EXPECT_EQ(music().state, PlayState::Paused);
    EXPECT_FALSE(s()->isFullVolume());
    s()->updateBgmVolumeCounter(true);
    EXPECT_EQ(music().state, PlayState::Playing);
    EXPECT_TRUE(s()->isFullVolume());
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
    s()->updateBgmVolumeCounter(true);  // surplus release: nothing changes
    EXPECT_EQ(s()->getDuckCounter(), 0);
    EXPECT_EQ(host.callsStartingWith("setIsBGMNeedFullVolume").size(), 2u);
    // The counter stayed at 0 after the surplus release, so a single duck pauses again; a count of
    // -1 would have swallowed it.
    s()->updateBgmVolumeCounter(false);
    EXPECT_EQ(music().state, PlayState::Paused);
}

TEST_F(Sound, RecordingReleasesTheDuckTakenForIt) {
    host.recordingAnswer = 1;
    s()->setCurrentBGMtag(2, false);
    // The duck is taken by the caller, and stopAudioRecord() gives it back: no
    // updateBgmVolumeCounter(true) follows here.
    s()->updateBgmVolumeCounter(false);
    EXPECT_EQ(s()->startAudioRecord(), 1);
    s()->stopAudioRecord(true);
    EXPECT_TRUE(s()->isFullVolume());
    EXPECT_EQ(music().state, PlayState::Playing);
    EXPECT_EQ(host.callsStartingWith("stopAudioRecording"), std::vector<std::string>{"stopAudioRecording 1"});
    s()->playRecordedAudio("/clip.aac");
    EXPECT_EQ(s()->getLastRecordedAudio(), "/clip.aac");
    s()->stopBroadCastPlayer();
    EXPECT_EQ(host.calls.back(), "stopBroadCastPlayer");
}

TEST_F(Sound, DisableAndEnableResumeOnlyThePlayerInUse) {
    s()->setCurrentBGMtag(1, false);
    s()->disableSound();
    EXPECT_EQ(music().state, PlayState::Paused);
    s()->enableSound();
    EXPECT_EQ(music().state, PlayState::Playing);
    EXPECT_TRUE(host.callsStartingWith("resumeTheAudio").empty());

    engine::UserDefault::getInstance()->setStringForKey("singleMusic", "/sd/mine.mp3");
    settings()->setCustomMainMenuBGMEnable(true);
    s()->setCurrentBGMtag(2, false);
    s()->setCurrentBGMtag(1, false);
    s()->disableSound();
    // Drops the requests made while selecting and disabling, so what is checked below comes from
    // enableSound() alone.
    host.calls.clear();
    s()->enableSound();
    EXPECT_FALSE(host.callsStartingWith("resumeTheAudio").empty());
    EXPECT_NE(music().state, PlayState::Playing);  // the default track stays off
    EXPECT_EQ(host.callsStartingWith("setIsBGMNeedFullVolume"), std::vector<std::string>{"setIsBGMNeedFullVolume 1"});
}

}  // namespace
