#pragma once

#include <functional>
#include <vector>

#include "online/PendingCallbacks.h"
#include "online/ServerHandler.h"

// The server requests a screen is waiting on, each by its own ticket, so that
// a screen that goes erases its own callbacks and leaves every other
// screen's (the next screen may already have asked the same kind).
class RequestTickets {
public:
    RequestTickets() = default;
    RequestTickets(const RequestTickets&) = delete;
    RequestTickets& operator=(const RequestTickets&) = delete;
    ~RequestTickets() { dropAll(); }

    // Runs `send`, which makes one request of the server client with its
    // callback kept in `slot`. False when the client refused it (no ticket
    // was taken: no reply will come).
    template <typename Signature>
    bool send(PendingCallbacks<Signature>& slot, const std::function<void()>& sendRequest) {
        ServerHandler* server = ServerHandler::getInstance();
        const ServerHandler::Ticket ticket = server->nextTicket();
        sendRequest();
        if (server->nextTicket() == ticket) return false;
        drops_.push_back([&slot, ticket] { slot.erase(ticket); });
        return true;
    }

    // Every callback kept for these requests is dropped: their replies find
    // nothing to call.
    void dropAll() {
        for (const auto& drop : drops_) drop();
        drops_.clear();
    }

private:
    std::vector<std::function<void()>> drops_;
};
