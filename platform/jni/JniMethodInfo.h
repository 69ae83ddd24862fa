#pragma once

#include <jni.h>

#include "platform/jni/LocalRef.h"

namespace engine {

// A looked-up Java method: the thread's environment, the class (a local
// reference, deleted with this object) and the method id.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    LocalRef<jclass> classID;
    jmethodID methodID = nullptr;
};

}  // namespace engine
