#pragma once

#include <string>

namespace desktop {

// The desktop host classes in a JVM inside this process, as a phone's host
// runs them: libjvm is found and loaded at run time (so the program runs,
// and says what to install, on a machine without Java), the host jar goes on
// the class path, and the library's native methods are bound to the classes.
class JavaHost {
public:
    JavaHost() = default;
    ~JavaHost();
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    // False with `error()` saying what is missing and what to install.
    bool start(const std::string& jarPath);
    const std::string& error() const { return error_; }
    const std::string& libraryPath() const { return libraryPath_; }

    // Where the JVM library is looked for, in order.
    static std::string findLibJvm();
    // The host jar beside the build, or $DONKEY_HOST_JAR.
    static std::string defaultJarPath();

private:
    void* library_ = nullptr;
    std::string error_;
    std::string libraryPath_;
};

}  // namespace desktop
