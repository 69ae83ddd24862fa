/*
 * Drives the shared bridge against Java host classes in a real JVM and compares the text those
 * hosts log with what the arguments should produce. The fixture names the recording hosts and
 * empties the log before each test. Later tests swap in hosts that lack methods, do not exist or
 * throw, or take the JVM away, and expect the fallbacks: false, 3 or no call at all. The bridge is
 * one object for the whole program, so class names set by a test last until they are set again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/HXJniCommunicator.h"
#include "platform/jni/JniHelper.h"
#include "tests/platform/jni/JavaTestHost.h"

namespace {

HXJniCommunicator* bridge() { return HXJniCommunicator::sharedManager(); }

class HostBridge : public ::testing::Test {
protected:
    void SetUp() override {
        bridge()->setHostClasses(javatest::kRecordingActivity, javatest::kRecordingAudioPlayer);
        // The log lives on the Java side and outlasts a test, so entries left by an earlier one
        // are dropped here; the exact comparisons below would otherwise see them.
        javatest::takeCalls();
    }
    // Runs after a failed assertion too, so the hosts a test chose never carry over to the next
    // user of the shared bridge.
    void TearDown() override { bridge()->setHostClasses("", ""); }
};

// One row of the table: `name` only labels a failure and need not match the Java method, as the
// initialiseAudio row shows by expecting "initialise()".
struct VoidCall {
    const char* name;
    std::function<void()> call;
    const char* seen;  // what the host records
};

// Every void host method reaches its host method with its arguments, on
// the calling thread.
TEST_F(HostBridge, VoidMethodsReachTheHostWithTheirArguments) {
    const VoidCall calls[] = {
        {"loadAudioPicker", [] { bridge()->loadAudioPicker(true); }, "loadAudioPicker(true)"},
        {"stopAudioRecording", [] { bridge()->stopAudioRecording(false); }, "stopAudioRecording(false)"},
        {"playBroadcastAudio", [] { bridge()->playBroadcastAudio("/clips/7.aac"); },
         "playBroadcastAudio(/clips/7.aac)"},
        {"stopBroadCastPlayer", [] { bridge()->stopBroadCastPlayer(); }, "stopBroadCastPlayer()"},
        {"loadCacheAds", [] { bridge()->loadCacheAds("BannerAd"); }, "loadCacheAds(BannerAd)"},
        {"showAdAt", [] { bridge()->showAdAt("InteristialAd"); }, "showAdAt(InteristialAd)"},
        {"hideAdAt", [] { bridge()->hideAdAt("BannerAd"); }, "hideAdAt(BannerAd)"},
        {"initialiseAudio", [] { bridge()->initialiseAudio(); }, "initialise()"},
        {"stopAudioPlayer", [] { bridge()->stopAudioPlayer(); }, "stopAudioPlayer()"},
        {"playAudio", [] { bridge()->playAudio("song one.mp3", true); }, "playAudio(song one.mp3, true)"},
        {"setIsBGMNeedFullVolume", [] { bridge()->setIsBGMNeedFullVolume(false); },
         "setIsBGMNeedFullVolume(false)"},
        {"pauseTheAudio", [] { bridge()->pauseTheAudio(); }, "pauseTheAudio()"},
        {"resumeTheAudio", [] { bridge()->resumeTheAudio(); }, "resumeTheAudio()"},
    };
    for (const VoidCall& c : calls) {
        c.call();
        // Taking the log also empties it, so each row is compared with its own call alone. The
        // first row must read exactly "loadAudioPicker(true) on main"; a second call or another
        // thread would change the text.
        EXPECT_EQ(javatest::takeCalls(), std::string(c.seen) + " on main") << c.name;
    }
}

TEST_F(HostBridge, AnswersComeBackFromTheHost) {
    for (bool answer : {true, false}) {
        javatest::setStaticBool(javatest::kRecordingActivity, "network", answer);
        // The two flags get opposite values, so a bridge method that asked for the wrong one would
        // fail in both rounds.
        javatest::setStaticBool(javatest::kRecordingActivity, "pushLaunch", !answer);
        EXPECT_EQ(bridge()->isConnetToNetwork(), answer);
        EXPECT_EQ(bridge()->isPressedPushNotification(), !answer);
    }
    // 3 is also the fallback, so it proves little by itself; 0, 1 and -7 show that the host's
    // number comes through unchanged.
    for (int answer : {0, 1, 3, -7}) {
        javatest::setStaticInt(javatest::kRecordingActivity, "recordAnswer", answer);
        EXPECT_EQ(bridge()->startAudioRecording(), answer);
    }
    javatest::takeCalls();
}

// A host that lacks the methods (or has them with other signatures): false,
// 3 ("not permitted") and nothing; none of its look-alikes is called, and
// no Java exception is left behind.
TEST_F(HostBridge, MissingMethodsTakeTheirFallbacks) {
    // One bare class stands in for both the activity and the audio player, so lookups on either
    // side miss.
    bridge()->setHostClasses(javatest::kBareHost, javatest::kBareHost);
    EXPECT_FALSE(bridge()->isConnetToNetwork());
    EXPECT_FALSE(bridge()->isPressedPushNotification());
    EXPECT_EQ(bridge()->startAudioRecording(), 3);
    bridge()->loadAudioPicker(false);
    bridge()->playBroadcastAudio("x");
    bridge()->stopBroadCastPlayer();
    bridge()->playAudio("x", false);
    bridge()->setIsBGMNeedFullVolume(true);
    bridge()->resumeTheAudio();
    EXPECT_EQ(javatest::takeCalls(), "");
    EXPECT_FALSE(javatest::env()->ExceptionCheck());
}

TEST_F(HostBridge, MissingHostClassesTakeTheFallbacks) {
    bridge()->setHostClasses("no/such/Activity", "no/such/Player");
    EXPECT_FALSE(bridge()->isConnetToNetwork());
    EXPECT_EQ(bridge()->startAudioRecording(), 3);
    bridge()->showAdAt("BannerAd");
    bridge()->pauseTheAudio();
    EXPECT_FALSE(javatest::env()->ExceptionCheck());
}

TEST_F(HostBridge, AHostMethodThatThrowsGivesTheFallback) {
    // Only the activity throws. The player stays the recording one, so the last call can show that
    // a later call still gets through.
    bridge()->setHostClasses(javatest::kThrowingActivity, javatest::kRecordingAudioPlayer);
    EXPECT_FALSE(bridge()->isConnetToNetwork());
    EXPECT_EQ(bridge()->startAudioRecording(), 3);
    bridge()->showAdAt("BannerAd");
    EXPECT_FALSE(javatest::env()->ExceptionCheck());
    // The bridge still works afterwards.
    bridge()->playAudio("after.mp3", false);
    EXPECT_EQ(javatest::takeCalls(), "playAudio(after.mp3, false) on main");
}

TEST_F(HostBridge, WithoutAJavaVmEveryCallTakesItsFallback) {
    javatest::setStaticBool(javatest::kRecordingActivity, "network", true);  // would answer true
    // The JVM pointer is put back before anything is checked: takeCalls needs the JVM, and so do
    // the tests that follow. That is why the answers wait in locals.
    JavaVM* vm = engine::JniHelper::getJavaVM();
    engine::JniHelper::setJavaVM(nullptr);
    const bool network = bridge()->isConnetToNetwork();
    const int recording = bridge()->startAudioRecording();
    bridge()->playAudio("x.mp3", true);
    engine::JniHelper::setJavaVM(vm);
    EXPECT_FALSE(network);
    EXPECT_EQ(recording, 3);
    EXPECT_EQ(javatest::takeCalls(), "");
}

// Texts reach Java as the same characters, also those outside the basic
// plane that JNI's modified UTF-8 would split into surrogates.
TEST_F(HostBridge, TextsKeepEveryCharacter) {
    const std::string path = "/m\xC3\xBAsica/\xF0\x9F\x82\xA1 ace \xE2\x99\xA0.mp3";
    bridge()->playBroadcastAudio(path);
    EXPECT_EQ(javatest::takeCalls(), "playBroadcastAudio(" + path + ") on main");
    // The comparison above would miss two errors that cancel out on the way in and back, so here
    // Java itself reports what it holds. It stores U+1F0A1 as the pair D83C DCA1, and only a
    // correct pair reads as the single code point 1f0a1.
    EXPECT_EQ(javatest::javaCodePoints("\xF0\x9F\x82\xA1\xE2\x99\xA0"), "1f0a1 2660");
}

}  // namespace
