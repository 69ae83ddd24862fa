#pragma once

#include <string>

namespace testsupport {

class TestServer;

struct ControlAnswer {
    bool answered = false;   // an answer came in time
    bool succeeded = false;  // ... with a success status
    std::string body;
    std::string error;
};

// One call to a control route of the test server (path "/__game/reset"):
// POST with a JSON body, or GET when the body is empty. Waits for the answer,
// running engine frames (main thread); a call with no answer in time fails
// the test and is withdrawn.
ControlAnswer controlCall(const TestServer& server, const std::string& path, const std::string& body = "");

}  // namespace testsupport
