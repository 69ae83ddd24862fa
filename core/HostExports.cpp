/*
 * Receives the host's Java calls and, except for the closed interstitial, turns them into queued
 * work for VNDataManager or VNAdManager. Strings and flags become C++ values on the calling
 * thread, because a JNIEnv and its local references are valid only there and during the call. The
 * managers are fetched inside the queued work, so they are touched on the main thread.
 * registerHostNatives binds the same functions by hand, through tables that must agree with the
 * Java declarations.
 */
#include "core/HostExports.h"

#include <functional>
#include <string>
#include <utility>

#include "core/CoreTypes.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/Log.h"
#include "platform/host/HostCalls.h"
#include "platform/jni/JniHelper.h"
#include "platform/jni/LocalRef.h"

namespace {

// The host calls on its own threads; the game data and the ad display
// belong to the main thread, so the work waits for the next frame there.
void onMainThread(std::function<void()> work) { engine::queueHostCall(std::move(work)); }

// A request that replaces the screen: while one is still queued, another
// takes its place rather than opening the screen again.
void onMainThreadOnce(const char* request, std::function<void()> work) {
    engine::queueHostCall(std::move(work), request);
}

// Called only from within queued work, never directly on the host's thread.
VNDataManager* gameData() { return VNDataManager::getInstance(); }

}  // namespace

extern "C" {

// The empty function is still needed: Java throws UnsatisfiedLinkError when a native method it
// calls has no implementation.
JNIEXPORT void JNICALL Java_game_donkey_host_HostActivity_onInterstitialAdClosed(JNIEnv*, jobject) {
    // Closing an interstitial changes nothing: readiness is never reset.
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_SendFirebaseToken(JNIEnv* env, jclass,
                                                                         jstring token) {
    // The capture's initialiser runs now, while token is still valid; the queued work owns the
    // copied text and never touches the Java string.
    onMainThread([text = engine::JniHelper::getString(env, token)] { gameData()->setDeviceToken(text); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_LoadNotificationScene(JNIEnv*, jclass) {
    // Two calls before the next frame open the scene once, as both carry the same request name.
    onMainThreadOnce("LoadNotificationScene", [] { gameData()->loadNotificationScene(true); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_sendRecordedAudioPath(JNIEnv* env, jclass,
                                                                             jstring path) {
    onMainThread([text = engine::JniHelper::getString(env, path)] { gameData()->setRecordedAudioPath(text); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_updateSongData(JNIEnv* env, jclass,
                                                                      jstring path,
                                                                      jboolean single) {
    // Reduced to a plain bool before capture, with any non-zero value counting as true.
    const bool isSingle = single != JNI_FALSE;
    onMainThread([text = engine::JniHelper::getString(env, path), isSingle] {
        // The last argument is fixed here; the host has no way to set it.
        gameData()->addSoundPath(text, isSingle, false);
    });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_getNextSong(JNIEnv*, jclass) {
    // Nothing goes back to Java from here: the method is void, and the work may not have run when
    // it returns.
    onMainThread([] { gameData()->getNextSongPath(); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_updateSongTitle(JNIEnv*, jclass) {
    onMainThread([] { gameData()->addSoundTitlePath(); });
}

JNIEXPORT void JNICALL
Java_game_donkey_host_HostNatives_decreaseBGMForBroadCastingAudio(JNIEnv*, jclass) {
    // This and the function below pass fixed values instead of toggling, so a repeated report asks
    // for the same state again.
    onMainThread([] { gameData()->setIsNeedDecreseVolume(true); });
}

JNIEXPORT void JNICALL
Java_game_donkey_host_HostNatives_increaseBGMForBroadCastingAudioCompleted(JNIEnv*, jclass) {
    onMainThread([] { gameData()->setIsNeedDecreseVolume(false); });
}

// Named like a question, but it is a report from the host: it returns nothing and marks the
// interstitial as ready.
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_isInterstitialReady(JNIEnv*, jclass) {
    onMainThread([] { VNAdManager::getInstance()->setInterstitialAdReady(); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_isBannerAdIsReady(JNIEnv*, jclass) {
    onMainThread([] { VNAdManager::getInstance()->setBannerAdReady(); });
}

}  // extern "C"

namespace {

bool registerOn(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count) {
    // On a thread with no Java method running, FindClass searches through the system class loader,
    // which is why the host classes must be on the class path.
    engine::LocalRef<jclass> cls(env, env->FindClass(className));
    // The null test comes first, so RegisterNatives never receives a missing class.
    // RegisterNatives itself fails when the class declares no native method with a listed name and
    // signature.
    if (!cls || env->RegisterNatives(cls.get(), methods, count) != JNI_OK) {
        // Cleared before returning because the caller goes on to make JNI calls for the next
        // class.
        env->ExceptionClear();
        engine::log("JNI: cannot bind the native methods of %s", className);
        return false;
    }
    return true;
}

// The table stores untyped pointers, so the cast drops the function's type. Nothing then compares
// its parameters with the signature string beside it; the two must be kept in step by hand.
template <typename F>
void* entry(F* function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

bool registerHostNatives(JNIEnv* env) {
    if (env == nullptr) return false;
    // The casts are there because the JDK's jni.h declares these fields as char*, which a string
    // literal does not convert to.
    const JNINativeMethod activity[] = {
        {const_cast<char*>("onInterstitialAdClosed"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostActivity_onInterstitialAdClosed)},
    };
    // In each row the signature must match the function's parameters after the environment and
    // class: updateSongData takes a jstring and a jboolean, hence (Ljava/lang/String;Z)V.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("SendFirebaseToken"), const_cast<char*>("(Ljava/lang/String;)V"),
         entry(&Java_game_donkey_host_HostNatives_SendFirebaseToken)},
        {const_cast<char*>("LoadNotificationScene"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostNatives_LoadNotificationScene)},
        {const_cast<char*>("sendRecordedAudioPath"), const_cast<char*>("(Ljava/lang/String;)V"),
         entry(&Java_game_donkey_host_HostNatives_sendRecordedAudioPath)},
        {const_cast<char*>("updateSongData"), const_cast<char*>("(Ljava/lang/String;Z)V"),
         entry(&Java_game_donkey_host_HostNatives_updateSongData)},
        {const_cast<char*>("getNextSong"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostNatives_getNextSong)},
        {const_cast<char*>("updateSongTitle"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostNatives_updateSongTitle)},
        {const_cast<char*>("decreaseBGMForBroadCastingAudio"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostNatives_decreaseBGMForBroadCastingAudio)},
        {const_cast<char*>("increaseBGMForBroadCastingAudioCompleted"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostNatives_increaseBGMForBroadCastingAudioCompleted)},
        {const_cast<char*>("isInterstitialReady"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostNatives_isInterstitialReady)},
        {const_cast<char*>("isBannerAdIsReady"), const_cast<char*>("()V"),
         entry(&Java_game_donkey_host_HostNatives_isBannerAdIsReady)},
    };
    // The count is written out as 1 and must grow with the activity table; the count for the other
    // table is computed from its size.
    const bool activityBound = registerOn(env, "game/donkey/host/HostActivity", activity, 1);
    const bool nativesBound = registerOn(env, "game/donkey/host/HostNatives", natives,
                                         static_cast<jint>(sizeof(natives) / sizeof(natives[0])));
    // Both bindings were tried before the results are joined, so with HostActivity missing the
    // HostNatives methods can still be bound although the answer is false.
    return activityBound && nativesBound;
}
