#include "online/ChannelServices.h"

#include "online/ChatHistroyHandler.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "platform/engine/UserDefault.h"

ChannelServices* ChannelServices::getInstance() {
    static ChannelServices instance;
    return &instance;
}

void ChannelServices::reset() {
    identity = nullptr;
    host.clear();
    socketPort = 3000;
    caFile = kDefaultCaFile;
    restPort = 0;
    applicationKey.clear();
    getPlayerDetails = nullptr;
    buddyByUserId = nullptr;
    addNewBuddyDetail = nullptr;
    unknownSenderListener = nullptr;
}

ChannelServices::Identity ChannelServices::currentIdentity() const {
    if (identity) return identity();
    const ServerHandler* server = ServerHandler::getInstance();
    Identity id;
    id.userId = server->userId;
    id.accessToken = server->accessToken;
    id.roomId = server->roomId;
    id.roomPlayerId = server->roomUserId;
    return id;
}

std::string ChannelServices::serverHost() const {
    return host.empty() ? ServerHandler::getInstance()->getHost() : host;
}

std::string ChannelServices::serverApplicationKey() const {
    if (!host.empty()) return applicationKey;
    return engine::UserDefault::getInstance()->getStringForKey(ServerHandler::kApplicationKeyKey, "");
}

void ChannelServices::requestPlayerDetails(std::uint64_t userId, std::function<void(BuddyPtr)> callback) const {
    if (getPlayerDetails) getPlayerDetails(userId, std::move(callback));
    else ServerHandler::getInstance()->getPlayerDetails(userId, std::move(callback));
}

ChannelServices::BuddyPtr ChannelServices::findBuddy(std::uint64_t userId) const {
    if (buddyByUserId) return buddyByUserId(userId);
    const auto& links = ServerHandler::getInstance()->links;
    return links.friendByUserId ? links.friendByUserId(userId) : nullptr;
}

void ChannelServices::addBuddy(const BuddyPtr& buddy) const {
    if (addNewBuddyDetail) {
        addNewBuddyDetail(buddy);
        return;
    }
    const auto& links = ServerHandler::getInstance()->links;
    if (links.addChatPartner) links.addChatPartner(buddy);
}

void ChannelServices::notifyUnknownSender(const ChatMessagePtr& message) const {
    if (unknownSenderListener) {
        auto listener = unknownSenderListener;
        listener(message);
        return;
    }
    const auto& links = ServerHandler::getInstance()->links;
    if (links.unknownSender) links.unknownSender(message);
}

void ChannelServices::installServerLinks() {
    OnlineLinks& links = ServerHandler::getInstance()->links;
    if (!links.updateChatCredentials) {
        links.updateChatCredentials = [](std::uint64_t, const std::string&) {
            ChatSocketServerHandler::getInstance()->updateUserIdAndAccessToken();
        };
    }
    if (!links.reconnectChat) {
        links.reconnectChat = [](std::function<void()> done) {
            ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
            chat->disconnectSocket();
            chat->reconnectChat([done](bool) {
                if (done) done();
            });
        };
    }
    if (!links.addNewMessageForUser) {
        links.addNewMessageForUser = [](const ChatMessagePtr& message) {
            ChatHistroyHandler::getInstance()->addNewMessageForUser(message);
        };
    }
}

std::string ChannelServices::socketUrl(const std::string& path) const {
    const std::string h = serverHost();
    if (h.empty()) return {};
    return "https://" + h + ":" + std::to_string(socketPort) + path;
}

std::string ChannelServices::restBase() const {
    if (host.empty()) {
        ServerHandler* server = ServerHandler::getInstance();
        return server->getHost().empty() ? std::string() : server->getBaseUrl();
    }
    std::string base = "https://" + host;
    if (restPort > 0) base += ":" + std::to_string(restPort);
    return base + "/V3/PHP/rest.php?";
}
