/*
 * Reads named members of a rapidjson object into typed targets, checking kind and range on the
 * way. The typed readers share one pattern: skip when an error is already held or the key is
 * absent, call fail() on a bad value, and write the target only after the value has passed. The
 * error string belongs to the caller, so readers built on the same string stop together as soon as
 * one of them fails.
 */
#include "platform/engine/layout/JsonFields.h"

#include <cmath>

namespace engine {
namespace layout {

JsonFields::JsonFields(const rapidjson::Value& object, std::string path, std::string& error)
    : object_(object), path_(std::move(path)), error_(error) {
    if (!object_.IsObject()) {
        fail("is not an object");
    }
}

void JsonFields::fail(const std::string& what) {
    if (error_.empty()) {
        error_ = path_ + ": " + what;
    }
}

const rapidjson::Value* JsonFields::member(const char* key) const {
    // FindMember() may only be called on an object, and this lookup can still be reached through
    // has() after the constructor has failed.
    if (!object_.IsObject()) {
        return nullptr;
    }
    const auto it = object_.FindMember(key);
    return it == object_.MemberEnd() ? nullptr : &it->value;
}

bool JsonFields::has(const char* key) const {
    return member(key) != nullptr;
}

// Both bounds are allowed. A refusal records nothing and leaves out alone, so the caller can word
// the error or try another reading.
bool JsonFields::numberIn(const rapidjson::Value& value, double min, double max, double& out) const {
    if (!value.IsNumber()) {
        return false;
    }
    const double v = value.GetDouble();
    if (!std::isfinite(v) || v < min || v > max) {
        return false;
    }
    out = v;
    return true;
}

void JsonFields::readString(const char* key, std::string& out) {
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v == nullptr) {
        return;
    }
    if (!v->IsString()) {
        fail(std::string("\"") + key + "\" is not a string");
        return;
    }
    // Uses the stored length, so a string with an embedded zero character is copied whole.
    out.assign(v->GetString(), v->GetStringLength());
}

void JsonFields::readBool(const char* key, bool& out) {
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v == nullptr) {
        return;
    }
    if (!v->IsBool()) {
        fail(std::string("\"") + key + "\" is not true or false");
        return;
    }
    out = v->GetBool();
}

void JsonFields::readInt(const char* key, int& out, int min, int max) {
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v == nullptr) {
        return;
    }
    double d = 0.0;
    // The bounds are ints, so a value that passes fits the cast below. 3.0 is taken as 3, while
    // 3.5 is refused.
    if (!numberIn(*v, min, max, d) || std::floor(d) != d) {
        fail(std::string("\"") + key + "\" is not a whole number in " + std::to_string(min) + ".." +
             std::to_string(max));
        return;
    }
    out = static_cast<int>(d);
}

void JsonFields::readFloat(const char* key, float& out, float min, float max) {
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v == nullptr) {
        return;
    }
    double d = 0.0;
    if (!numberIn(*v, min, max, d)) {
        fail(std::string("\"") + key + "\" is not a number in range");
        return;
    }
    out = static_cast<float>(d);
}

void JsonFields::readVec2(const char* key, Vec2Desc& out, float min, float max, bool allowScalar) {
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v == nullptr) {
        return;
    }
    double x = 0.0;
    double y = 0.0;
    // A single number that is out of range falls through to the pair test and is reported there.
    if (allowScalar && numberIn(*v, min, max, x)) {
        out = Vec2Desc{static_cast<float>(x), static_cast<float>(x)};
        return;
    }
    if (!v->IsArray() || v->Size() != 2 || !numberIn((*v)[0], min, max, x) ||
        !numberIn((*v)[1], min, max, y)) {
        fail(std::string("\"") + key + "\" is not a pair of numbers in range");
        return;
    }
    out = Vec2Desc{static_cast<float>(x), static_cast<float>(y)};
}

void JsonFields::readColor(const char* key, ColorDesc& out) {
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v == nullptr) {
        return;
    }
    if (!v->IsArray() || (v->Size() != 3 && v->Size() != 4)) {
        fail(std::string("\"") + key + "\" is not [r, g, b] or [r, g, b, a]");
        return;
    }
    // Alpha starts at 255 for the three-part form: [10, 20, 30] gives (10, 20, 30, 255).
    unsigned char parts[4] = {0, 0, 0, 255};
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        double d = 0.0;
        if (!numberIn((*v)[i], 0.0, 255.0, d) || std::floor(d) != d) {
            fail(std::string("\"") + key + "\" has a part outside 0..255");
            return;
        }
        parts[i] = static_cast<unsigned char>(d);
    }
    out = ColorDesc{parts[0], parts[1], parts[2], parts[3]};
}

const rapidjson::Value* JsonFields::array(const char* key) {
    // A null result means either an absent member or a held error; callers tell them apart with
    // ok().
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v != nullptr && !v->IsArray()) {
        fail(std::string("\"") + key + "\" is not a list");
        return nullptr;
    }
    return v;
}

const rapidjson::Value* JsonFields::object(const char* key) {
    const rapidjson::Value* v = ok() ? member(key) : nullptr;
    if (v != nullptr && !v->IsObject()) {
        fail(std::string("\"") + key + "\" is not an object");
        return nullptr;
    }
    return v;
}

}  // namespace layout
}  // namespace engine
