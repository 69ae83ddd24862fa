// Leaderboard, problem-report, version, block and report requests.
#include "core/UserDefaultManager.h"
#include "online/BuildVersion.h"
#include "online/ReplyReader.h"
#include "online/ServerHandler.h"
#include "online/UrlEncode.h"
#include "platform/network/HttpResponse.h"

using engine::network::HttpResponse;

namespace {

// The rows of a player list under the reply's "responseMsg": the ids and the
// name of each object row (others are skipped), then what `more` reads.
ServerHandler::BuddyList readPlayerRows(const rapidjson::Document& document, const char* listKey,
                                        const std::function<void(const rapidjson::Value&, BuddyDetail&)>& more) {
    ServerHandler::BuddyList rows;
    const rapidjson::Value* list = reply::getArray(reply::getObject(&document, "responseMsg"), listKey);
    if (!list) return rows;
    for (const rapidjson::Value& row : list->GetArray()) {
        if (!row.IsObject()) continue;
        auto record = std::make_shared<BuddyDetail>();
        record->userId = reply::getUint64(&row, "user_id");
        record->facebookId = reply::getUint64(&row, "facebook_id");
        record->name = reply::getString(&row, "name");
        if (more) more(row, *record);
        rows.push_back(std::move(record));
    }
    return rows;
}

}  // namespace

// --- leaderboards ---

void ServerHandler::getLeaderboardData(LeaderboardType type, std::function<void(BuddyList)> callback, int limit) {
    if (!mayRequest("leaderboard")) return;
    const Ticket ticket = newTicket();
    leaderboardCallback.add(ticket, std::move(callback));
    std::string url = getBasicUrl();
    if (type == LeaderboardTypeFriends && !friendIdList.empty()) {
        url += "&methodName=leaderboard.friends&fb_friends_id=" +
               ::urlencode(UserDefaultManager::getInstance()->getFacebookPlayerId() + "," + friendIdList);
    } else {
        url += "&methodName=leaderboard.global";
    }
    url += "&limit=" + std::to_string(limit);
    send(url, "leaderboard", ticket, &ServerHandler::onLeaderboardResponse);
}

void ServerHandler::onLeaderboardResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = leaderboardCallback.take(ticket);
    if (!valid) return;
    BuddyList rows = readPlayerRows(document, "leaderboard", [](const rapidjson::Value& row, BuddyDetail& record) {
        record.statistics[4] = reply::getInt(&row, "normal_rank");
        record.statistics[3] = reply::hasInt(&row, "total_score") ? reply::getInt(&row, "total_score")
                                                                 : reply::getInt(&row, "total_coin");
        if (reply::getInt(&row, "gender") == 2) record.isMale = false;
        if (reply::getInt(&row, "profile_category") == 2) record.isPictureVisible = false;
    });
    if (cb) cb(std::move(rows));
}

// --- problem report ---

void ServerHandler::sendDebugData(const std::string& data, std::function<void(int)> callback) {
    if (!mayRequest("user.addDebugData")) return;
    const Ticket ticket = newTicket();
    debugDataCallback.add(ticket, std::move(callback));
    send(getBasicUrl() + "&methodName=user.addDebugData" + "&data=" + ::urlencode(data), "user.addDebugData",
         ticket, &ServerHandler::onDebugDataResponse);
}

void ServerHandler::onDebugDataResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = debugDataCallback.take(ticket);
    // A valid reply without an id gives 0, which no report takes as a receipt.
    if (valid && cb) cb(reply::getInt(reply::getObject(&document, "responseMsg"), "transaction_id"));
}

// --- server version ---

void ServerHandler::getServerVersion(std::function<void(bool)> callback) {
    if (!mayRequest("config.get")) return;
    const Ticket ticket = newTicket();
    serverVersionCallback.add(ticket, std::move(callback));
    send(getBaseUrl() + "applicationKey=" + ::urlencode(applicationKey_) + "&methodName=config.get", "config.get",
         ticket, &ServerHandler::onServerVersionResponse);
}

void ServerHandler::onServerVersionResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = serverVersionCallback.take(ticket);
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    if (!valid || !reply::hasString(msg, "android_build_version") || !reply::hasString(msg, "ios_build_version"))
        return;
    // Part by part against the build that is installed.
    if (isNewerBuildVersion(reply::getString(msg, "android_build_version"), installedBuildVersion) && cb) cb(true);
}

// --- blocking and reports ---

void ServerHandler::blockUser(std::uint64_t otherUserId, std::function<void(bool)> callback, int type) {
    if (!mayRequest("user.block")) return;
    const Ticket ticket = newTicket();
    blockCallback.add(ticket, std::move(callback));
    std::string url = getBasicUrl() + "&methodName=user.block" + "&other_user_id=" + std::to_string(otherUserId);
    if (type == 1) url += "&type=1";
    else if (type == 2) url += "&type=2";
    send(url, "user.block", ticket, &ServerHandler::onBlockResponse);
}

void ServerHandler::onBlockResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = blockCallback.take(ticket);
    if (valid && reply::getInt(&document, "responseCode") == 1 && cb) cb(true);
}

void ServerHandler::reportUserMessage(std::uint64_t, const std::string& messageId, const std::string& message,
                                      int chatType) {
    if (!mayRequest("user.report")) return;
    const std::string url = getBasicUrl() + "&methodName=user.report" + "&chat_type=" + std::to_string(chatType) +
                            "&message_id=" + ::urlencode(messageId) + "&message=" + ::urlencode(message);
    sendUnticketed(url, "user.report", &ServerHandler::onReportUserMessageResponse);
}

void ServerHandler::onReportUserMessageResponse(const HttpResponse* response) {
    rapidjson::Document document;
    if (!judge(response, document)) return;
    (void)reply::getInt(&document, "responseCode");
}

void ServerHandler::getBlockedUserData(std::function<void(BuddyList)> callback) {
    if (!mayRequest("user.blockedList")) return;
    const Ticket ticket = newTicket();
    blockedListCallback.add(ticket, std::move(callback));
    send(getBasicUrl() + "&methodName=user.blockedList", "user.blockedList", ticket,
         &ServerHandler::onBlockedListResponse);
}

void ServerHandler::onBlockedListResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = blockedListCallback.take(ticket);
    if (!valid) return;
    BuddyList rows = readPlayerRows(document, "player_list", nullptr);
    if (cb) cb(std::move(rows));
}
