#include <gtest/gtest.h>

#include "core/HXJniCommunicator.h"
#include "core/HostBridge.h"
#include "platform/jni/JniHelper.h"

namespace {

// Plain programs (tools, these tests) run with no Java VM: every host call
// takes the answer of a host that lacks the method, and none crashes.
TEST(HostBridgeWithoutJvm, EveryCallTakesItsFallback) {
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    HXJniCommunicator* jni = HXJniCommunicator::sharedManager();
    EXPECT_FALSE(jni->isConnetToNetwork());
    EXPECT_FALSE(jni->isPressedPushNotification());
    EXPECT_EQ(jni->startAudioRecording(), 3);
    jni->loadAudioPicker(true);
    jni->stopAudioRecording(true);
    jni->playBroadcastAudio("clip.aac");
    jni->stopBroadCastPlayer();
    jni->loadCacheAds("BannerAd");
    jni->showAdAt("BannerAd");
    jni->hideAdAt("BannerAd");
    jni->initialiseAudio();
    jni->stopAudioPlayer();
    jni->playAudio("song.mp3", true);
    jni->setIsBGMNeedFullVolume(false);
    jni->pauseTheAudio();
    jni->resumeTheAudio();

    // The app core's bridge goes the same way when nothing is installed.
    EXPECT_FALSE(HostBridge::get()->isConnetToNetwork());
    EXPECT_EQ(HostBridge::get()->startAudioRecording(), 3);
}

}  // namespace
