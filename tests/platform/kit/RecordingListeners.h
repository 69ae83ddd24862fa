#pragma once

#include <string>
#include <vector>

#include "platform/kit/GamesAccount.h"
#include "platform/kit/Share.h"
#include "platform/kit/SocialNetwork.h"

// Listeners that write down what the kit told them, one text per notice.
struct RecordingListener : kit::GamesAccountListener, kit::SocialNetworkListener, kit::ShareListener {
    std::vector<std::string> heard;

    void onConnectionStatusChanged(int status) override { heard.push_back("status " + std::to_string(status)); }
    void onLogin(bool ok, const std::string& message) override {
        heard.push_back(std::string("login ") + (ok ? "ok" : "failed") + (message.empty() ? "" : ": " + message));
    }
    void onGraphResponse(const std::string& tag, const std::string& json) override {
        heard.push_back("graph " + tag + " " + json);
    }
    void onFriendsFetched(bool ok, const std::string& message) override {
        heard.push_back(std::string("friends ") + (ok ? "ok" : "failed") + (message.empty() ? "" : ": " + message));
    }
    void onUserInfo(const kit::KitUser& user) override { heard.push_back("user " + user.id + " " + user.name); }
    void onShareResult(bool ok, const std::string& message) override {
        heard.push_back(std::string("share ") + (ok ? "ok" : "failed") + ": " + message);
    }
};
