/*
 * Gives each thread its JNI environment from one process-wide VM pointer, and builds method
 * lookups and string conversion around it. Lookups go through getEnv, which attaches a detached
 * thread and leaves a thread-local object to detach it at the thread's end. Java exceptions raised
 * by the lookups and conversions are cleared before returning, so callers test the result alone.
 */
#include "platform/jni/JniHelper.h"

#include <atomic>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/jni/Utf16.h"

namespace engine {

namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Detaches the thread at its end when getEnv attached it; threads that were
// attached by someone else (the JVM's own, the host's) are left alone.
struct ThreadAttachment {
    // Keeps its own VM pointer, so the detach does not depend on javaVM, which setJavaVM may have
    // set to null by then.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local ThreadAttachment attachment;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM.store(vm); }

JavaVM* JniHelper::getJavaVM() { return javaVM.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
    // Attaching helps only a detached thread; any other status here means no usable environment.
    if (status != JNI_EDETACHED) {
        log("JNI: cannot get the environment (status %d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JNI: cannot attach the thread");
        return nullptr;
    }
    // Set only after a successful attach. The next getEnv on this thread finds JNI_OK and returns
    // early, so one detach matches one attach.
    attachment.vm = vm;
    return env;
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return lookUp(info, className, methodName, signature, false);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    return lookUp(info, className, methodName, signature, true);
}

bool JniHelper::lookUp(JniMethodInfo& info, const char* className, const char* methodName,
                       const char* signature, bool isStatic) {
    if (className == nullptr || methodName == nullptr || signature == nullptr) {
        return false;
    }
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return false;
    }
    LocalRef<jclass> cls(env, env->FindClass(className));
    if (!cls) {
        // A failed FindClass leaves a Java exception pending, which would upset the caller's next
        // JNI call.
        env->ExceptionClear();
        log("JNI: class %s not found", className);
        return false;
    }
    jmethodID method = isStatic ? env->GetStaticMethodID(cls.get(), methodName, signature)
                                : env->GetMethodID(cls.get(), methodName, signature);
    if (method == nullptr) {
        env->ExceptionClear();
        log("JNI: %smethod %s.%s%s not found", isStatic ? "static " : "", className, methodName,
            signature);
        return false;
    }
    // Filled only when both lookups succeeded, so a failed call leaves info as it was. The class
    // reference moves in, and info owns it from here.
    info.env = env;
    info.classID = std::move(cls);
    info.methodID = method;
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (env == nullptr) {
        return nullptr;
    }
    // Goes through UTF-16 because NewStringUTF expects modified UTF-8, which codes characters
    // above U+FFFF differently. U+1F600 comes as four bytes and goes to NewString as two units,
    // D83D and DE00.
    const std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar holds one UTF-16 unit");
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    if (text == nullptr) {
        clearException(env, "creating a Java string");
    }
    return text;
}

std::string JniHelper::getString(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) {
        return std::string();
    }
    // The length counts UTF-16 units, not characters, and GetStringRegion copies them, so there is
    // nothing to release.
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) {
        env->GetStringRegion(text, 0, length, units.data());
    }
    if (clearException(env, "reading a Java string")) {
        return std::string();
    }
    return utf16ToUtf8(reinterpret_cast<const char16_t*>(units.data()), units.size());
}

bool JniHelper::clearException(JNIEnv* env, const char* during) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    log("JNI: a Java exception was thrown while %s", during);
    env->ExceptionDescribe();  // prints it and clears it
    env->ExceptionClear();
    return true;
}

}  // namespace engine
