#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "platform/kit/KitUser.h"

namespace kit {

// Reading a social-network provider's replies and writing its request
// bodies (JSON).

// The member's text; "" when absent or not a text.
std::string stringMember(const rapidjson::Value& object, const char* name);
KitUser userFrom(const rapidjson::Value& value);
// Why a request failed, in words for the player's pop-up and the log: the
// reply's own "error" text when it has one.
std::string failureText(long status, const std::string& body, const std::string& error);
// {"error": message}
std::string errorJson(const std::string& message);

// A JSON object written member by member.
class JsonBody {
public:
    JsonBody() : writer_(buffer_) { writer_.StartObject(); }
    JsonBody& text(const char* name, const std::string& value);
    JsonBody& flag(const char* name, bool value);
    JsonBody& texts(const char* name, const std::vector<std::string>& values);
    std::string done();

private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace kit
