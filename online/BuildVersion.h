#pragma once

#include <string>

// True when `offered` ("a.b.c", decimal parts) is a later build than
// `installed`, compared part by part ("1.10.0" is after "1.9.3"; a missing
// part counts 0). A part that is not a number counts 0 too.
bool isNewerBuildVersion(const std::string& offered, const std::string& installed);
