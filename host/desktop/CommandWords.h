#pragma once

#include <string>

namespace desktop {

// Reading a command's arguments.
namespace words {

// The first word of `text` and the rest after the blanks that follow it.
std::string first(const std::string& text, std::string* rest = nullptr);
// A whole number in [min, max] written with digits alone (no sign, no blanks).
bool wholeNumber(const std::string& text, long min, long max, long& out);
// A number of seconds in [0, max] ("2", "0.5").
bool seconds(const std::string& text, double max, double& out);

}  // namespace words
}  // namespace desktop
