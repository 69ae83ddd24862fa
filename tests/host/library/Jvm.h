#pragma once

#include <jni.h>

namespace librarytest {

// The program's JVM, made by main before the first test.
inline JavaVM* vm = nullptr;

}  // namespace librarytest
