/*
 * Turns control routes into JSON documents and lists of strings, with every request going through
 * controlCall and so pumping frames while it waits.
 */
#include "tests/support/GameServerControl.h"

#include "tests/support/ControlCall.h"

namespace testsupport {

rapidjson::Document GameServerControl::call(const std::string& what, const std::string& body) const {
    const std::string text = controlCall(server_, "/__game/" + what, body).body;
    rapidjson::Document d;
    // An empty or malformed body is a parse error that leaves `d` null. requestField then finds no
    // array and returns an empty list, the same result as when no request was received.
    d.Parse(text.c_str(), text.size());
    return d;
}

std::vector<std::string> GameServerControl::requestField(const std::string& method, const char* field) const {
    rapidjson::Document d = call("requests?method=" + method);
    std::vector<std::string> out;
    if (d.IsArray())
        for (const auto& r : d.GetArray())
            if (r.IsObject() && r.HasMember(field) && r[field].IsString()) out.push_back(r[field].GetString());
    return out;
}

std::vector<std::string> GameServerControl::queries(const std::string& method) const {
    return requestField(method, "query");
}

std::vector<std::string> GameServerControl::bodies(const std::string& method) const {
    return requestField(method, "body");
}

}  // namespace testsupport
