#pragma once

#include <rapidjson/document.h>

#include <string_view>

namespace engine::network {

// Parses JSON text into `doc` with every number read as the double its text
// stands for (correctly rounded), and integers as rapidjson reads them
// (32-bit signed or unsigned, else 64-bit, else a double). rapidjson's own
// full-precision reader is not used: on some long or zero-valued fractions
// it reads outside its tables. UTF-8 is validated; parsing is iterative.
rapidjson::ParseResult parseExact(std::string_view text, rapidjson::Document& doc);

}  // namespace engine::network
