#pragma once

#include <string>
#include <vector>

#include "platform/kit/MainThread.h"
#include "platform/kit/SocialNetwork.h"

namespace kit {

// The social network of a desktop, reached through a provider whose address
// is the setting "SocialNetworkProvider" (for example
// "https://127.0.0.1:8443/social"). Requests go through the engine's HTTP
// client (TLS verified; call from the main thread); their outcomes come back
// on the main thread, never inside the call. The provider answers JSON:
//   POST ADDRESS/login {"permissions":[...]}
//        -> {"access_token":"...","user":{"id":"...","name":"..."}}
//   GET  ADDRESS/friends?access_token=T -> {"data":[{"id":"...","name":"..."}]}
//   GET|POST ADDRESS/graph/PATH?access_token=T&NAME=VALUE... -> any JSON
// A status other than 200 is a failure; its "error" text, if any, is the
// message.
class DesktopSocialNetwork : public SocialNetwork {
public:
    static constexpr const char* kProviderSetting = "SocialNetworkProvider";

    void init(SocialNetworkListener* listener) override { listener_ = listener; }
    bool isLoggedIn() const override { return !accessToken_.empty(); }
    void login(const std::vector<std::string>& permissions) override;
    void logout() override;
    std::string getAccessToken() const override { return accessToken_; }
    void graphRequest(const std::string& path, const std::string& method,
                      const Parameters& parameters, const std::string& tag) override;
    void fetchFriends() override;
    std::vector<KitUser> getFriends() const override { return friends_; }

private:
    std::string providerAddress() const;
    // Sends the request and hands the reply to done on the main thread,
    // unless this object is gone by then.
    void request(const std::string& method, const std::string& url, const std::string& body,
                 std::function<void(long status, const std::string& body, const std::string& error)> done);

    SocialNetworkListener* listener_ = nullptr;
    std::string accessToken_;
    std::vector<KitUser> friends_;
    Lifeline lifeline_;
};

}  // namespace kit
