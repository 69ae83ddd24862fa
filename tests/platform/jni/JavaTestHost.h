#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>

// Helpers of the bridge tests around the JVM of the test program and the
// test host classes (test.host.*).
namespace javatest {

constexpr const char* kCalls = "test/host/Calls";
constexpr const char* kRecordingActivity = "test/host/RecordingActivity";
constexpr const char* kRecordingAudioPlayer = "test/host/RecordingAudioPlayer";
constexpr const char* kBareHost = "test/host/BareHost";
constexpr const char* kThrowingActivity = "test/host/ThrowingActivity";
constexpr const char* kHostActivity = "game/donkey/host/HostActivity";
constexpr const char* kHostAudioPlayer = "game/donkey/host/HostAudioPlayer";

// The JVM's own messages (warnings of -Xcheck:jni among them) go here; they
// are kept and echoed to stderr.
jint JNICALL jvmPrint(FILE* stream, const char* format, va_list args);
std::string jvmOutput();
void clearJvmOutput();

JNIEnv* env();

// Static methods of any class; a thrown exception fails the test.
void callStaticVoid(const char* method, const char* signature, const char* className = kCalls);
bool callStaticBool(const char* className, const char* method);
std::string callStaticString(const char* className, const char* method);
void setStaticInt(const char* className, const char* field, int value);
void setStaticBool(const char* className, const char* field, bool value);

// The calls the recording host classes saw since the last take, one a line:
// "playAudio(a.mp3, false) on main".
std::string takeCalls();
// Runs an exported method (by its Java name) on a new Java thread and waits.
void onJavaThread(const std::string& method, const std::string& text = "", bool flag = false);
void joinJavaThread(const std::string& name);
// What Java holds for a text made by the library: its code points in hex.
std::string javaCodePoints(const std::string& utf8);

void setSystemProperty(const std::string& name, const std::string& value);
void clearSystemProperty(const std::string& name);

// Runs the engine's next frame on this (the main) thread.
void nextFrame();

}  // namespace javatest
