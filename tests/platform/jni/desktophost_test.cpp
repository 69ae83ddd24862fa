/*
 * Calls the desktop host's activity and audio player through the C++ bridge and checks them from
 * both sides: the host classes' own static state, and what their answers leave in the settings,
 * the game data and the ad manager. System properties named donkey.host.* steer the host, so a
 * test sets one before the call it should affect. State read straight from a host class is current
 * at once, but an answer sent back to the library is looked at only after nextFrame().
 */
#include <gtest/gtest.h>

#include <string>

#include "core/HXJniCommunicator.h"
#include "tests/platform/jni/BridgeFixture.h"
#include "tests/platform/jni/JavaTestHost.h"

// The desktop host classes, reached through the bridge under their own
// names, as the desktop program will use them.
namespace {

class DesktopHost : public BridgeFixture {
protected:
    // The base constructor defaults to the recording classes, so both names are passed to make
    // SetUp point the bridge at the desktop host.
    DesktopHost() : BridgeFixture(javatest::kHostActivity, javatest::kHostAudioPlayer) {}
    void TearDown() override {
        // System properties belong to the JVM, which outlives a test, so one left set would steer
        // the tests after it. All four are cleared, whether or not the test set them.
        for (const char* name : {"network", "pushLaunch", "tracks", "recorder"}) {
            javatest::clearSystemProperty(std::string("donkey.host.") + name);
        }
        BridgeFixture::TearDown();
    }
    static HXJniCommunicator* bridge() { return HXJniCommunicator::sharedManager(); }
};

TEST_F(DesktopHost, ReachabilityAndPushLaunchFollowTheirSettings) {
    EXPECT_TRUE(bridge()->isConnetToNetwork());
    EXPECT_FALSE(bridge()->isPressedPushNotification());
    // Set after the first pair of calls, so the second pair also shows that the host looks at the
    // properties anew.
    javatest::setSystemProperty("donkey.host.network", "off");
    javatest::setSystemProperty("donkey.host.pushLaunch", "true");
    EXPECT_FALSE(bridge()->isConnetToNetwork());
    EXPECT_TRUE(bridge()->isPressedPushNotification());
}

TEST_F(DesktopHost, RecordingIsRefusedUnlessARecorderIsConfigured) {
    // 3 is the answer without a recorder; with one configured, the test accepts any other value.
    EXPECT_EQ(bridge()->startAudioRecording(), 3);
    javatest::setSystemProperty("donkey.host.recorder", "/clips/mine.aac");
    EXPECT_NE(bridge()->startAudioRecording(), 3);
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostActivity, "isRecording"));
    bridge()->stopAudioRecording(true);
    EXPECT_FALSE(javatest::callStaticBool(javatest::kHostActivity, "isRecording"));
    // isRecording asks the host directly, but the clip's path comes back through the library,
    // which stores it at the next frame.
    javatest::nextFrame();
    EXPECT_EQ(gameData()->getRecordedAudioPath(), "/clips/mine.aac");
}

// A desktop has no ad network: loading a slot answers with its ready notice.
TEST_F(DesktopHost, AdSlotsAreReadyAtOnceAndShowAndHide) {
    bridge()->loadCacheAds("BannerAd");
    javatest::nextFrame();
    EXPECT_TRUE(ads()->isBannerAdReady());
    EXPECT_FALSE(ads()->isInterstitialAdReady());
    bridge()->loadCacheAds("InteristialAd");
    javatest::nextFrame();
    EXPECT_TRUE(ads()->isInterstitialAdReady());

    bridge()->showAdAt("BannerAd");
    bridge()->showAdAt("InteristialAd");
    EXPECT_EQ(javatest::callStaticString(javatest::kHostActivity, "visibleAds"), "BannerAd,InteristialAd");
    bridge()->hideAdAt("InteristialAd");  // closing it reaches the library and changes nothing
    javatest::nextFrame();
    EXPECT_EQ(javatest::callStaticString(javatest::kHostActivity, "visibleAds"), "BannerAd");
    EXPECT_TRUE(ads()->isInterstitialAdReady());
}

// The picker answers later on its own thread, as a phone's does.
TEST_F(DesktopHost, TheMusicPickerAnswersWithTheConfiguredTracks) {
    javatest::setSystemProperty("donkey.host.tracks", "/m/one.mp3:/m/two.mp3");
    bridge()->loadAudioPicker(false);
    // The join makes sure the picker's answer is queued before the frame runs; without it the
    // frame could come too early and leave the setting empty.
    javatest::joinJavaThread("music-picker");
    javatest::nextFrame();
    // The property separates tracks with colons, the stored selection with @.
    EXPECT_EQ(settings()->getStringForKey("selectedMusic"), "/m/one.mp3@/m/two.mp3");
    EXPECT_EQ(settings()->getStringForKey("singleMusic"), "");

    bridge()->loadAudioPicker(true);
    javatest::joinJavaThread("music-picker");
    javatest::nextFrame();
    // A single pick stores just the first of the two configured tracks.
    EXPECT_EQ(settings()->getStringForKey("singleMusic"), "/m/one.mp3");
}

TEST_F(DesktopHost, WithNoTracksThePickerAnswersNothing) {
    javatest::setSystemProperty("donkey.host.tracks", "");
    bridge()->loadAudioPicker(false);
    javatest::joinJavaThread("music-picker");
    javatest::nextFrame();
    EXPECT_EQ(settings()->getStringForKey("selectedMusic"), "");
}

TEST_F(DesktopHost, ThePlayerKeepsItsStateAndAsksForTheNextTrack) {
    bridge()->initialiseAudio();
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isInitialised"));
    // The library, not the player, picks the next track. From index 0, which is one.mp3, the end
    // of the track must lead to two.mp3.
    gameData()->setPlayList({"/m/one.mp3", "/m/two.mp3"});
    gameData()->setPlayListIndex(0);
    bridge()->playAudio("/m/one.mp3", false);
    EXPECT_EQ(javatest::callStaticString(javatest::kHostAudioPlayer, "currentTrack"), "/m/one.mp3");
    bridge()->pauseTheAudio();
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isPaused"));
    bridge()->resumeTheAudio();
    EXPECT_FALSE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isPaused"));
    bridge()->setIsBGMNeedFullVolume(false);
    EXPECT_FALSE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isFullVolume"));
    bridge()->setIsBGMNeedFullVolume(true);
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isFullVolume"));

    javatest::onJavaThread("trackEnded");  // the end of a track that does not loop
    javatest::nextFrame();
    EXPECT_EQ(javatest::callStaticString(javatest::kHostAudioPlayer, "currentTrack"), "/m/two.mp3");
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isPlaying"));

    bridge()->stopAudioPlayer();
    EXPECT_FALSE(javatest::callStaticBool(javatest::kHostAudioPlayer, "isPlaying"));
}

TEST_F(DesktopHost, VoiceClipsPlayAndStop) {
    // The path holds a character of four UTF-8 bytes, which JNI's modified UTF-8 writes as a
    // surrogate pair, so an equal path read back shows the conversion holds both ways.
    bridge()->playBroadcastAudio("/clips/\xF0\x9F\x97\xA3.aac");
    EXPECT_TRUE(javatest::callStaticBool(javatest::kHostActivity, "isBroadcasting"));
    EXPECT_EQ(javatest::callStaticString(javatest::kHostActivity, "broadcastPath"),
              "/clips/\xF0\x9F\x97\xA3.aac");
    bridge()->stopBroadCastPlayer();
    EXPECT_FALSE(javatest::callStaticBool(javatest::kHostActivity, "isBroadcasting"));
}

}  // namespace
