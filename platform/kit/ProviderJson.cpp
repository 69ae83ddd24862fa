/*
 * Reads members from provider replies whatever their shape, words request failures, and writes
 * request bodies through chained JsonBody calls.
 */
#include "platform/kit/ProviderJson.h"

namespace kit {

std::string stringMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return std::string();
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
    // The explicit length keeps a text with an embedded zero character whole.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

KitUser userFrom(const rapidjson::Value& value) { return KitUser{stringMember(value, "id"), stringMember(value, "name")}; }

// error is used only for status 0, when no reply came. With status 401, a body of
// {"error":"expired"} gives "expired", while a body that is not JSON or has no error text gives
// the general sentence ending in 401.
std::string failureText(long status, const std::string& body, const std::string& error) {
    if (status == 0) return "the social network provider cannot be reached: " + error;
    rapidjson::Document reply;
    reply.Parse(body.c_str(), body.size());
    const std::string given = reply.HasParseError() ? std::string() : stringMember(reply, "error");
    if (!given.empty()) return given;
    return "the social network provider answered with status " + std::to_string(status);
}

std::string errorJson(const std::string& message) { return JsonBody().text("error", message).done(); }

JsonBody& JsonBody::text(const char* name, const std::string& value) {
    writer_.Key(name);
    writer_.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
}

JsonBody& JsonBody::flag(const char* name, bool value) {
    writer_.Key(name);
    writer_.Bool(value);
    return *this;
}

JsonBody& JsonBody::texts(const char* name, const std::vector<std::string>& values) {
    writer_.Key(name);
    writer_.StartArray();
    for (const std::string& v : values) writer_.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
    writer_.EndArray();
    return *this;
}

// Call it once and last: it closes the object the constructor opened. It returns a copy, so the
// text outlives the temporary JsonBody of a one-line chain.
std::string JsonBody::done() {
    writer_.EndObject();
    return std::string(buffer_.GetString(), buffer_.GetSize());
}

}  // namespace kit
