#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

// The JSON the socket channels send and receive: compact object texts out,
// checked reads in (an absent or mistyped key reads as 0 or the empty text,
// and 64-bit ids stay whole).
class JsonObjectText {
public:
    JsonObjectText() : writer_(buffer_) { writer_.StartObject(); }
    JsonObjectText& add(const char* key, long long value) {
        writer_.Key(key);
        writer_.Int64(value);
        return *this;
    }
    JsonObjectText& addUnsigned(const char* key, std::uint64_t value) {
        writer_.Key(key);
        writer_.Uint64(value);
        return *this;
    }
    // A whole number in the form the chat service reads its ids in, with a
    // trailing ".0" ("42.0"); every digit is kept, however large the id.
    JsonObjectText& addWholeNumber(const char* key, std::uint64_t value) {
        const std::string text = std::to_string(value) + ".0";
        writer_.Key(key);
        writer_.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
        return *this;
    }
    JsonObjectText& add(const char* key, const std::string& value) {
        writer_.Key(key);
        writer_.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    std::string str() {
        if (!ended_) writer_.EndObject();
        ended_ = true;
        return buffer_.GetString();
    }

private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
    bool ended_ = false;
};

namespace channeljson {

constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxBytes = 64 * 1024;

// Parses a JSON object text (bounded size and nesting); false and the reason otherwise.
bool parseObject(const std::string& text, rapidjson::Document& doc, std::string& error,
                 std::size_t maxBytes = kMaxBytes);

// Integers also from decimal strings; fractions truncated; out of range or
// another type reads 0.
long long readInt(const rapidjson::Value& object, const char* key);
// A user id: a non-negative integer, also as a decimal string or a whole double.
std::uint64_t readUserId(const rapidjson::Value& object, const char* key);
// Strings as they are, numbers as their decimal text, anything else "".
std::string readString(const rapidjson::Value& object, const char* key);

}  // namespace channeljson
