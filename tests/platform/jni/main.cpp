// The bridge tests run against a real JVM, created once for the whole
// program (a process can hold only one) before the first test, with the
// desktop host classes and the test host classes on its class path.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>

#include "platform/jni/JniHelper.h"
#include "tests/platform/jni/JavaTestHost.h"

// System.loadLibrary("donkey") in the test classes finds the library built
// into this program by this symbol, and then binds the native methods to
// the JNI names this program exports.
extern "C" JNIEXPORT jint JNI_OnLoad_donkey(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_8;
}

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char classPath[] = "-Djava.class.path=" DONKEY_TEST_CLASS_PATH;
        char reduceSignals[] = "-Xrs";  // leave SIGTERM and SIGINT to the test runner
        char smallHeap[] = "-Xmx64m";
        char checkJni[] = "-Xcheck:jni";  // reports misuse, local references left behind among it
        char printer[] = "vfprintf";
        JavaVMOption options[] = {
            {classPath, nullptr},
            {reduceSignals, nullptr},
            {smallHeap, nullptr},
            {checkJni, nullptr},
            {printer, reinterpret_cast<void*>(&javatest::jvmPrint)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "cannot create the JVM\n");
            std::abort();
        }
        engine::JniHelper::setJavaVM(vm);
        javatest::callStaticVoid("loadLibrary", "()V");
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);  // gtest owns it
    return RUN_ALL_TESTS();
}
