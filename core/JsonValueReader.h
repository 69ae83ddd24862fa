#pragma once

#include <string>

#include "platform/engine/Value.h"

// Reads JSON text straight into engine values, with no document in between
// (the parser's events build the values in place): the values
// VNStringUtils::getValueFromJSON makes of the parsed document, with its
// number ranges, first-of-repeated-names rule and depth limit, at well under
// twice the cost of the bare parse. Any thread; no state kept between calls
// but reused buffers.
class JsonValueReader {
public:
    enum class Outcome { Ok, Malformed, TooDeep };

    // The root value goes to `out` (Ok only); `error` tells why the text is
    // malformed. Arrays and objects nested maxDepth deep or deeper make the
    // whole text TooDeep, unless they stand under a repeated member name
    // (which is dropped unread).
    static Outcome read(const std::string& text, int maxDepth, engine::Value& out, std::string& error);
};
