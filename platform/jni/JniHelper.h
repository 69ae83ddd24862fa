#pragma once

#include <jni.h>

#include <string>

#include "platform/jni/JniMethodInfo.h"

namespace engine {

// The process's Java VM and what every JNI call needs from it. The VM is set
// by JNI_OnLoad when a Java host loads the library, or by a native host that
// created one; without it every lookup fails quietly, so callers take their
// fallbacks (plain unit tests, tools).
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment (JNI 1.6). A thread that is not
    // attached is attached, and detached again when it ends. nullptr without
    // a VM or when attaching fails.
    static JNIEnv* getEnv();

    // Finds the class by its path ("game/donkey/host/HostActivity") and the
    // method in it. False when either is missing; no Java exception is left
    // pending.
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // Text in both directions, right for every Unicode character. newString
    // returns a new local reference (nullptr when out of memory).
    static jstring newString(JNIEnv* env, const std::string& utf8);
    static std::string getString(JNIEnv* env, jstring text);

    // Logs and clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env, const char* during);

private:
    static bool lookUp(JniMethodInfo& info, const char* className, const char* methodName,
                       const char* signature, bool isStatic);
};

}  // namespace engine
