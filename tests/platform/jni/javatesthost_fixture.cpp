/*
 * Lets C++ tests call, set up and inspect Java test classes through JNI. The helpers share one
 * path: get the calling thread's JNIEnv, find the class, look up the member and use it, while
 * failOnException turns a Java exception into a test failure. References made on the way sit in
 * LocalRef holders and go when the helper returns. Apart from that, the JVM's own messages are
 * collected in one string under a mutex, and nextFrame runs the engine's main loop once.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/jni/JniHelper.h"
#include "platform/jni/LocalRef.h"
#include "tests/platform/jni/JavaTestHost.h"

using engine::JniHelper;
using engine::LocalRef;

namespace javatest {

namespace {

// Guards `output`, since the JVM may print from one thread while a test reads or clears the text
// on another.
std::mutex outputMutex;
std::string output;

// Describes the exception before clearing it, as nothing is left to print afterwards. JNI does not
// allow further lookups or calls while an exception is pending, so this follows the steps that can
// throw. The failure it adds does not stop the test, so callers still have to check for null.
void failOnException(JNIEnv* e, const std::string& during) {
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "Java exception during " << during;
    }
}

// The caller's holder owns the reference, and the returned pointer is the same one, borrowed for
// as long as the holder lives. An unknown class gives null, with the test already marked as
// failed.
jclass findClass(JNIEnv* e, const char* name, LocalRef<jclass>& holder) {
    holder = LocalRef<jclass>(e, e->FindClass(name));
    failOnException(e, name);
    return holder.get();
}

}  // namespace

// Takes the place of vfprintf for the JVM's messages, so it has that function's signature and
// returns the formatted length. Formatting into a buffer first lets the same text be both kept and
// printed; at most 4095 characters of a message fit.
jint JNICALL jvmPrint(FILE* stream, const char* format, va_list args) {
    char buffer[4096];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        // The lock covers only the append, so a slow stream below does not hold up a test that
        // reads the text.
        std::lock_guard<std::mutex> lock(outputMutex);
        output += buffer;
    }
    std::fputs(buffer, stream != nullptr ? stream : stderr);
    return n;
}

std::string jvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return output;
}

void clearJvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    output.clear();
}

// A JNIEnv belongs to one thread, so the helpers ask for it on each call and do not keep it.
JNIEnv* env() { return JniHelper::getEnv(); }

void callStaticVoid(const char* method, const char* signature, const char* className) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, className, cls) == nullptr) return;
    jmethodID id = e->GetStaticMethodID(cls.get(), method, signature);
    failOnException(e, method);
    if (id != nullptr) {
        e->CallStaticVoidMethod(cls.get(), id);
        failOnException(e, method);
    }
}

// False is also the answer when the class or method is missing, but by then a failure has been
// recorded, so it cannot pass for a real false.
bool callStaticBool(const char* className, const char* method) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, className, cls) == nullptr) return false;
    jmethodID id = e->GetStaticMethodID(cls.get(), method, "()Z");
    failOnException(e, method);
    if (id == nullptr) return false;
    const bool result = e->CallStaticBooleanMethod(cls.get(), id) != JNI_FALSE;
    failOnException(e, method);
    return result;
}

std::string callStaticString(const char* className, const char* method) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, className, cls) == nullptr) return "";
    jmethodID id = e->GetStaticMethodID(cls.get(), method, "()Ljava/lang/String;");
    failOnException(e, method);
    if (id == nullptr) return "";
    LocalRef<jstring> text(e, static_cast<jstring>(e->CallStaticObjectMethod(cls.get(), id)));
    failOnException(e, method);
    // The characters are copied into a std::string before `text` lets go of the Java string. A
    // null result from Java becomes "".
    return JniHelper::getString(e, text.get());
}

void setStaticInt(const char* className, const char* field, int value) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, className, cls) == nullptr) return;
    // The descriptor has to match the declared type: "I" finds only an int field, and a field of
    // another type counts as missing and is reported.
    jfieldID id = e->GetStaticFieldID(cls.get(), field, "I");
    failOnException(e, field);
    if (id != nullptr) e->SetStaticIntField(cls.get(), id, value);
}

void setStaticBool(const char* className, const char* field, bool value) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, className, cls) == nullptr) return;
    jfieldID id = e->GetStaticFieldID(cls.get(), field, "Z");
    failOnException(e, field);
    if (id != nullptr) e->SetStaticBooleanField(cls.get(), id, value ? JNI_TRUE : JNI_FALSE);
}

// The tests rely on this emptying the log as well as returning it, so two calls in a row do not
// give the same entries twice.
std::string takeCalls() { return callStaticString(kCalls, "take"); }

void onJavaThread(const std::string& method, const std::string& text, bool flag) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, kCalls, cls) == nullptr) return;
    jmethodID id =
        e->GetStaticMethodID(cls.get(), "onJavaThread", "(Ljava/lang/String;Ljava/lang/String;Z)V");
    failOnException(e, "onJavaThread");
    LocalRef<jstring> name(e, JniHelper::newString(e, method));
    LocalRef<jstring> arg(e, JniHelper::newString(e, text));
    e->CallStaticVoidMethod(cls.get(), id, name.get(), arg.get(), flag ? JNI_TRUE : JNI_FALSE);
    failOnException(e, method);
}

// Lets a test wait for a named Java thread. The sound screen test calls it before nextFrame, so
// the picker's answer is already queued when the frame runs.
void joinJavaThread(const std::string& threadName) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, kCalls, cls) == nullptr) return;
    jmethodID id = e->GetStaticMethodID(cls.get(), "joinHostThread", "(Ljava/lang/String;)V");
    failOnException(e, "joinHostThread");
    LocalRef<jstring> name(e, JniHelper::newString(e, threadName));
    e->CallStaticVoidMethod(cls.get(), id, name.get());
    failOnException(e, "joinHostThread");
}

std::string javaCodePoints(const std::string& utf8) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, kCalls, cls) == nullptr) return "";
    jmethodID id =
        e->GetStaticMethodID(cls.get(), "codePoints", "(Ljava/lang/String;)Ljava/lang/String;");
    LocalRef<jstring> text(e, JniHelper::newString(e, utf8));
    LocalRef<jstring> result(e, static_cast<jstring>(e->CallStaticObjectMethod(cls.get(), id, text.get())));
    failOnException(e, "codePoints");
    return JniHelper::getString(e, result.get());
}

// A null `value` selects the call with one argument, otherwise two are passed. `signature` must
// agree with that choice, because JNI's variadic calls do not check their arguments.
static void systemProperty(const char* method, const char* signature, const std::string& name,
                           const std::string* value) {
    JNIEnv* e = env();
    LocalRef<jclass> cls;
    if (findClass(e, "java/lang/System", cls) == nullptr) return;
    jmethodID id = e->GetStaticMethodID(cls.get(), method, signature);
    LocalRef<jstring> key(e, JniHelper::newString(e, name));
    LocalRef<jstring> text(e, value != nullptr ? JniHelper::newString(e, *value) : nullptr);
    // Both Java methods return the property's previous value. It is not used, but holding it here
    // gets its local reference deleted.
    LocalRef<jobject> previous(e, value != nullptr
                                      ? e->CallStaticObjectMethod(cls.get(), id, key.get(), text.get())
                                      : e->CallStaticObjectMethod(cls.get(), id, key.get()));
    failOnException(e, method);
}

void setSystemProperty(const std::string& name, const std::string& value) {
    systemProperty("setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", name,
                   &value);
}

void clearSystemProperty(const std::string& name) {
    systemProperty("clearProperty", "(Ljava/lang/String;)Ljava/lang/String;", name, nullptr);
}

void nextFrame() {
    // The bridge's tests look at how work reaches the main thread, not at a
    // frame's budget for it: the frame runs all that was queued.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    const double budget = scheduler->getMainThreadBudget();
    scheduler->setMainThreadBudget(0.0);
    engine::Director::getInstance()->mainLoop();
    // The scheduler is shared, so its budget is put back once the loop has run; later frames would
    // otherwise run without the limit they were given.
    scheduler->setMainThreadBudget(budget);
}

}  // namespace javatest
