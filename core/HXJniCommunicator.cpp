/*
 * Turns each C++ request into one JNI call. The public methods choose a host class, a Java method
 * name and its signature; the helpers in the unnamed namespace look the method up, make the call
 * and clear an exception it leaves. Static Java methods are called on the class, instance methods
 * on an object allocated for that one call. Names and signatures are resolved at run time, so a
 * mismatch with the Java side shows up as a fallback or a call that does nothing, not as a build
 * error.
 */
#include "core/HXJniCommunicator.h"

#include <jni.h>

#include "platform/jni/JniHelper.h"
#include "platform/jni/LocalRef.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::LocalRef;

namespace {

// Doubles as the fallback of startAudioRecording, so a lookup that fails or a Java exception reads
// to the caller like a refusal.
constexpr int kRecordingNotPermitted = 3;

// Calls an instance method on a fresh object of the class made without its
// constructor (the host's methods are written for that). `call` receives
// the environment, the object and the method; fallback is returned when the
// method or the VM is missing, or when the call throws.
template <typename R, typename Call>
R callInstance(const std::string& className, const char* method, const char* signature,
               R fallback, Call call) {
    JniMethodInfo info;
    if (!JniHelper::getMethodInfo(info, className.c_str(), method, signature)) {
        return fallback;
    }
    // AllocObject runs no constructor and no field initialisers, so the Java method sees its
    // object's fields as 0, false or null. What it stores in them does not carry over to the next
    // call, which gets another object.
    LocalRef<jobject> object(info.env, info.env->AllocObject(info.classID.get()));
    if (!object) {
        // A failed allocation leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        JniHelper::clearException(info.env, method);
        return fallback;
    }
    // The value is held back until the exception check: after a throw, what the JNI call returned
    // means nothing and the fallback replaces it.
    R result = call(info.env, object.get(), info.methodID);
    if (JniHelper::clearException(info.env, method)) {
        return fallback;
    }
    return result;
}

// Passes a dummy int through callInstance, whose local result variable could not be of type void.
// The 0 is dropped, so callers cannot tell a failed call from a completed one.
template <typename Call>
void callInstanceVoid(const std::string& className, const char* method, const char* signature,
                      Call call) {
    callInstance<int>(className, method, signature, 0,
                      [&](JNIEnv* env, jobject object, jmethodID id) {
                          call(env, object, id);
                          return 0;
                      });
}

// The counterpart for static Java methods: no object is allocated, and `call` receives the class
// instead. A failed lookup ends it quietly.
template <typename Call>
void callStaticVoid(const std::string& className, const char* method, const char* signature,
                    Call call) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className.c_str(), method, signature)) {
        return;
    }
    call(info.env, info.classID.get(), info.methodID);
    JniHelper::clearException(info.env, method);
}

// False can mean that the host said no or that it could not be asked.
bool callBool(const std::string& className, const char* method) {
    return callInstance<bool>(className, method, "()Z", false,
                              [](JNIEnv* env, jobject object, jmethodID id) {
                                  return env->CallBooleanMethod(object, id) != JNI_FALSE;
                              });
}

void callWithText(const std::string& className, const char* method, const std::string& text) {
    callInstanceVoid(className, method, "(Ljava/lang/String;)V",
                     [&](JNIEnv* env, jobject object, jmethodID id) {
                         // Scoped to the lambda, so the Java string's reference is held until the
                         // call has returned.
                         LocalRef<jstring> arg(env, JniHelper::newString(env, text));
                         env->CallVoidMethod(object, id, arg.get());
                     });
}

void callWithFlag(const std::string& className, const char* method, bool flag) {
    callInstanceVoid(className, method, "(Z)V", [&](JNIEnv* env, jobject object, jmethodID id) {
        // CallVoidMethod is variadic and the compiler cannot check its arguments against the
        // signature; the value must be a jboolean to match the Z.
        env->CallVoidMethod(object, id, static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE));
    });
}

void callStatic(const std::string& className, const char* method) {
    callStaticVoid(className, method, "()V", [](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id);
    });
}

}  // namespace

HXJniCommunicator::HXJniCommunicator()
    : activityClass_(kActivityClass), audioPlayerClass_(kAudioPlayerClass) {}

// Built on the first call and kept until the program ends; callers must not delete the pointer.
HXJniCommunicator* HXJniCommunicator::sharedManager() {
    static HXJniCommunicator instance;
    return &instance;
}

void HXJniCommunicator::setHostClasses(const std::string& activityClass,
                                       const std::string& audioPlayerClass) {
    // The names are treated separately: passing a class name and an empty string changes the
    // activity and resets the audio player. Calls read both strings without a lock.
    activityClass_ = activityClass.empty() ? kActivityClass : activityClass;
    audioPlayerClass_ = audioPlayerClass.empty() ? kAudioPlayerClass : audioPlayerClass;
}

bool HXJniCommunicator::isConnetToNetwork() { return callBool(activityClass_, "isConnetToNetwork"); }

bool HXJniCommunicator::isPressedPushNotification() {
    return callBool(activityClass_, "isPressedPushNotification");
}

void HXJniCommunicator::loadAudioPicker(bool single) {
    callWithFlag(activityClass_, "loadAudioPicker", single);
}

int HXJniCommunicator::startAudioRecording() {
    return callInstance<int>(activityClass_, "startRecording", "()I", kRecordingNotPermitted,
                             [](JNIEnv* env, jobject object, jmethodID id) {
                                 return static_cast<int>(env->CallIntMethod(object, id));
                             });
}

void HXJniCommunicator::stopAudioRecording(bool send) {
    callWithFlag(activityClass_, "stopAudioRecording", send);
}

void HXJniCommunicator::playBroadcastAudio(const std::string& path) {
    callWithText(activityClass_, "playBroadcastAudio", path);
}

// Static, unlike playBroadcastAudio. The lookup must match how the Java method is declared, since
// a static lookup does not find an instance method.
void HXJniCommunicator::stopBroadCastPlayer() { callStatic(activityClass_, "stopBroadCastPlayer"); }

void HXJniCommunicator::loadCacheAds(const std::string& slot) {
    callWithText(activityClass_, "loadCacheAds", slot);
}

void HXJniCommunicator::showAdAt(const std::string& slot) {
    callWithText(activityClass_, "showAdAt", slot);
}

void HXJniCommunicator::hideAdAt(const std::string& slot) {
    callWithText(activityClass_, "hideAdAt", slot);
}

void HXJniCommunicator::initialiseAudio() { callStatic(audioPlayerClass_, "initialise"); }

void HXJniCommunicator::stopAudioPlayer() { callStatic(audioPlayerClass_, "stopAudioPlayer"); }

void HXJniCommunicator::playAudio(const std::string& path, bool loop) {
    // The arguments below must follow the signature's order, the path and then the flag.
    callStaticVoid(audioPlayerClass_, "playAudio", "(Ljava/lang/String;Z)V",
                   [&](JNIEnv* env, jclass cls, jmethodID id) {
                       LocalRef<jstring> arg(env, JniHelper::newString(env, path));
                       env->CallStaticVoidMethod(cls, id, arg.get(),
                                                 static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
                   });
}

// The one audio player method called on an allocated object instead of the class.
void HXJniCommunicator::setIsBGMNeedFullVolume(bool full) {
    callWithFlag(audioPlayerClass_, "setIsBGMNeedFullVolume", full);
}

void HXJniCommunicator::pauseTheAudio() { callStatic(audioPlayerClass_, "pauseTheAudio"); }

void HXJniCommunicator::resumeTheAudio() { callStatic(audioPlayerClass_, "resumeTheAudio"); }
