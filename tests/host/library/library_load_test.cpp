#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include "tests/host/library/Jvm.h"

namespace {

// A function of the loaded library, found by its (Itanium-mangled) name.
template <typename F>
F* libraryFunction(void* library, const char* symbol) {
    return reinterpret_cast<F*>(dlsym(library, symbol));
}

// What the host does when it starts: System.load of the shared library.
// Its load entry must hand the library the JVM and make the application
// object, which the host then launches.
TEST(LibraryLoad, TheHostsLoadGivesTheLibraryItsJvmAndItsApplication) {
    ASSERT_EQ(dlopen(DONKEY_SHARED_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before the host asked";
    JNIEnv* env = nullptr;
    ASSERT_EQ(librarytest::vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    jclass system = env->FindClass("java/lang/System");
    ASSERT_NE(system, nullptr);
    jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
    ASSERT_NE(load, nullptr);
    jstring path = env->NewStringUTF(DONKEY_SHARED_LIBRARY);
    env->CallStaticVoidMethod(system, load, path);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        FAIL() << "System.load refused " << DONKEY_SHARED_LIBRARY;
    }
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(system);

    void* library = dlopen(DONKEY_SHARED_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto* application = libraryFunction<void*()>(library, "_ZN6engine11Application11getInstanceEv");
    auto* javaVm = libraryFunction<JavaVM*()>(library, "_ZN6engine9JniHelper9getJavaVMEv");
    ASSERT_NE(application, nullptr);
    ASSERT_NE(javaVm, nullptr);
    EXPECT_NE(application(), nullptr) << "no application object after the load";
    EXPECT_EQ(javaVm(), librarytest::vm);
    dlclose(library);
}

}  // namespace
