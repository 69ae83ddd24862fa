// Notification polling: notification.get and what its reply does.
#include <algorithm>

#include "online/PeekNotificationHandler.h"
#include "online/PeekNotificationWithType.h"
#include "online/ReplyReader.h"
#include "online/ServerHandler.h"
#include "platform/network/HttpResponse.h"

using engine::network::HttpResponse;

void ServerHandler::getNotifications(int lastId) {
    lastNotificationId = lastId;
    if (!mayRequest("notification.get")) return;
    const std::string url = getBasicUrl() + "&methodName=notification.get" + "&limit=" +
                            std::to_string(kNotificationLimit) + "&last_notification_id=" + std::to_string(lastId);
    sendUnticketed(url, "notification.get", &ServerHandler::onGetNotificationsResponse);
}

namespace {

// The server's friend-activity kinds as notices; -1 for the kinds ignored.
int noticeTypeFor(int notificationType) {
    switch (notificationType) {
        case 3: return PeekNotificationTypeLeaderboardRankUp;
        case 4: return PeekNotificationTypeFriendLeftRoom;
        case 5: return PeekNotificationTypeFriendJoinedGame;
        case 6: return PeekNotificationTypeFriendLoggedIn;
        default: return -1;
    }
}

}  // namespace

void ServerHandler::onGetNotificationsResponse(const HttpResponse* response) {
    // Polling stopped (or an alert idled it): the reply is dropped before it
    // is judged, so a late alert code shows nothing either.
    if (requestStatus[ServerRequestTypeNotification] != ServerRequestStatusRunning) return;
    rapidjson::Document document;
    if (!judge(response, document)) return;
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    const int newest = reply::getInt(msg, "last_notification_id");
    const int handledBefore = lastNotificationId;
    if (newest <= handledBefore) return;

    // Only items above the id already handled count (a slow reply may
    // repeat what a quicker one brought), and the stored id advances to the
    // last item handled: the server sends at most the limit, and what lies
    // beyond it is fetched by the next poll.
    int advanced = newest;
    const rapidjson::Value* content = reply::getArray(msg, "content");
    if (content != nullptr && !content->Empty()) {
        int highest = handledBefore;
        for (const rapidjson::Value& item : content->GetArray())
            highest = std::max(highest, reply::getInt(&item, "notification_id"));
        advanced = std::min(newest, highest);
        if (advanced <= handledBefore) advanced = newest;
    }
    lastNotificationId = advanced;
    updatePlayerDetail(nullptr, "", 0, 0, 0, 0, lastNotificationId, false);

    if (content == nullptr) return;
    for (const rapidjson::Value& item : content->GetArray()) {
        if (!item.IsObject()) continue;
        const int id = reply::getInt(&item, "notification_id");
        if (!reply::hasInt(&item, "notification_type")) continue;
        if (id <= handledBefore || id > advanced) continue;
        const int type = reply::getInt(&item, "notification_type");
        if (type == 1) {
            const rapidjson::Value* data = reply::getObject(&item, "data");
            Notification request;
            request.notificationId = id;
            request.notificationType = 1;
            request.roomId = reply::getInt(data, "room_id");
            request.senderUserId = reply::getUint64(data, "user_id");
            request.roomUserId = reply::getInt(data, "room_user_id");
            request.message = reply::getString(&item, "message");
            request.messageId = reply::getString(&item, "message_id");
            request.state = NotificationStateUnanswered;

            auto message = std::make_shared<ChatMessage>();
            message->senderId = request.senderUserId;
            message->receiverId = userId;
            message->messageId = request.messageId;
            message->isGameRequest = true;
            message->request = request;
            if (links.addNewMessageForUser) links.addNewMessageForUser(message);
            if (gameRequestListener) {
                auto listener = gameRequestListener;
                listener(message);
            }
            notifications.push_back(message->request);
            continue;
        }
        const int noticeType = noticeTypeFor(type);
        if (noticeType < 0) continue;
        PeekNotificationWithType* notice =
            PeekNotificationWithType::createWithType(static_cast<PeekNotificationType>(noticeType));
        if (notice == nullptr) continue;
        notice->text = "- " + reply::getString(&item, "message");
        PeekNotificationHandler::getInstance()->addNotification(notice);
    }
}
