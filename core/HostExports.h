#pragma once

#include <jni.h>

// The native methods the host calls, under their standard JNI names. Each
// copies what it receives and hands the work (to the game data or the ad
// display) to the engine's main thread, so it returns at once and the work
// runs at the next frame, where the rest of the app uses it without locks.
//
// Declared by the activity class game.donkey.host.HostActivity (instance)
// and the native-method class game.donkey.host.HostNatives (static).
extern "C" {

JNIEXPORT void JNICALL Java_game_donkey_host_HostActivity_onInterstitialAdClosed(JNIEnv* env,
                                                                               jobject self);

JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_SendFirebaseToken(JNIEnv* env, jclass cls,
                                                                         jstring token);
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_LoadNotificationScene(JNIEnv* env,
                                                                             jclass cls);
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_sendRecordedAudioPath(JNIEnv* env,
                                                                             jclass cls,
                                                                             jstring path);
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_updateSongData(JNIEnv* env, jclass cls,
                                                                      jstring path,
                                                                      jboolean single);
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_getNextSong(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_updateSongTitle(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL
Java_game_donkey_host_HostNatives_decreaseBGMForBroadCastingAudio(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL
Java_game_donkey_host_HostNatives_increaseBGMForBroadCastingAudioCompleted(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_isInterstitialReady(JNIEnv* env,
                                                                           jclass cls);
JNIEXPORT void JNICALL Java_game_donkey_host_HostNatives_isBannerAdIsReady(JNIEnv* env, jclass cls);

}  // extern "C"

// For a native program that starts its own JVM with the host classes on the
// class path (the JVM looks native methods up only in loaded libraries):
// binds the host classes' native methods to the functions above. False,
// logged and with no Java exception pending, when a class is missing.
bool registerHostNatives(JNIEnv* env);
