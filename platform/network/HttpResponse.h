#pragma once

#include <string>

namespace engine::network {

// What a finished request delivers to its callback.
struct HttpResponse {
    // The transfer completed and the status is 2xx.
    bool succeeded = false;
    // The server's status; 0 when no answer arrived (refused, time-out,
    // certificate rejected).
    long status = 0;
    std::string body;
    // Why it failed ("" on success): the transport's message, or
    // "HTTP <status>" for an answer outside 2xx.
    std::string error;
    std::string tag;
};

}  // namespace engine::network
