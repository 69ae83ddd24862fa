/*
 * Turns engine values into JSON text and JSON back into engine values. Writing recurses between
 * toJSON and addValueToJSON, building a rapidjson tree with one shared allocator before a writer
 * serialises it. Reading has two routes: getValueFromJSON walks an already parsed tree through
 * convert, while getValueMapFromString hands the text to JsonValueReader and builds no tree. Both
 * routes stop at kMaxDepth and give an empty result rather than a partial one.
 */
#include "core/VNStringUtils.h"

#include <cfloat>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/JsonValueReader.h"
#include "platform/engine/Log.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

rapidjson::Value VNStringUtils::toJSON(const Value& value,
                                       rapidjson::Document::AllocatorType& allocator) {
    // Starts as JSON null and stays so for NONE and for a NaN or infinite number.
    rapidjson::Value out;
    switch (value.getType()) {
        case Value::Type::BOOLEAN:
            out.SetBool(value.asBool());
            break;
        case Value::Type::INTEGER:
            out.SetInt(value.asInt());
            break;
        case Value::Type::UNSIGNED:
            out.SetUint(value.asUnsignedInt());
            break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: {
            const double d = value.asDouble();
            // JSON has no NaN or infinity; the writer would stop mid-text.
            if (std::isfinite(d)) out.SetDouble(d);
            break;
        }
        case Value::Type::STRING: {
            const std::string s = value.asString();
            // The allocator makes this a copy; without it out would point into s, which is gone
            // when this case ends.
            out.SetString(s.data(), static_cast<rapidjson::SizeType>(s.size()), allocator);
            break;
        }
        case Value::Type::VECTOR:
            out.SetArray();
            // Array items have no name, so the key is left empty; addValueToJSON reads it only for
            // an object target.
            for (const Value& item : value.asValueVector()) addValueToJSON("", item, out, allocator);
            break;
        case Value::Type::MAP:
            out.SetObject();
            for (const auto& member : value.asValueMap())
                addValueToJSON(member.first, member.second, out, allocator);
            break;
        case Value::Type::NONE:
            break;
    }
    return out;
}

void VNStringUtils::addValueToJSON(const std::string& key, const Value& value,
                                   rapidjson::Value& target,
                                   rapidjson::Document::AllocatorType& allocator) {
    if (target.IsObject()) {
        // The name is copied into the allocator because key may not outlive the tree. AddMember
        // does not look for an existing member, so adding the same key twice to one target writes
        // it twice.
        rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator);
        target.AddMember(name, toJSON(value, allocator), allocator);
    } else if (target.IsArray()) {
        target.PushBack(toJSON(value, allocator), allocator);
    } else {
        engine::log("VNStringUtils: JSON target for \"%s\" is neither object nor array", key.c_str());
    }
}

std::string VNStringUtils::getStringFromValueMap(const ValueMap& map) {
    rapidjson::Document document;
    document.SetObject();
    // The document is itself the target value and owns the allocator, so it must live until the
    // writer has finished.
    for (const auto& member : map) addValueToJSON(member.first, member.second, document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// depth is the number of containers around json, 0 at the root. With kMaxDepth 64, 64 nested
// arrays pass and the 65th, met at depth 64, sets tooDeep; a scalar at that depth is still
// converted.
Value VNStringUtils::convert(const rapidjson::Value& json, int depth, bool& tooDeep) {
    switch (json.GetType()) {
        case rapidjson::kNullType:
            return Value();
        case rapidjson::kFalseType:
            return Value(false);
        case rapidjson::kTrueType:
            return Value(true);
        case rapidjson::kStringType:
            return Value(std::string(json.GetString(), json.GetStringLength()));
        case rapidjson::kNumberType:
            // Signed is tried first because a small number such as 5 satisfies both tests.
            // 2147483648 fails this one and becomes unsigned.
            if (json.IsInt()) return Value(json.GetInt());
            if (json.IsUint()) return Value(json.GetUint());
            if (json.IsInt64() || json.IsUint64()) return Value();
            {
                const double d = json.GetDouble();
                // Checked before the cast, as converting a double outside the float range is
                // undefined; 1e39 gives null.
                if (std::fabs(d) > static_cast<double>(FLT_MAX)) return Value();
                return Value(static_cast<float>(d));
            }
        case rapidjson::kArrayType: {
            if (depth >= kMaxDepth) {
                tooDeep = true;
                return Value();
            }
            ValueVector items;
            items.reserve(json.Size());
            for (const auto& item : json.GetArray()) {
                items.push_back(convert(item, depth + 1, tooDeep));
                // Null is also a valid item, so only the flag tells a refusal apart; each level
                // returns at once and the items gathered so far are dropped.
                if (tooDeep) return Value();
            }
            return Value(std::move(items));
        }
        case rapidjson::kObjectType: {
            if (depth >= kMaxDepth) {
                tooDeep = true;
                return Value();
            }
            ValueMap members;
            members.reserve(json.MemberCount());
            for (const auto& member : json.GetObject()) {
                std::string name(member.name.GetString(), member.name.GetStringLength());
                // Tested before the conversion, so a repeated member's value is never walked and
                // cannot set tooDeep.
                if (members.count(name)) continue;  // the first of repeated names wins
                Value converted = convert(member.value, depth + 1, tooDeep);
                if (tooDeep) return Value();
                members.emplace(std::move(name), std::move(converted));
            }
            return Value(std::move(members));
        }
    }
    return Value();
}

Value VNStringUtils::getValueFromJSON(const rapidjson::Value& json) {
    bool tooDeep = false;
    Value result = convert(json, 0, tooDeep);
    if (tooDeep) {
        engine::log("VNStringUtils: JSON nested deeper than %d levels refused", kMaxDepth);
        return Value();
    }
    return result;
}

ValueMap VNStringUtils::getValueMapFromString(const std::string& text) {
    // A text of exactly kMaxTextSize bytes still passes.
    if (text.size() > kMaxTextSize) {
        engine::log("VNStringUtils: JSON text of %zu bytes refused", text.size());
        return ValueMap();
    }
    // Straight from the text: the values getValueFromJSON makes of a parsed
    // document, without the document.
    Value converted;
    std::string error;
    switch (JsonValueReader::read(text, kMaxDepth, converted, error)) {
        case JsonValueReader::Outcome::Malformed:
            engine::log("VNStringUtils: malformed JSON (%s)", error.c_str());
            return ValueMap();
        case JsonValueReader::Outcome::TooDeep:
            engine::log("VNStringUtils: JSON nested deeper than %d levels refused", kMaxDepth);
            return ValueMap();
        case JsonValueReader::Outcome::Ok:
            break;
    }
    if (converted.getType() != Value::Type::MAP) {
        engine::log("VNStringUtils: JSON text is not an object");
        return ValueMap();
    }
    // Moves the members out of the local value, which would otherwise be copied.
    return std::move(converted.asValueMap());
}
