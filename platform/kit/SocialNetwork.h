#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/kit/KitUser.h"

namespace kit {

// Receives the social network's notifications, on the engine's main thread.
class SocialNetworkListener {
public:
    virtual ~SocialNetworkListener() = default;
    virtual void onLogin(bool ok, const std::string& message) = 0;
    // The reply to graphRequest: its tag and the reply's JSON text.
    virtual void onGraphResponse(const std::string& tag, const std::string& json) = 0;
    virtual void onFriendsFetched(bool ok, const std::string& message) = 0;
    // Sent by the kit on its own once it knows the logged-in user.
    virtual void onUserInfo(const KitUser& user) = 0;
};

// The social-network account: login, graph requests, the friend list.
class SocialNetwork {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~SocialNetwork() = default;

    virtual void init(SocialNetworkListener* listener) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void login(const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
    virtual std::string getAccessToken() const = 0;
    // method: "GET" or "POST".
    virtual void graphRequest(const std::string& path, const std::string& method,
                              const Parameters& parameters, const std::string& tag) = 0;
    virtual void fetchFriends() = 0;
    // The friends of the last successful fetch.
    virtual std::vector<KitUser> getFriends() const = 0;
};

}  // namespace kit
