#pragma once

#include <string>

// Percent-encodes every byte except ASCII letters, digits and ~ ! ' ( ) *,
// with lower-case hex digits ("a b-c" -> "a%20b%2dc"). Every value that goes
// into a request address passes through it.
std::string urlencode(const std::string& text);
