// The host's load of the shared library: from here on the host methods can
// be called, and the engine has its application object to launch.
#include <jni.h>

#include "app/GameApplication.h"
#include "platform/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    GameApplication::createForHost();
    return JNI_VERSION_1_6;
}
