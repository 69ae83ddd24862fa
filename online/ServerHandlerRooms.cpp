// Room requests of the server client.
#include "core/UserDefaultManager.h"
#include "core/VNGameUtility.h"
#include "online/ReplyReader.h"
#include "online/ServerHandler.h"
#include "online/UrlEncode.h"
#include "platform/network/HttpResponse.h"
#include "ui/ScreenLogLayer.h"

using engine::network::HttpResponse;

// --- room.join ---

void ServerHandler::joinRoom(int roomSize, std::function<void(bool)> callback) {
    // A refused request is answered at once with false, before joinRoom returns, and takes no
    // ticket.
    if (!mayRequest("room.join")) {
        if (callback) callback(false);
        return;
    }
    // The callback is stored under the ticket before the request goes out, so the reply finds it
    // and two joins in flight keep their callbacks apart.
    const Ticket ticket = newTicket();
    roomJoinCallback.add(ticket, std::move(callback));
    // The type sent is the room size less two: a room of 4 goes out as type=2, a room of 7 as
    // type=5.
    const std::string url = getBasicUrl() + "&methodName=room.join" + "&type=" + std::to_string(roomSize - 2);
    send(url, "room.join", ticket, &ServerHandler::onJoinRoomResponse);
}

void ServerHandler::onJoinRoomResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    // Taken before the outcome is looked at, so the slot is emptied on failure too.
    auto cb = roomJoinCallback.take(ticket);
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    // A valid reply without a room_id counts as a failed join. roomId is set before the callback
    // runs, so the callback can call getRoomStatus, which sends that id.
    if (valid && reply::hasInt(msg, "room_id")) {
        roomId = reply::getInt(msg, "room_id");
        if (cb) cb(true);
    } else if (cb) {
        cb(false);
    }
}

// --- room.getStatus ---

void ServerHandler::getRoomStatus(std::function<void(int)> playerCount,
                                  std::function<void(WaitingRoomStatus)> status,
                                  std::function<void(int)> remainingTime, std::function<void(BuddyPtr)> player) {
    // On refusal the status callback alone hears of it; the other three are dropped uncalled.
    if (!mayRequest("room.getStatus")) {
        if (status) status(WaitingRoomStatusFailed);
        return;
    }
    // One ticket ties the four callbacks together, so a single reply finds them all and Done can
    // erase them all.
    const Ticket ticket = newTicket();
    roomPlayerCountCallback.add(ticket, std::move(playerCount));
    roomStatusCallback.add(ticket, std::move(status));
    roomRemainingTimeCallback.add(ticket, std::move(remainingTime));
    roomPlayerCallback.add(ticket, std::move(player));
    const std::string url = getBasicUrl() + "&methodName=room.getStatus" + "&room_id=" + std::to_string(roomId) +
                            "&access_token=" + ::urlencode(accessToken);
    send(url, "room.getStatus", ticket, &ServerHandler::onRoomStatusResponse);
}

// Empties the slots for every ticket. A reply still on its way is then handled without callbacks:
// it still updates the wait times and totalPlayers, but its player loop stops at the first entry.
void ServerHandler::deleteAllWaitingRoomCallbacks() {
    roomPlayerCountCallback.clear();
    roomStatusCallback.clear();
    roomRemainingTimeCallback.clear();
    roomPlayerCallback.clear();
}

void ServerHandler::onRoomStatusResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    // Each step asks for the request's callback afresh: a callback that
    // empties the slots (the waiting room leaving) stops what follows.
    struct Done {
        ServerHandler* self;
        Ticket ticket;
        // The callbacks are read with get, not take, so they need erasing here. As a destructor
        // this runs on each return below, including the early ones for a failed reply or a closed
        // room.
        ~Done() {
            self->roomPlayerCountCallback.erase(ticket);
            self->roomStatusCallback.erase(ticket);
            self->roomRemainingTimeCallback.erase(ticket);
            self->roomPlayerCallback.erase(ticket);
        }
    } done{this, ticket};

    if (!valid) {
        ScreenLogLayer::log(4, "ServerHandler getRoomStatus Failed  %s", VNGameUtility::getTimeString().c_str());
        if (auto cb = roomStatusCallback.get(ticket)) cb(WaitingRoomStatusFailed);
        return;
    }
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    // Status 1 reports ready and goes on; status 2 reports closed and ends here, so no count, time
    // or players follow. Any other status calls nothing and goes on as well.
    if (auto cb = roomStatusCallback.get(ticket)) {
        const int serverStatus = reply::getInt(msg, "status");
        if (serverStatus == 1) {
            cb(WaitingRoomStatusReady);
        } else if (serverStatus == 2) {
            cb(WaitingRoomStatusClosed);
            return;
        }
    }
    // Stored after the status callback has run, which therefore still sees the previous values;
    // the count, time and player callbacks below see the new ones.
    socketWaitTime = static_cast<float>(reply::getNumber(msg, "socket_wait_time"));
    socketRoundOverWaitTime = static_cast<float>(reply::getNumber(msg, "socket_round_over_wait_time"));
    // The member keeps the server's number as it came. A total of 0 is stored as 0, though the
    // count callback is told 4.
    totalPlayers = reply::getInt(msg, "total_players");
    // The room's real size: rooms of 3 to 7 players are played too. A reply
    // without it keeps the usual four.
    if (auto cb = roomPlayerCountCallback.get(ticket)) cb(totalPlayers > 0 ? totalPlayers : 4);
    if (auto cb = roomRemainingTimeCallback.get(ticket)) cb(reply::getInt(msg, "remaining_time"));

    const rapidjson::Value* list = reply::getArray(msg, "room_user_list");
    if (list == nullptr) return;
    for (const rapidjson::Value& entry : list->GetArray()) {
        // Fetched again for each entry: if the callback for the second player empties the slots,
        // the third is never delivered.
        auto cb = roomPlayerCallback.get(ticket);
        if (!cb) break;
        if (!entry.IsObject()) continue;
        const std::uint64_t entryUserId = reply::getUint64(&entry, "user_id");
        const int entryRoomUserId = reply::getInt(&entry, "room_user_id");
        // Every receiver gets a record of its own: the shared own and friend
        // records are copied, never handed out or written to.
        BuddyPtr record;
        // The test for 0 keeps an entry without a usable id from passing as the local player while
        // userId is still 0. This branch is also where the local player's roomUserId is learned,
        // so it depends on a player callback being present.
        if (entryUserId != 0 && entryUserId == userId) {
            record = std::make_shared<BuddyDetail>(*UserDefaultManager::getInstance()->getMyBuddyDetail());
            record->userId = userId;
            roomUserId = entryRoomUserId;
        } else if (BuddyPtr known = links.friendByUserId ? links.friendByUserId(entryUserId) : nullptr) {
            record = std::make_shared<BuddyDetail>(*known);
        } else {
            record = newRecord();
            record->userId = entryUserId;
            record->name = reply::getString(&entry, "name");
            // The value 2 alone changes the flag; with anything else the record keeps what
            // newRecord set. The profile category below works the same way.
            if (reply::getInt(&entry, "gender") == 2) record->isMale = false;
            if (reply::getInt(&entry, "profile_category") == 2) record->isPictureVisible = false;
            record->facebookId = reply::getUint64(&entry, "facebook_id");
        }
        // Set for all three kinds of record, since a copied one brings along whatever room id its
        // source held.
        record->roomPlayerId = entryRoomUserId;
        cb(record);
    }
}

// --- buddyRoom.start ---

void ServerHandler::buddyRoomStart(StartBuddyRoomType type, const std::string& userIdList, int buddyRoomId,
                                   std::function<void()> callback) {
    // A refusal is silent here: the callback is neither stored nor called.
    if (!mayRequest("buddyRoom.start")) return;
    const Ticket ticket = newTicket();
    roomStartCallback.add(ticket, std::move(callback));
    std::string url = getBasicUrl() + "&methodName=buddyRoom.start";
    // A saved room is started by its id and userIdList is ignored; otherwise the list is sent and
    // buddyRoomId is ignored.
    if (type == StartBuddyRoomTypeSaved)
        url += "&buddyRoomType=2&buddy_room_id=" + std::to_string(buddyRoomId);
    else
        url += "&buddyRoomType=1&user_id_list=" + ::urlencode(userIdList);
    send(url, "buddyRoom.start", ticket, &ServerHandler::onBuddyRoomStartResponse);
}

void ServerHandler::onBuddyRoomStartResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = roomStartCallback.take(ticket);
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    // Failure gives no signal. The callback has already left its slot and is dropped uncalled, and
    // roomId keeps its old value.
    if (!valid || !reply::hasInt(msg, "room_id")) return;
    roomId = reply::getInt(msg, "room_id");
    if (cb) cb();
}

// --- buddyRoom.respond ---

void ServerHandler::sendGameRequestResponse(int answerRoomUserId, int type, std::function<void()> first,
                                            std::function<void()> second, std::function<void()> third) {
    if (!mayRequest("buddyRoom.respond")) return;
    const std::string url = getBasicUrl() + "&methodName=buddyRoom.respond" + "&room_user_id=" +
                            std::to_string(answerRoomUserId) + "&type=" + std::to_string(type);
    if (type != 1) {
        // A decline hears no reply and keeps no callbacks.
        sendUnticketed(url, "buddyRoom.respond", &ServerHandler::onUnheardResponse);
        return;
    }
    const Ticket ticket = newTicket();
    requestAnswerFirstCallback.add(ticket, std::move(first));
    requestAnswerSecondCallback.add(ticket, std::move(second));
    requestAnswerThirdCallback.add(ticket, std::move(third));
    send(url, "buddyRoom.respond", ticket, &ServerHandler::onGameRequestResponse);
}

void ServerHandler::onGameRequestResponse(Ticket ticket, const HttpResponse* response) {
    // All three are taken before the reply is judged, so none stays behind when it fails, and at
    // most one of them is called.
    auto first = requestAnswerFirstCallback.take(ticket);
    auto second = requestAnswerSecondCallback.take(ticket);
    auto third = requestAnswerThirdCallback.take(ticket);
    rapidjson::Document document;
    if (!judge(response, document)) return;
    const rapidjson::Value* msg = reply::getObject(&document, "responseMsg");
    // A room_id settles the matter before the response code is read: the answer has led to a room,
    // and first runs with roomId already updated.
    if (reply::hasInt(msg, "room_id")) {
        roomId = reply::getInt(msg, "room_id");
        if (first) first();
        return;
    }
    // Without a room the code chooses: 229 or 231 calls second, 235 calls third, and any other
    // code calls nothing.
    const int code = reply::getInt(&document, "responseCode");
    if ((code == 229 || code == 231) && second) second();
    else if (code == 235 && third) third();
}

void ServerHandler::onUnheardResponse(const HttpResponse*) {
    // A decline's reply is not read.
}
