#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

#include "platform/engine/Value.h"

// Conversion between JSON text and the engine's value types. Every payload
// the socket channels send is built as a value map and written with
// getStringFromValueMap; every payload they receive is read back with
// getValueMapFromString, which must survive anything a peer sends.
class VNStringUtils {
public:
    VNStringUtils() = delete;

    // Texts longer than this, or nested deeper than kMaxDepth, are refused
    // (logged, empty map): no game message comes near either.
    static constexpr std::size_t kMaxTextSize = 8u << 20;
    static constexpr int kMaxDepth = 64;

    // Converts value to JSON and adds it to target: under key when target is
    // an object, appended when target is an array; anything else is refused.
    static void addValueToJSON(const std::string& key, const engine::Value& value,
                               rapidjson::Value& target,
                               rapidjson::Document::AllocatorType& allocator);

    // A compact JSON object, members in the map's iteration order.
    static std::string getStringFromValueMap(const engine::ValueMap& map);

    // JSON to an engine value: integers that fit 32 bits signed as int, else
    // 32 bits unsigned as unsigned; wider integers, and fractions beyond the
    // float range, as null; fractions as float; of repeated member names the
    // first is kept.
    static engine::Value getValueFromJSON(const rapidjson::Value& json);

    // The members of a JSON object text. Malformed text, any other JSON
    // (array, scalar), too large or too deep text give an empty map.
    static engine::ValueMap getValueMapFromString(const std::string& text);

private:
    static engine::Value convert(const rapidjson::Value& json, int depth, bool& tooDeep);
    static rapidjson::Value toJSON(const engine::Value& value,
                                   rapidjson::Document::AllocatorType& allocator);
};
