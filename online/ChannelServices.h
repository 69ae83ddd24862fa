#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/BuddyDetail.h"
#include "online/ChatMessage.h"

// What the socket channels, the chat history and the unknown-sender lookup
// take from the server client and the social-network manager. Those managers
// fill the entries when they start (tests fill them directly); an empty
// entry reads as "nobody signed in" or "nothing known".
class ChannelServices {
public:
    using BuddyPtr = std::shared_ptr<BuddyDetail>;

    struct Identity {
        std::uint64_t userId = 0;
        std::string accessToken;
        int roomId = 0;
        int roomPlayerId = 0;
    };

    static ChannelServices* getInstance();
    // Back to nothing set (tests).
    void reset();

    Identity currentIdentity() const { return identity ? identity() : Identity(); }
    // "https://" host ":" socketPort + path; empty while no host is set.
    std::string socketUrl(const std::string& path) const;
    // "https://" host[:restPort] "/V3/PHP/rest.php?"; empty without a host.
    std::string restBase() const;

    // The server client: the signed-in id and token, and the joined room.
    std::function<Identity()> identity;
    std::string host;
    int socketPort = 3000;
    int restPort = 0;  // 0: the https default
    std::string applicationKey;
    // "user.getDetail" for one user; the callback gets null when it failed.
    // Each request keeps its own callback.
    std::function<void(std::uint64_t userId, std::function<void(BuddyPtr)> callback)> getPlayerDetails;

    // The social-network manager: its record of a user, adding a record, and
    // the listener for messages from senders who were not known.
    std::function<BuddyPtr(std::uint64_t userId)> buddyByUserId;
    std::function<void(const BuddyPtr&)> addNewBuddyDetail;
    std::function<void(const ChatMessagePtr&)> unknownSenderListener;

private:
    ChannelServices() = default;
};
