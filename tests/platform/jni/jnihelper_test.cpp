/*
 * Tests the JNI layer under the bridge: method lookup, attaching and detaching of native threads,
 * release of local references, and empty or null strings. Two tests work on a std::thread, because
 * such a thread has no Java caller whose return would free its references or end its attachment.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/HXJniCommunicator.h"
#include "platform/jni/JniHelper.h"
#include "platform/jni/LocalRef.h"
#include "tests/platform/jni/JavaTestHost.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::LocalRef;

namespace {

TEST(JniHelper, LookupReportsWhatIsMissingWithoutAPendingException) {
    struct Lookup {
        const char* className;
        const char* method;
        const char* signature;
        bool isStatic;
        bool found;
    };
    // The failing rows mostly change one thing in a row that works: startRecording is found as an
    // instance method with "()I", but not with "()Z" and not as a static one.
    const Lookup lookups[] = {
        {javatest::kRecordingActivity, "startRecording", "()I", false, true},
        {javatest::kRecordingAudioPlayer, "playAudio", "(Ljava/lang/String;Z)V", true, true},
        {"no/such/Class", "startRecording", "()I", false, false},
        {javatest::kRecordingActivity, "noSuchMethod", "()V", false, false},
        {javatest::kRecordingActivity, "startRecording", "()Z", false, false},  // other signature
        {javatest::kRecordingActivity, "startRecording", "()I", true, false},   // not static
        {javatest::kRecordingAudioPlayer, "playAudio", "(Ljava/lang/String;Z)V", false, false},
    };
    for (const Lookup& l : lookups) {
        // A fresh info for each row, so a methodID from an earlier hit cannot pass for a result of
        // this lookup.
        JniMethodInfo info;
        const bool found =
            l.isStatic ? JniHelper::getStaticMethodInfo(info, l.className, l.method, l.signature)
                       : JniHelper::getMethodInfo(info, l.className, l.method, l.signature);
        EXPECT_EQ(found, l.found) << l.className << "." << l.method << l.signature;
        EXPECT_EQ(info.methodID != nullptr, l.found);
        EXPECT_FALSE(javatest::env()->ExceptionCheck());
    }
}

// A native thread is attached on its first call and detached when it ends,
// so the JVM does not keep a thread object per finished worker.
TEST(JniHelper, AttachesAWorkerThreadAndDetachesItAtItsEnd) {
    // Written by the worker and read only after join, which makes the access ordered without a
    // lock.
    jobject javaThread = nullptr;
    std::thread worker([&] {
        JNIEnv* env = JniHelper::getEnv();
        // A failed ASSERT leaves only the lambda, not the test. `javaThread` then stays null, and
        // the check after join stops the test.
        ASSERT_NE(env, nullptr);
        EXPECT_EQ(JniHelper::getEnv(), env);  // attached once
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, javatest::kCalls, "currentThread",
                                                   "()Ljava/lang/Thread;"));
        LocalRef<jobject> self(env, env->CallStaticObjectMethod(info.classID.get(), info.methodID));
        // A local reference is valid only on its own thread and ends with the attachment, so the
        // Thread object is carried to the main thread as a global one.
        javaThread = env->NewGlobalRef(self.get());
    });
    worker.join();
    ASSERT_NE(javaThread, nullptr);
    JNIEnv* env = javatest::env();
    LocalRef<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
    const jmethodID isAlive = env->GetMethodID(threadClass.get(), "isAlive", "()Z");
    // Java counts an attached native thread as alive until it detaches, so false here shows that
    // the detach took place.
    EXPECT_FALSE(env->CallBooleanMethod(javaThread, isAlive));
    env->DeleteGlobalRef(javaThread);
}

// Thousands of bridge calls on a thread that never returns to Java: every
// class, object and string reference made for a call is deleted after it,
// which -Xcheck:jni would report otherwise.
TEST(JniHelper, CallsLeaveNoLocalReferencesBehind) {
    HXJniCommunicator* bridge = HXJniCommunicator::sharedManager();
    bridge->setHostClasses(javatest::kRecordingActivity, javatest::kRecordingAudioPlayer);
    // Cleared after the host classes are set, so the search below sees only what the JVM printed
    // from here on.
    javatest::clearJvmOutput();
    std::thread worker([bridge] {
        // The four calls differ in shape: a bool result, a text with a flag, no arguments, and a
        // text alone. 300 rounds make 1200 calls, enough for references left behind to pile up.
        for (int i = 0; i < 300; ++i) {
            bridge->isConnetToNetwork();
            bridge->playAudio("track.mp3", false);
            bridge->stopBroadCastPlayer();
            bridge->showAdAt("BannerAd");
        }
    });
    worker.join();
    bridge->setHostClasses("", "");
    javatest::takeCalls();
    EXPECT_EQ(javatest::jvmOutput().find("local refs"), std::string::npos) << javatest::jvmOutput();
}

TEST(JniHelper, StringsOfNothingAreEmpty) {
    EXPECT_EQ(JniHelper::getString(javatest::env(), nullptr), "");
    // With no env there is nothing to call, so the null string has to be noticed before env is
    // used.
    EXPECT_EQ(JniHelper::getString(nullptr, nullptr), "");
    LocalRef<jstring> empty(javatest::env(), JniHelper::newString(javatest::env(), ""));
    // An empty text must still give a real Java string, not null.
    ASSERT_TRUE(empty);
    EXPECT_EQ(JniHelper::getString(javatest::env(), empty.get()), "");
}

}  // namespace
