#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace testsupport {

class TestServer;

// The local game server's control routes ("/__game/..."): add players and
// notifications, script the next reply of a method, read the requests it
// received. Each call waits (pumping engine frames) for its answer.
class GameServerControl {
public:
    explicit GameServerControl(const TestServer& server) : server_(server) {}

    // POST with a JSON body, or GET when the body is empty; the parsed answer.
    rapidjson::Document call(const std::string& what, const std::string& body = "") const;
    // The raw queries (after '?') and the bodies the server received for a method.
    std::vector<std::string> queries(const std::string& method) const;
    std::vector<std::string> bodies(const std::string& method) const;
    // The next call of the method answers so (a JSON object of script keys).
    void script(const std::string& json) const { call("script", json); }

private:
    std::vector<std::string> requestField(const std::string& method, const char* field) const;

    const TestServer& server_;
};

}  // namespace testsupport
