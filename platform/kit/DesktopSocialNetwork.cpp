#include "platform/kit/DesktopSocialNetwork.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/ProviderHttp.h"

namespace kit {

namespace {

struct HttpReply {
    long status = 0;
    std::string body;
    std::string error;
};

std::string stringMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return std::string();
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

KitUser userFrom(const rapidjson::Value& value) {
    return KitUser{stringMember(value, "id"), stringMember(value, "name")};
}

// Why a request failed, in words for the player's pop-up and the log.
std::string failureText(long status, const std::string& body, const std::string& error) {
    if (status == 0) return "the social network provider cannot be reached: " + error;
    rapidjson::Document reply;
    reply.Parse(body.c_str(), body.size());
    const std::string given = reply.HasParseError() ? std::string() : stringMember(reply, "error");
    if (!given.empty()) return given;
    return "the social network provider answered with status " + std::to_string(status);
}

std::string loginBody(const std::vector<std::string>& permissions) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("permissions");
    writer.StartArray();
    for (const std::string& p : permissions) writer.String(p.c_str(), static_cast<rapidjson::SizeType>(p.size()));
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

std::string errorJson(const std::string& message) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("error");
    writer.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace

std::string DesktopSocialNetwork::providerAddress() const {
    std::string address = engine::UserDefault::getInstance()->getStringForKey(kProviderSetting);
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

void DesktopSocialNetwork::request(
    const std::string& method, const std::string& url, const std::string& body,
    std::function<void(long, const std::string&, const std::string&)> done) {
    // The reply is dropped when this object is gone by then.
    auto reply = std::make_shared<HttpReply>();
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
    const std::string address = providerAddress();
    if (address.empty()) {
        const std::string message = std::string("no social network provider is set (setting \"") +
                                    kProviderSetting + "\")";
        engine::log("social network: %s", message.c_str());
        runOnMainThread(lifeline_.guard([this, message] {
            if (listener_ != nullptr) listener_->onLogin(false, message);
        }));
        return;
    }
    request("POST", address + "/login", loginBody(permissions),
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
                accessToken_ = token;
                const auto user = reply.FindMember("user");
                const KitUser me = user != reply.MemberEnd() ? userFrom(user->value) : KitUser{};
                if (listener_ != nullptr) {
                    listener_->onLogin(true, "");
                    if (!me.id.empty()) listener_->onUserInfo(me);
                }
            });
}

void DesktopSocialNetwork::logout() {
    accessToken_.clear();
    friends_.clear();
}

void DesktopSocialNetwork::graphRequest(const std::string& path, const std::string& method,
                                        const Parameters& parameters, const std::string& tag) {
    const std::string address = providerAddress();
    if (address.empty() || !isLoggedIn()) {
        const std::string reply = errorJson(address.empty() ? "no social network provider is set"
                                                            : "not logged in");
        runOnMainThread(lifeline_.guard([this, tag, reply] {
            if (listener_ != nullptr) listener_->onGraphResponse(tag, reply);
        }));
        return;
    }
    std::string url = address + "/graph/" + (path.size() && path[0] == '/' ? path.substr(1) : path) +
                      "?access_token=" + urlEncode(accessToken_);
    for (const auto& [name, value] : parameters) url += "&" + urlEncode(name) + "=" + urlEncode(value);
    request(method == "POST" ? "POST" : "GET", url, "{}",
            [this, tag](long status, const std::string& body, const std::string& error) {
                const std::string reply = status == 200 ? body : errorJson(failureText(status, body, error));
                if (listener_ != nullptr) listener_->onGraphResponse(tag, reply);
            });
}

void DesktopSocialNetwork::fetchFriends() {
    const std::string address = providerAddress();
    if (address.empty() || !isLoggedIn()) {
        const std::string message = address.empty() ? "no social network provider is set" : "not logged in";
        runOnMainThread(lifeline_.guard([this, message] {
            if (listener_ != nullptr) listener_->onFriendsFetched(false, message);
        }));
        return;
    }
    request("GET", address + "/friends?access_token=" + urlEncode(accessToken_), "",
            [this](long status, const std::string& body, const std::string& error) {
                rapidjson::Document reply;
                reply.Parse(body.c_str(), body.size());
                const rapidjson::Value* list = nullptr;
                if (status == 200 && !reply.HasParseError() && reply.IsObject()) {
                    const auto data = reply.FindMember("data");
                    if (data != reply.MemberEnd() && data->value.IsArray()) list = &data->value;
                }
                if (list == nullptr) {
                    const std::string message = status == 200 ? "the provider's friend list is unreadable"
                                                              : failureText(status, body, error);
                    if (listener_ != nullptr) listener_->onFriendsFetched(false, message);
                    return;
                }
                friends_.clear();
                for (const auto& entry : list->GetArray()) {
                    KitUser user = userFrom(entry);
                    if (!user.id.empty()) friends_.push_back(std::move(user));
                }
                if (listener_ != nullptr) listener_->onFriendsFetched(true, "");
            });
}

}  // namespace kit
