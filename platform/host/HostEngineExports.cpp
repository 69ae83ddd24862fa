// The native methods of the engine's host class game.donkey.host.HostEngine
// (all static), under their standard JNI names: each converts what it gets
// and hands it to engine::HostEngine, which does the rest on the main thread.
#include <jni.h>

#include <string>
#include <vector>

#include "platform/engine/KeyCode.h"
#include "platform/engine/Log.h"
#include "platform/host/HostEngine.h"
#include "platform/jni/JniHelper.h"

namespace {

using engine::HostEngine;
using engine::JniHelper;
using engine::KeyCode;

// The phone's key codes the game reacts to.
KeyCode engineKey(jint hostKey) {
    // Numbers not listed give None, which key() refuses before anything is queued: 67 gives
    // KeyCode::Backspace, 68 gives None.
    switch (hostKey) {
        case 4: return KeyCode::Back;
        case 82: return KeyCode::Menu;
        case 67: return KeyCode::Backspace;
        case 61: return KeyCode::Tab;
        case 66: return KeyCode::Enter;
        case 62: return KeyCode::Space;
        case 19: return KeyCode::UpArrow;
        case 20: return KeyCode::DownArrow;
        case 21: return KeyCode::LeftArrow;
        case 22: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// A Java array's items; false (logged) for a missing array.
template <typename Array, typename Item, typename Read>
bool readArray(JNIEnv* env, Array array, std::vector<Item>& out, Read read) {
    // A null array must stop here, since GetArrayLength may not be called on it; the caller writes
    // the log line.
    if (array == nullptr) return false;
    out.resize(static_cast<std::size_t>(env->GetArrayLength(array)));
    // The read argument is a pointer to the JNIEnv member that fits the item type. The region
    // calls copy into the vector, so there are no array elements to release. An empty array skips
    // the copy and still counts as read; HostEngine::touches refuses it later.
    if (!out.empty()) (env->*read)(array, 0, static_cast<jsize>(out.size()), out.data());
    // An exception left pending would upset the next JNI call, so it is cleared here and the read
    // counts as failed.
    return !JniHelper::clearException(env, "reading the touches");
}

// Copies the arrays out on the calling thread, because the env and the array references belong to
// the native call, while the touches are handled at a later frame. Lengths are not compared here:
// three ids with two x pass through and are refused by HostEngine::touches.
void touches(JNIEnv* env, HostEngine::Touch phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<jint> fingers;
    std::vector<jfloat> x;
    std::vector<jfloat> y;
    if (!readArray(env, ids, fingers, &JNIEnv::GetIntArrayRegion) || !readArray(env, xs, x, &JNIEnv::GetFloatArrayRegion) ||
        !readArray(env, ys, y, &JNIEnv::GetFloatArrayRegion)) {
        engine::log("HostEngine: touches refused: an array is missing");
        return;
    }
    HostEngine::touches(phase, std::vector<int>(fingers.begin(), fingers.end()), x, y);
}

void key(jint hostKey, bool pressed) {
    const KeyCode code = engineKey(hostKey);
    // The host's number is logged here because it is lost in the translation, which leaves only
    // KeyCode::None.
    if (code == KeyCode::None) {
        engine::log("HostEngine: key %d refused: not a key the game takes", static_cast<int>(hostKey));
        return;
    }
    HostEngine::key(code, pressed);
}

}  // namespace

extern "C" {

// A null folder string becomes an empty one in getString, which start takes as not given.
// JNI_FALSE covers a refusal, a failed launch and an end asked for during the launch.
JNIEXPORT jboolean JNICALL Java_game_donkey_host_HostEngine_start(JNIEnv* env, jclass, jint width, jint height,
                                                                 jstring writableFolder, jstring assetFolder) {
    return HostEngine::start(width, height, JniHelper::getString(env, writableFolder),
                             JniHelper::getString(env, assetFolder))
               ? JNI_TRUE
               : JNI_FALSE;
}

// JNI_FALSE is returned for a refused step as well as for the step after which the engine ended.
JNIEXPORT jboolean JNICALL Java_game_donkey_host_HostEngine_step(JNIEnv*, jclass, jdouble seconds) {
    return HostEngine::step(seconds) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_pause(JNIEnv*, jclass) { HostEngine::pause(); }

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_resume(JNIEnv*, jclass) { HostEngine::resume(); }

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_touchesBegan(JNIEnv* env, jclass, jintArray ids,
                                                                    jfloatArray xs, jfloatArray ys) {
    touches(env, HostEngine::Touch::Began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_touchesMoved(JNIEnv* env, jclass, jintArray ids,
                                                                    jfloatArray xs, jfloatArray ys) {
    touches(env, HostEngine::Touch::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_touchesEnded(JNIEnv* env, jclass, jintArray ids,
                                                                    jfloatArray xs, jfloatArray ys) {
    touches(env, HostEngine::Touch::Ended, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_touchesCancelled(JNIEnv* env, jclass, jintArray ids,
                                                                        jfloatArray xs, jfloatArray ys) {
    touches(env, HostEngine::Touch::Cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_keyPressed(JNIEnv*, jclass, jint keyCode) {
    key(keyCode, true);
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_keyReleased(JNIEnv*, jclass, jint keyCode) {
    key(keyCode, false);
}

// A null string arrives as empty text, which insertText drops without queuing.
JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_insertText(JNIEnv* env, jclass, jstring text) {
    HostEngine::insertText(JniHelper::getString(env, text));
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_deleteBackward(JNIEnv*, jclass) {
    HostEngine::deleteBackward();
}

JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_surfaceChanged(JNIEnv*, jclass, jint width,
                                                                      jint height) {
    HostEngine::surfaceChanged(width, height);
}

// May return before the engine has ended: off the main thread, or inside a frame, it only leaves
// the request for the main thread's start or step to carry out.
JNIEXPORT void JNICALL Java_game_donkey_host_HostEngine_end(JNIEnv*, jclass) { HostEngine::end(); }

// From any thread (the log is locked): the engine's log goes to the file
// (appended), or back to the standard error for null or "".
JNIEXPORT jboolean JNICALL Java_game_donkey_host_HostEngine_setLogFile(JNIEnv* env, jclass, jstring path) {
    // No phase is checked, so the log file can be set before the start and after the end.
    return engine::setLogFile(JniHelper::getString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
