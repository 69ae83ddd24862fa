#include "core/HostExports.h"

#include <functional>
#include <string>
#include <utility>

#include "core/CoreTypes.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/jni/JniHelper.h"

namespace {

// The host calls on its own threads; the game data and the ad display
// belong to the main thread, so the work waits for the next frame there.
void onMainThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

VNDataManager* gameData() { return VNDataManager::getInstance(); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_game_donkey_host_HostActivity_onInterstitialAdClosed(JNIEnv*, jobject) {
    // Closing an interstitial changes nothing: readiness is never reset.
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_SendFirebaseToken(JNIEnv* env, jclass,
                                                                         jstring token) {
    onMainThread([text = engine::JniHelper::getString(env, token)] { gameData()->setDeviceToken(text); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_LoadNotificationScene(JNIEnv*, jclass) {
    onMainThread([] {
        gameData()->setCurrentSceneType(SceneTypeChatInbox);
        gameData()->loadScene(SceneTypeChatInbox);
    });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_sendRecordedAudioPath(JNIEnv* env, jclass,
                                                                             jstring path) {
    onMainThread([text = engine::JniHelper::getString(env, path)] { gameData()->setRecordedAudioPath(text); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_updateSongData(JNIEnv* env, jclass,
                                                                      jstring path,
                                                                      jboolean single) {
    const bool isSingle = single != JNI_FALSE;
    onMainThread([text = engine::JniHelper::getString(env, path), isSingle] {
        gameData()->addSoundPath(text, isSingle, false);
    });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_getNextSong(JNIEnv*, jclass) {
    onMainThread([] { gameData()->getNextSongPath(); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_updateSongTitle(JNIEnv*, jclass) {
    onMainThread([] { gameData()->addSoundTitlePath(); });
}

JNIEXPORT void JNICALL
Java_game_donkey_host_HostNatives_decreaseBGMForBroadCastingAudio(JNIEnv*, jclass) {
    onMainThread([] { gameData()->setIsNeedDecreseVolume(true); });
}

JNIEXPORT void JNICALL
Java_game_donkey_host_HostNatives_increaseBGMForBroadCastingAudioCompleted(JNIEnv*, jclass) {
    onMainThread([] { gameData()->setIsNeedDecreseVolume(false); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_isInterstitialReady(JNIEnv*, jclass) {
    onMainThread([] { VNAdManager::getInstance()->setInterstitialAdReady(); });
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_isBannerAdIsReady(JNIEnv*, jclass) {
    onMainThread([] { VNAdManager::getInstance()->setBannerAdReady(); });
}

}  // extern "C"
