#include "app/HostAutoplay.h"

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"
#include "platform/host/HostEngine.h"
#include "platform/jni/JniHelper.h"
#include "platform/jni/LocalRef.h"
#include "table/AutoplayGame.h"

namespace {

std::unique_ptr<AutoplayGame>& game() {
    static engine::NoDestructor<std::unique_ptr<AutoplayGame>> instance;
    return *instance;
}

// The game, when the host may reach it from here now.
AutoplayGame* reachable(const char* call) {
    if (!engine::HostEngine::mayRunHere(call)) return nullptr;
    if (!game()) engine::log("HostAutoplay: %s refused: no game was opened", call);
    return game().get();
}

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& lines) {
    engine::LocalRef<jclass> text(env, env->FindClass("java/lang/String"));
    if (!text) {
        env->ExceptionClear();
        return nullptr;
    }
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), text.get(), nullptr);
    if (out == nullptr) {
        env->ExceptionClear();
        return nullptr;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::LocalRef<jstring> line(env, engine::JniHelper::newString(env, lines[i]));
        env->SetObjectArrayElement(out, static_cast<jsize>(i), line.get());
    }
    return out;
}

}  // namespace

namespace hostautoplay {

void close() {
    if (game()) game()->close();
    game().reset();
}

}  // namespace hostautoplay

extern "C" {

// The lines to print first (the notice of the phone's pace when asked, the
// game's header), or null when no table opened.
JNIEXPORT jobjectArray JNICALL Java_game_donkey_host_HostAutoplay_open(JNIEnv* env, jclass, jint level, jlong seed,
                                                                      jboolean phonesPace) {
    if (!engine::HostEngine::mayRunHere("open")) return nullptr;
    if (seed < 0 || seed > static_cast<jlong>(UINT32_MAX)) {
        engine::log("HostAutoplay: open refused: the seed %lld is not a 32-bit number", static_cast<long long>(seed));
        return nullptr;
    }
    hostautoplay::close();
    auto opened = std::make_unique<AutoplayGame>();
    if (!opened->open(level, static_cast<std::uint32_t>(seed))) return nullptr;
    std::vector<std::string> lines;
    if (phonesPace != JNI_FALSE) lines.emplace_back(AutoplayGame::paceNotice());
    lines.push_back(opened->header());
    game() = std::move(opened);
    return toJava(env, lines);
}

// The game's lines since the last poll (none when refused).
JNIEXPORT jobjectArray JNICALL Java_game_donkey_host_HostAutoplay_poll(JNIEnv* env, jclass) {
    AutoplayGame* playing = reachable("poll");
    return toJava(env, playing ? playing->poll() : std::vector<std::string>());
}

// The game has ended or run past its limit (true when refused: nothing to wait for).
JNIEXPORT jboolean JNICALL Java_game_donkey_host_HostAutoplay_isDone(JNIEnv*, jclass) {
    AutoplayGame* playing = reachable("isDone");
    return playing == nullptr || playing->isDone() ? JNI_TRUE : JNI_FALSE;
}

// The last line, "Result: ..." (null when refused).
JNIEXPORT jstring JNICALL Java_game_donkey_host_HostAutoplay_result(JNIEnv* env, jclass) {
    AutoplayGame* playing = reachable("result");
    return playing ? engine::JniHelper::newString(env, playing->resultLine()) : nullptr;
}

// Whether the game ended (an unfinished one did not).
JNIEXPORT jboolean JNICALL Java_game_donkey_host_HostAutoplay_isOver(JNIEnv*, jclass) {
    AutoplayGame* playing = reachable("isOver");
    return playing != nullptr && playing->isOver() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
