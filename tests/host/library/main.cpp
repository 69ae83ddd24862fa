// One JVM for the whole program (a process can hold only one), made before
// the first test, with nothing on its class path: the tests only ask the
// JVM's own classes to load the library.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>

#include "tests/host/library/Jvm.h"

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char reduceSignals[] = "-Xrs";  // leave SIGTERM and SIGINT to the test runner
        char smallHeap[] = "-Xmx64m";
        char checkJni[] = "-Xcheck:jni";
        JavaVMOption options[] = {{reduceSignals, nullptr}, {smallHeap, nullptr}, {checkJni, nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&librarytest::vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "cannot create the JVM\n");
            std::abort();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);  // gtest owns it
    return RUN_ALL_TESTS();
}
