#include "online/ChannelServices.h"

ChannelServices* ChannelServices::getInstance() {
    static ChannelServices instance;
    return &instance;
}

void ChannelServices::reset() {
    identity = nullptr;
    host.clear();
    socketPort = 3000;
    restPort = 0;
    applicationKey.clear();
    getPlayerDetails = nullptr;
    buddyByUserId = nullptr;
    addNewBuddyDetail = nullptr;
    unknownSenderListener = nullptr;
}

std::string ChannelServices::socketUrl(const std::string& path) const {
    if (host.empty()) return {};
    return "https://" + host + ":" + std::to_string(socketPort) + path;
}

std::string ChannelServices::restBase() const {
    if (host.empty()) return {};
    std::string base = "https://" + host;
    if (restPort > 0) base += ":" + std::to_string(restPort);
    return base + "/V3/PHP/rest.php?";
}
