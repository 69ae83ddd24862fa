#include <jni.h>

#include "platform/jni/JniHelper.h"

// Entered when a Java host loads the library: from here on the host methods
// can be called.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
