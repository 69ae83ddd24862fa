#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

// Defensive reads of a server reply: a key that is absent, or holds another
// JSON type than the one asked for, reads as missing (0, false, "", null).
// Integers are never narrowed: a 32-bit read of a value that does not fit is
// missing too, and 64-bit ids are read as 64-bit.
namespace reply {

// The member, or null when `object` is not an object or lacks the key.
const rapidjson::Value* member(const rapidjson::Value* object, const char* key);

bool hasInt(const rapidjson::Value* object, const char* key);
std::int32_t getInt(const rapidjson::Value* object, const char* key, std::int32_t fallback = 0);
bool hasUint64(const rapidjson::Value* object, const char* key);
std::uint64_t getUint64(const rapidjson::Value* object, const char* key);
// Any JSON number.
double getNumber(const rapidjson::Value* object, const char* key);
std::string getString(const rapidjson::Value* object, const char* key);
bool hasString(const rapidjson::Value* object, const char* key);
// The member when it is an object / an array, else null.
const rapidjson::Value* getObject(const rapidjson::Value* object, const char* key);
const rapidjson::Value* getArray(const rapidjson::Value* object, const char* key);

}  // namespace reply
