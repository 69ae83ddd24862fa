#pragma once

#include <functional>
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
//   POST ADDRESS/permissions?access_token=T {"permissions":[...]} -> {"granted":[...]}
//   POST ADDRESS/share?access_token=T {"kind":"link"|"photo","dialog":B,"title","text",
//        "link","picture" | "photo": base64 bytes} -> {"post_id":"..."} or {"cancelled":true}
//   GET  ADDRESS/invitable_friends?access_token=T -> {"data":[{"id":"...","name":"..."}]}
//   POST ADDRESS/invite?access_token=T {"ids":[...],"title","text"} -> {...}
//   POST ADDRESS/app_invite?access_token=T {"app_link","picture"} -> {...}
// A status other than 200 is a failure; its "error" text, if any, is the
// message. Without a provider, or before login, a call fails at the next
// frame with a message that says so.
class DesktopSocialNetwork : public SocialNetwork {
public:
    static constexpr const char* kProviderSetting = "SocialNetworkProvider";
    // What the kept session belongs to, when set: a provider that a host
    // starts itself on an address of the moment (a new port each launch)
    // is named by what stays of it. Unset, the session belongs to the
    // provider's address.
    static constexpr const char* kProviderIdentitySetting = "SocialNetworkProviderIdentity";

    // The session is kept in this file of the writable folder (owner-only),
    // as a phone's social-network app keeps it between launches.
    static constexpr const char* kSessionFile = "social_session";

    void init(SocialNetworkListener* listener) override;
    bool isLoggedIn() const override { return !accessToken_.empty(); }
    void login(const std::vector<std::string>& permissions) override;
    void logout() override;
    std::string getAccessToken() const override { return accessToken_; }
    void graphRequest(const std::string& path, const std::string& method,
                      const Parameters& parameters, const std::string& tag) override;
    void fetchFriends() override;
    std::vector<KitUser> getFriends() const override { return friends_; }
    void requestPermissions(const std::vector<std::string>& permissions) override;
    void share(const SocialPost& post, bool dialog) override;
    void requestInvitableFriends() override;
    void inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                    const std::string& text) override;
    void inviteFriends(const std::string& appLink, const std::string& pictureAddress) override;

private:
    using Tell = std::function<void(SocialNetworkListener& listener, const std::string& why)>;

    std::string providerAddress() const;
    // The identity, else the address.
    std::string sessionOwner() const;
    // The session kept by the last launch, when it was made with the same
    // provider; written at login, removed at logout.
    void restoreSession();
    void keepSession() const;
    void forgetSession() const;
    // ADDRESS/ROUTE?access_token=T
    std::string routeAddress(const std::string& route) const;
    // True when no request can go (no provider, not logged in); the reason
    // is told through `tell` at the next frame.
    bool refused(const Tell& tell, bool needsLogin = true);
    // Logs why a call fails and tells the listener at the next frame.
    void tellLater(const Tell& tell, const std::string& why);
    // Sends the request and hands the reply to done on the main thread,
    // unless this object is gone by then.
    void request(const std::string& method, const std::string& url, const std::string& body,
                 std::function<void(long status, const std::string& body, const std::string& error)> done);

    SocialNetworkListener* listener_ = nullptr;
    std::string accessToken_;
    std::vector<KitUser> friends_;
    bool restored_ = false;
    Lifeline lifeline_;
};

}  // namespace kit
