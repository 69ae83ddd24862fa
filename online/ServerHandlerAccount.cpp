// Sign-in and account requests of the server client.
#include <sstream>
#include <unordered_set>

#include "core/DisplayText.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ReplyReader.h"
#include "online/ServerHandler.h"
#include "online/UrlEncode.h"
#include "platform/network/HttpResponse.h"

using engine::network::HttpResponse;

namespace {

// The device token goes only once the host has handed a real one over.
bool isUsableDeviceToken(const std::string& token) { return token != "Error" && token.size() > 25; }

}  // namespace

// --- user.login ---

void ServerHandler::loginToServer(const std::string& googleId, std::function<void(bool)> callback,
                                  const std::string& name) {
    const Ticket ticket = newTicket();
    if (!mayRequest("user.login")) {
        if (callback) callback(false);
        return;
    }
    loginCallback.add(ticket, std::move(callback));
    std::string url = getBaseUrl() + "applicationKey=" + ::urlencode(applicationKey_) + "&type=1" +
                      "&google_id=" + ::urlencode(googleId) + "&name=" + ::urlencode(name);
    const std::string token = VNDataManager::getInstance()->getDeviceToken();
    if (isUsableDeviceToken(token)) url += "&android_push_token=" + ::urlencode(token);
    url += "&methodName=user.login";
    send(url, "user.login", ticket, &ServerHandler::onLoginResponse);
}

void ServerHandler::onLoginResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    if (!judge(response, document)) {
        if (auto cb = loginCallback.take(ticket)) cb(false);
        return;
    }
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    if (reply::hasUint64(msg, "user_id")) {
        userId = reply::getUint64(msg, "user_id");
        accessToken = reply::getString(msg, "access_token");
        if (links.updateChatCredentials) links.updateChatCredentials(userId, accessToken);
        if (auto cb = loginCallback.take(ticket)) cb(true);
        requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusRunning;
        return;
    }
    auto cb = loginCallback.take(ticket);
    if (reply::getInt(&document, "responseCode") == 237 && cb) cb(false);
}

// --- user.linkAccount ---

void ServerHandler::linkFacebookId(const std::string& accountId, int force, std::function<void()> first,
                                   std::function<void()> second) {
    forceLink = force;
    if (!mayRequest("user.linkAccount")) return;
    const Ticket ticket = newTicket();
    linkFirstCallback.add(ticket, std::move(first));
    linkSecondCallback.add(ticket, std::move(second));
    linkForce_[ticket] = force;
    // The server takes every method as a GET; the token is encoded and the
    // client never logs a query.
    const std::string url = getBasicUrl() + "&methodName=user.linkAccount" + "&type=1" +
                            "&account_id=" + ::urlencode(accountId) + "&force_link=" + std::to_string(force);
    send(url, "user.linkAccount", ticket, &ServerHandler::onLinkResponse);
}

void ServerHandler::onLinkResponse(Ticket ticket, const HttpResponse* response) {
    auto first = linkFirstCallback.take(ticket);
    auto second = linkSecondCallback.take(ticket);
    int force = forceLink;
    if (auto it = linkForce_.find(ticket); it != linkForce_.end()) {
        force = it->second;
        linkForce_.erase(it);
    }
    rapidjson::Document document;
    if (!judge(response, document)) return;
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    if (!reply::hasUint64(msg, "user_id")) return;
    const int code = reply::getInt(&document, "responseCode");
    if (code == 1) {
        if (force == 1) {
            userId = reply::getUint64(msg, "user_id");
            accessToken = reply::getString(msg, "access_token");
            VNDataManager::getInstance()->showIndicator("Reconnecting chat");
            if (links.updateChatCredentials) links.updateChatCredentials(userId, accessToken);
            // The chat must leave the old id's channel and join under the
            // new one; the indicator goes whatever the outcome.
            if (links.reconnectChat) links.reconnectChat([] { VNDataManager::getInstance()->hideIndicator(); });
            else VNDataManager::getInstance()->hideIndicator();
            if (first) first();
        } else if (second) {
            second();
        }
    } else if (code == 228 && force == 0 && first) {
        first();
    }
}

// --- user.update ---

void ServerHandler::updatePlayerDetail(std::function<void(int)> callback, const std::string& name,
                                       int profileCategory, int onlinePreference, int gender, int coin,
                                       int lastId, bool switchAccount) {
    if (!mayRequest("user.update")) {
        // Refused: a failure, never the success code.
        if (callback) callback(kUpdateFailed);
        return;
    }
    if (userId == 0 || accessToken.empty()) {
        if (callback) callback(3);
        return;
    }
    const Ticket ticket = newTicket();
    playerUpdateCallback.add(ticket, std::move(callback));
    std::string url = getBasicUrl() + "&methodName=user.update";
    if (!name.empty()) url += "&name=" + ::urlencode(getValidName(name, 25, false));
    if (profileCategory != 0) url += "&profile_category=" + std::to_string(profileCategory);
    if (onlinePreference != 0) url += "&online_preference=" + std::to_string(onlinePreference);
    if (gender != 0) url += "&gender=" + std::to_string(gender);
    if (coin != 0) url += "&coin=" + std::to_string(coin);
    if (lastId != 0) url += "&last_notification_id=" + std::to_string(lastId);
    if (switchAccount) url += "&switch_account=1";
    send(url, "user.update", ticket, &ServerHandler::onUpdateResponse);
}

void ServerHandler::onUpdateResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = playerUpdateCallback.take(ticket);
    if (!cb) return;
    if (!valid) cb(kUpdateFailed);
    else cb(reply::getInt(&document, "responseCode") == 237 ? 2 : 1);
}

// --- user.getDetail ---

void ServerHandler::getPlayerDetails(std::uint64_t otherUserId, std::function<void(BuddyPtr)> callback) {
    if (!mayRequest("user.getDetail")) return;
    const Ticket ticket = newTicket();
    playerDetailsCallback.add(ticket, std::move(callback));
    const std::string url =
        getBasicUrl() + "&methodName=user.getDetail" + "&other_user_id=" + std::to_string(otherUserId);
    send(url, "user.getDetail", ticket, &ServerHandler::onPlayerDetailResponse);
}

void ServerHandler::onPlayerDetailResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = playerDetailsCallback.take(ticket);
    if (!valid) return;
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    if (!reply::hasUint64(msg, "user_id")) {
        if (cb) cb(nullptr);
        return;
    }
    BuddyPtr record = newRecord();
    record->userId = reply::getUint64(msg, "user_id");
    record->name = reply::getString(msg, "name");
    if (reply::getInt(msg, "gender") == 2) record->isMale = false;
    record->statistics[3] = reply::getInt(msg, "coin");
    if (reply::getInt(msg, "online_preference") == 2) record->onlinePreference = false;
    record->facebookId = reply::getUint64(msg, "facebook_id");
    if (record->userId == userId && lastNotificationId == -1)
        lastNotificationId = reply::getInt(msg, "last_notification_id");
    if (reply::getInt(msg, "profile_category") == 2) record->isPictureVisible = false;
    record->statistics[0] = reply::getInt(msg, "total_match");
    record->statistics[1] = reply::getInt(msg, "match_won");
    record->statistics[2] = reply::getInt(msg, "match_lost");
    record->statistics[4] = reply::getInt(msg, "normal_rank");
    record->smartRank = reply::getInt(msg, "smart_rank");
    if (cb) cb(record);
}

// --- buddyRoom.getUserList ---

void ServerHandler::setUserIdAndOnlineStatusForFacebookFriend(const std::string& friendIds,
                                                              std::function<void()> callback) {
    friendIdList = friendIds;
    if (!mayRequest("buddyRoom.getUserList")) return;
    const Ticket ticket = newTicket();
    friendListCallback.add(ticket, std::move(callback));
    askedFriendIds_[ticket] = friendIds;
    const std::string url =
        getBasicUrl() + "&fb_friend_list=" + ::urlencode(friendIds) + "&methodName=buddyRoom.getUserList";
    send(url, "buddyRoom.getUserList", ticket, &ServerHandler::onFriendListResponse);
}

void ServerHandler::onFriendListResponse(Ticket ticket, const HttpResponse* response) {
    auto cb = friendListCallback.take(ticket);
    std::string asked;
    if (auto it = askedFriendIds_.find(ticket); it != askedFriendIds_.end()) {
        asked = std::move(it->second);
        askedFriendIds_.erase(it);
    }
    if (requestStatus[ServerRequestTypeSignIn] != ServerRequestStatusRunning) return;
    rapidjson::Document document;
    if (!judge(response, document)) return;
    // Only ids this request asked about become friends: a stray id would
    // otherwise add a nameless friend to the list.
    std::unordered_set<std::uint64_t> askedIds;
    std::stringstream parts(asked);
    for (std::string part; std::getline(parts, part, ',');) {
        const std::uint64_t id = UserDefaultManager::parseId(part);
        if (id != 0) askedIds.insert(id);
    }
    const rapidjson::Value* list = reply::getArray(reply::getObject(&document, "responseMsg"), "fb_friends");
    if (list != nullptr) {
        for (const rapidjson::Value& entry : list->GetArray()) {
            if (!entry.IsObject()) continue;
            const std::uint64_t facebookId = reply::getUint64(&entry, "facebook_id");
            BuddyPtr found = links.friendByFacebookId ? links.friendByFacebookId(facebookId) : nullptr;
            if (found) {
                found->userId = reply::getUint64(&entry, "user_id");
                if (found->onlinePreference && found->isDetailsFetched)
                    found->status = reply::getInt(&entry, "is_online");
                found->isFavourite = UserDefaultManager::getInstance()->getFavoriteStateForFacbookId(found->userId);
                found->isMale = reply::getInt(&entry, "gender") != 2;
                found->isPictureVisible = reply::getInt(&entry, "profile_category") != 2;
            } else if (askedIds.count(facebookId) != 0 && links.addFetchedFriend) {
                BuddyPtr record = newRecord();
                record->userId = reply::getUint64(&entry, "user_id");
                record->facebookId = facebookId;
                record->status = reply::getInt(&entry, "is_online");
                if (reply::getInt(&entry, "gender") == 2) record->isMale = false;
                if (reply::getInt(&entry, "profile_category") == 2) record->isPictureVisible = false;
                links.addFetchedFriend(record);
            }
        }
    }
    if (cb) cb();
}
