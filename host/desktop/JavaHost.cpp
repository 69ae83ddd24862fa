/*
 * Finds a Java runtime on the machine, loads its library into this process and starts a VM with
 * the host jar on its class path. start() goes from file checks to dlopen, then to VM creation and
 * the binding of native methods; the first step that fails fills error_ and ends the call. The two
 * static lookups choose the paths, and in both an environment variable goes before the built-in
 * places.
 */
#include "host/desktop/JavaHost.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/HostExports.h"
#include "platform/jni/JniHelper.h"

namespace desktop {

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

const char* kInstallHint = "install a Java runtime (sudo apt-get install openjdk-17-jre-headless) or set JAVA_HOME";

// The error_code overload makes a missing or unreadable path count as no file instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string JavaHost::findLibJvm() {
    // An explicit library is used or nothing (tests of a machine without Java).
    if (const char* lib = std::getenv("DONKEY_JVM_LIBRARY"); lib && *lib) return isFile(lib) ? lib : std::string();
    std::vector<std::string> homes;
    if (const char* env = std::getenv("JAVA_HOME"); env && *env) homes.emplace_back(env);
#ifdef DONKEY_JAVA_HOME
    homes.emplace_back(DONKEY_JAVA_HOME);
#endif
    homes.emplace_back("/usr/lib/jvm/default-java");
    // The first hit wins, home by home: with JAVA_HOME=/opt/jdk, the three places under /opt/jdk
    // are tried before any other home.
    for (const std::string& home : homes) {
        for (const char* sub : {"/lib/server/libjvm.so", "/jre/lib/server/libjvm.so", "/lib/client/libjvm.so"}) {
            if (isFile(home + sub)) return home + sub;
        }
    }
    // If the folder does not exist, ec is set and the loop has nothing to visit. Directory order
    // is unspecified, so with several runtimes here the choice between them is not fixed.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/jvm", ec)) {
        const std::string candidate = entry.path().string() + "/lib/server/libjvm.so";
        if (isFile(candidate)) return candidate;
    }
    return {};
}

std::string JavaHost::defaultJarPath() {
    if (const char* env = std::getenv("DONKEY_HOST_JAR"); env && *env) return env;
#ifdef DONKEY_HOST_JAR
    return DONKEY_HOST_JAR;
#else
    return "donkey-host.jar";
#endif
}

bool JavaHost::start(const std::string& jarPath) {
    if (!isFile(jarPath)) {
        error_ = "the host classes are missing (" + jarPath + "): build them with ./run play, or pass --no-jvm";
        return false;
    }
    libraryPath_ = findLibJvm();
    if (libraryPath_.empty()) {
        error_ = std::string("no Java runtime found: ") + kInstallHint + ", or pass --no-jvm";
        return false;
    }
    // RTLD_NOW brings out unresolved symbols here, where dlerror() can tell of them, and not at
    // some later call.
    library_ = dlopen(libraryPath_.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (library_ == nullptr) {
        error_ = "cannot load " + libraryPath_ + " (" + dlerror() + "): " + kInstallHint;
        return false;
    }
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(library_, "JNI_CreateJavaVM"));
    if (create == nullptr) {
        error_ = libraryPath_ + " is not a Java runtime: " + kInstallHint;
        return false;
    }
    std::string classPath = "-Djava.class.path=" + jarPath;
    char reduceSignals[] = "-Xrs";  // Ctrl-C and SIGTERM stay with this program
    char smallHeap[] = "-Xmx64m";
    char quick[] = "-XX:TieredStopAtLevel=1";
    // The options point into the local buffers above, which must live until the create call
    // returns.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {reduceSignals, nullptr}, {smallHeap, nullptr},
                              {quick, nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    // Lets a JVM that does not know one of the -X options start all the same.
    args.ignoreUnrecognized = JNI_TRUE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // Creating the VM also attaches the calling thread, and env is valid on that thread only.
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK || env == nullptr) {
        error_ = "the JVM in " + libraryPath_ + " did not start: " + kInstallHint;
        return false;
    }
    engine::JniHelper::setJavaVM(vm);
    if (!registerHostNatives(env)) {
        error_ = "the host classes in " + jarPath + " could not be bound to the library";
        return false;
    }
    return true;
}

JavaHost::~JavaHost() {
    // The JVM stays until the process ends (a process can create only one,
    // and its threads may still run); only this program's handle goes.
}

}  // namespace desktop
