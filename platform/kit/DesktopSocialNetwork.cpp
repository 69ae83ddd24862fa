/*
 * Talks to a social network provider over HTTP and turns its JSON replies into listener calls. An
 * operation first asks refused whether a request can go, then sends it through request, whose
 * callback updates the token or the friend list before the listener hears of it. The access token
 * doubles as the logged-in flag. It is kept in a session file, read once at the first init,
 * rewritten at login and removed at logout.
 */
#include "platform/kit/DesktopSocialNetwork.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/ProviderHttp.h"
#include "platform/kit/ProviderJson.h"

namespace kit {

namespace {

// Holds the three parts of a reply between its arrival and its delivery.
struct HttpReply {
    long status = 0;
    std::string body;
    std::string error;
};

}  // namespace

// Trailing slashes are dropped because the callers add their own: a setting ending in "/social//"
// becomes "/social", and the login route "/social/login". It is read anew at each call, so a
// changed setting takes effect at once.
std::string DesktopSocialNetwork::providerAddress() const {
    std::string address = engine::UserDefault::getInstance()->getStringForKey(kProviderSetting);
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

std::string DesktopSocialNetwork::sessionOwner() const {
    const std::string identity =
        engine::UserDefault::getInstance()->getStringForKey(kProviderIdentitySetting);
    return identity.empty() ? providerAddress() : identity;
}

namespace {

std::string sessionPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + DesktopSocialNetwork::kSessionFile;
}

}  // namespace

void DesktopSocialNetwork::init(SocialNetworkListener* listener) {
    listener_ = listener;
    restoreSession();
}

void DesktopSocialNetwork::restoreSession() {
    // Only the first call reads the file, so a repeated init cannot overwrite the token of the
    // current session.
    if (restored_) return;
    restored_ = true;
    std::ifstream in(sessionPath());
    std::string owner, token;
    // The order matches keepSession: the owner on the first line, the token on the second. A file
    // that lacks either line, or has an empty token, counts as no session.
    if (!std::getline(in, owner) || !std::getline(in, token) || token.empty()) return;
    if (owner != sessionOwner()) return;  // another network's token
    accessToken_ = token;
}

void DesktopSocialNetwork::keepSession() const {
    const std::string path = sessionPath();
    // The session is written beside the real file and then renamed over it, so a write that fails
    // halfway leaves the previous session intact.
    const std::string temporary = path + ".new";
    {
        // Owner-only from the start: the token never sits in a readable file.
        const mode_t old = umask(077);
        // The mask belongs to the whole process, so it is changed only for the moment this open
        // may create the file, then put back.
        std::ofstream out(temporary, std::ios::trunc);
        umask(old);
        out << sessionOwner() << "\n" << accessToken_ << "\n";
        if (!out.flush()) {
            engine::log("social network: cannot keep the session in %s", path.c_str());
            return;
        }
    }
    // The mask affects only newly created files; a temporary left by an earlier run keeps its old
    // mode until this call. The stream is already closed by the end of the block above.
    chmod(temporary.c_str(), 0600);
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        engine::log("social network: cannot keep the session in %s", path.c_str());
}

void DesktopSocialNetwork::forgetSession() const { std::remove(sessionPath().c_str()); }

std::string DesktopSocialNetwork::routeAddress(const std::string& route) const {
    // The token is escaped because characters such as "&" or "+" would otherwise change the
    // meaning of the query.
    return providerAddress() + "/" + route + "?access_token=" + urlEncode(accessToken_);
}

// The provider is checked first, so with neither a provider nor a login the message names the
// missing setting. login passes false for needsLogin, since it is the call that obtains the token.
bool DesktopSocialNetwork::refused(const Tell& tell, bool needsLogin) {
    std::string why;
    if (providerAddress().empty()) {
        why = std::string("no social network provider is set (setting \"") + kProviderSetting + "\")";
    } else if (needsLogin && !isLoggedIn()) {
        why = "not logged in";
    }
    if (why.empty()) return false;
    tellLater(tell, why);
    return true;
}

void DesktopSocialNetwork::tellLater(const Tell& tell, const std::string& why) {
    engine::log("social network: %s", why.c_str());
    // tell and why are copied into the queued call, as the caller's own are gone by the time it
    // runs. The listener is tested then, not now.
    runOnMainThread(lifeline_.guard([this, tell, why] {
        if (listener_ != nullptr) tell(*listener_, why);
    }));
}

void DesktopSocialNetwork::request(
    const std::string& method, const std::string& url, const std::string& body,
    std::function<void(long, const std::string&, const std::string&)> done) {
    // The reply is dropped when this object is gone by then.
    auto reply = std::make_shared<HttpReply>();
    // The guarded call takes no arguments, so the reply travels in a shared HttpReply that the
    // HTTP callback fills before it calls deliver. This guard is also why the callbacks passed to
    // request may capture this.
    std::function<void()> deliver =
        lifeline_.guard([reply, done = std::move(done)] { done(reply->status, reply->body, reply->error); });
    providerRequest(method, url, body,
                    [reply, deliver = std::move(deliver)](long status, const std::string& text,
                                                          const std::string& error) {
                        *reply = HttpReply{status, text, error};
                        deliver();
                    });
}

void DesktopSocialNetwork::login(const std::vector<std::string>& permissions) {
    const Tell tell = [](SocialNetworkListener& l, const std::string& why) { l.onLogin(false, why); };
    if (refused(tell, false)) return;
    request("POST", providerAddress() + "/login", JsonBody().texts("permissions", permissions).done(),
            [this](long status, const std::string& body, const std::string& error) {
                rapidjson::Document reply;
                reply.Parse(body.c_str(), body.size());
                const std::string token =
                    status == 200 && !reply.HasParseError() ? stringMember(reply, "access_token") : "";
                if (token.empty()) {
                    const std::string message = status == 200 ? "the provider gave no access token"
                                                              : failureText(status, body, error);
                    engine::log("social network: login failed: %s", message.c_str());
                    if (listener_ != nullptr) listener_->onLogin(false, message);
                    return;
                }
                // The token is set and stored before the listener is told, so a request made from
                // onLogin already counts as logged in.
                accessToken_ = token;
                keepSession();
                const auto user = reply.FindMember("user");
                const KitUser me = user != reply.MemberEnd() ? userFrom(user->value) : KitUser{};
                if (listener_ != nullptr) {
                    listener_->onLogin(true, "");
                    // The user is optional in the reply: without an id the login still succeeds,
                    // and only this second call is left out.
                    if (!me.id.empty()) listener_->onGetUserInfo(me);
                }
            });
}

void DesktopSocialNetwork::logout() {
    // Marks the session as dealt with, so an init that comes after a logout does not look for one
    // to restore.
    restored_ = true;
    accessToken_.clear();
    friends_.clear();
    forgetSession();
}

void DesktopSocialNetwork::graphRequest(const std::string& path, const std::string& method,
                                        const Parameters& parameters, const std::string& tag) {
    // The tag goes with the failure too, so the listener can match the error JSON to its request.
    const Tell tell = [tag](SocialNetworkListener& l, const std::string& why) { l.onAPI(tag, errorJson(why)); };
    if (refused(tell)) return;
    // A leading slash is dropped, so "/me" and "me" both lead to "/graph/me". An empty path is
    // allowed; the size test guards the look at its first character.
    std::string url = providerAddress() + "/graph/" + (path.size() && path[0] == '/' ? path.substr(1) : path) +
                      "?access_token=" + urlEncode(accessToken_);
    for (const auto& [name, value] : parameters) url += "&" + urlEncode(name) + "=" + urlEncode(value);
    // Any method other than exactly "POST" is sent as GET, and the parameters go in the address
    // for both.
    request(method == "POST" ? "POST" : "GET", url, "{}",
            [this, tag](long status, const std::string& body, const std::string& error) {
                const std::string reply = status == 200 ? body : errorJson(failureText(status, body, error));
                if (listener_ != nullptr) listener_->onAPI(tag, reply);
            });
}

void DesktopSocialNetwork::fetchFriends() {
    const Tell tell = [](SocialNetworkListener& l, const std::string& why) { l.onFetchFriends(false, why); };
    if (refused(tell)) return;
    request("GET", routeAddress("friends"), "",
            [this](long status, const std::string& body, const std::string& error) {
                rapidjson::Document reply;
                reply.Parse(body.c_str(), body.size());
                // list stays null unless the reply is an object whose "data" is an array, which
                // puts bad statuses, broken JSON and wrong shapes on one failure path.
                const rapidjson::Value* list = nullptr;
                if (status == 200 && !reply.HasParseError() && reply.IsObject()) {
                    const auto data = reply.FindMember("data");
                    if (data != reply.MemberEnd() && data->value.IsArray()) list = &data->value;
                }
                if (list == nullptr) {
                    const std::string message = status == 200 ? "the provider's friend list is unreadable"
                                                              : failureText(status, body, error);
                    if (listener_ != nullptr) listener_->onFetchFriends(false, message);
                    return;
                }
                // Cleared only once a usable list has arrived, so a failed fetch keeps the friends
                // already known. Entries without an id are left out.
                friends_.clear();
                for (const auto& entry : list->GetArray()) {
                    KitUser user = userFrom(entry);
                    if (!user.id.empty()) friends_.push_back(std::move(user));
                }
                if (listener_ != nullptr) listener_->onFetchFriends(true, "");
            });
}

}  // namespace kit
