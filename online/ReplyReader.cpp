/*
 * Looks up keys in parsed JSON and hands a value back only when its type fits, else a default. The
 * typed reads all go through member(), which accepts null, so nested reads can be chained: if
 * getObject finds nothing, getInt on its result simply returns the fallback.
 */
#include "online/ReplyReader.h"

namespace reply {

const rapidjson::Value* member(const rapidjson::Value* object, const char* key) {
    if (object == nullptr || !object->IsObject()) return nullptr;
    const auto it = object->FindMember(key);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

bool hasInt(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsInt();
}

// A fallback result looks the same as a real value, so hasInt is the way to tell a sent 0 from a
// missing one. A value of 3000000000 does not fit in 32 bits and gives the fallback.
std::int32_t getInt(const rapidjson::Value* object, const char* key, std::int32_t fallback) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsInt() ? v->GetInt() : fallback;
}

bool hasUint64(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsUint64();
}

// Negative numbers are not unsigned, so -1 reads as 0.
std::uint64_t getUint64(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsUint64() ? v->GetUint64() : 0;
}

double getNumber(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsNumber() ? v->GetDouble() : 0.0;
}

bool hasString(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsString();
}

std::string getString(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    if (v == nullptr || !v->IsString()) return std::string();
    // The length is passed along so that a zero character inside the string does not cut it short.
    return std::string(v->GetString(), v->GetStringLength());
}

const rapidjson::Value* getObject(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsObject() ? v : nullptr;
}

const rapidjson::Value* getArray(const rapidjson::Value* object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v != nullptr && v->IsArray() ? v : nullptr;
}

}  // namespace reply
