/*
 * Turns callbacks from three kit listener interfaces into short strings in one vector, so a test
 * can compare outcomes and their order with plain literals. Because the interfaces share that
 * vector, the order of notices from different parts of the kit is kept as well.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/kit/GamesAccount.h"
#include "platform/kit/Share.h"
#include "platform/kit/SocialNetwork.h"

// Listeners that write down what the kit told them, one text per notice.
struct RecordingListener : kit::GamesAccountListener, kit::SocialNetworkListener, kit::ShareListener {
    // Grows until a test clears it, so an index such as heard[2] counts from the last clear.
    std::vector<std::string> heard;

    void onConnectionStatusChanged(int status) override { heard.push_back("status " + std::to_string(status)); }
    void onLogin(bool ok, const std::string& message) override {
        // An empty message leaves out the colon: "login ok", but "login failed: cancelled".
        heard.push_back(std::string("login ") + (ok ? "ok" : "failed") + (message.empty() ? "" : ": " + message));
    }
    void onSharedSuccess(const std::string& message) override { heard.push_back("shared: " + message); }
    // Begins like a failed onShareResult, so the text alone does not tell which interface spoke.
    void onSharedFailed(const std::string& message) override { heard.push_back("share failed: " + message); }
    void onSharedCancel() override { heard.push_back("share cancelled"); }
    void onAPI(const std::string& tag, const std::string& json) override { heard.push_back("graph " + tag + " " + json); }
    void onPermission(bool ok, const std::string& message) override { heard.push_back(outcome("permission", ok, message)); }
    void onFetchFriends(bool ok, const std::string& message) override { heard.push_back(outcome("friends", ok, message)); }
    void onRequestInvitableFriends(const std::string& json) override { heard.push_back("invitable " + json); }
    void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) override {
        heard.push_back(outcome("invite", ok, message));
    }
    void onInviteFriendsResult(bool ok, const std::string& message) override {
        heard.push_back(outcome("app invite", ok, message));
    }
    void onGetUserInfo(const kit::KitUser& user) override { heard.push_back("user " + user.id + " " + user.name); }
    // ("friends", false, "try later") gives "friends failed: try later".
    static std::string outcome(const char* what, bool ok, const std::string& message) {
        return std::string(what) + (ok ? " ok" : " failed") + (message.empty() ? "" : ": " + message);
    }
    void onShareResult(bool ok, const std::string& message) override {
        // Unlike outcome(), this writes the colon even when the message is empty.
        heard.push_back(std::string("share ") + (ok ? "ok" : "failed") + ": " + message);
    }
};
