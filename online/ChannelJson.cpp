#include "online/ChannelJson.h"

#include "platform/network/JsonDepth.h"

#include <rapidjson/error/en.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace channeljson {

namespace {

const rapidjson::Value* find(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

bool parseObject(const std::string& text, rapidjson::Document& doc, std::string& error, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        error = "message too long";
        return false;
    }
    if (engine::network::jsonNestingDepth(text) > kMaxDepth) {
        error = "message nested too deep";
        return false;
    }
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

long long readInt(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = find(object, key);
    if (!v) return 0;
    if (v->IsInt64()) return v->GetInt64();
    double d = 0;
    if (v->IsNumber()) {
        d = v->GetDouble();
    } else if (v->IsString()) {
        const char* s = v->GetString();
        char* end = nullptr;
        errno = 0;
        d = std::strtod(s, &end);
        if (end == s || *end != '\0' || errno == ERANGE) return 0;
    } else {
        return 0;
    }
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
    return static_cast<long long>(std::trunc(d));
}

std::uint64_t readUserId(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = find(object, key);
    if (!v) return 0;
    if (v->IsUint64()) return v->GetUint64();
    if (v->IsString()) {
        const std::string s = v->GetString();
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) {
            // "123.0" as some writers send it
            const auto dot = s.find('.');
            if (dot == std::string::npos || dot == 0 ||
                s.find_first_not_of("0123456789") != dot || s.find_first_not_of('0', dot + 1) != std::string::npos) {
                return 0;
            }
            return std::strtoull(s.substr(0, dot).c_str(), nullptr, 10);
        }
        errno = 0;
        const unsigned long long id = std::strtoull(s.c_str(), nullptr, 10);
        return errno == ERANGE ? 0 : id;
    }
    if (v->IsDouble()) {
        const double d = v->GetDouble();
        if (!std::isfinite(d) || d < 0 || d >= 1.8e19 || d != std::trunc(d)) return 0;
        return static_cast<std::uint64_t>(d);
    }
    return 0;
}

std::string readString(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = find(object, key);
    if (!v) return {};
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    if (v->IsInt64()) return std::to_string(v->GetInt64());
    if (v->IsUint64()) return std::to_string(v->GetUint64());
    return {};
}

}  // namespace channeljson
