#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/BuddyDetail.h"
#include "online/ChatMessage.h"

// What the socket channels, the chat history and the unknown-sender lookup
// take from the server client and the social-network manager. An entry left
// empty falls back to the server client (ServerHandler) and the friend
// records it is linked to; tests set the entries directly.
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

    Identity currentIdentity() const;
    // The host set here, else the server client's.
    std::string serverHost() const;
    std::string serverApplicationKey() const;
    void requestPlayerDetails(std::uint64_t userId, std::function<void(BuddyPtr)> callback) const;
    BuddyPtr findBuddy(std::uint64_t userId) const;
    void addBuddy(const BuddyPtr& buddy) const;
    // Hands a looked-up sender's message to the unknown-sender listener set
    // here, else to the social-network manager's.
    void notifyUnknownSender(const ChatMessagePtr& message) const;

    // Lends the server client the chat channel and the history (its
    // credential updates, forced chat reconnects and game requests to
    // store); slots it already has filled are left alone.
    static void installServerLinks();
    // "https://" host ":" socketPort + path; empty while no host is set.
    std::string socketUrl(const std::string& path) const;
    // "https://" host[:restPort] "/V3/PHP/rest.php?"; empty without a host.
    std::string restBase() const;

    // The server client: the signed-in id and token, and the joined room.
    std::function<Identity()> identity;
    std::string host;
    int socketPort = 3000;
    // The roots the channels trust: "cacert.pem" through the file search
    // paths, or a file a host names.
    std::string caFile = kDefaultCaFile;
    static constexpr const char* kDefaultCaFile = "cacert.pem";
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
