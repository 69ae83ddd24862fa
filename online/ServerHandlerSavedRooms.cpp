// Saved-room requests of the server client.
#include "online/ReplyReader.h"
#include "online/ServerHandler.h"
#include "online/UrlEncode.h"
#include "platform/network/HttpResponse.h"

using engine::network::HttpResponse;

void ServerHandler::buddyRoomSave(const SavedRoom& room, std::function<void(int, bool)> callback) {
    if (!mayRequest("buddyRoom.save")) return;
    std::string ids;
    // Builds a comma-separated list in the order of the invited players. A null entry is written
    // as 0, so players 5, null and 9 give "5,0,9".
    for (const auto& player : room.invitedPlayers) {
        if (!ids.empty()) ids += ",";
        ids += std::to_string(player ? player->userId : 0);
    }
    const Ticket ticket = newTicket();
    savedRoomSaveCallback.add(ticket, std::move(callback));
    std::string url = getBasicUrl() + "&methodName=buddyRoom.save" + "&buddy_room_name=" + ::urlencode(room.name) +
                      "&user_id_list=" + ::urlencode(ids);
    // The id is sent only when it is not 0, so a room that has none yet goes out without one.
    if (room.roomId != 0) url += "&buddy_room_id=" + std::to_string(room.roomId);
    send(url, "buddyRoom.save", ticket, &ServerHandler::onSaveRoomResponse);
}

void ServerHandler::onSaveRoomResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    // The slot is emptied whatever the outcome. An invalid reply ends on the next line without
    // calling the callback, so a caller hears only of a save or of the 237 refusal.
    auto cb = savedRoomSaveCallback.take(ticket);
    if (!valid || !cb) return;
    // The refusal travels beside the id, so a room whose id is 237 is still
    // a saved room.
    if (reply::getInt(&document, "responseCode") == 237) {
        cb(0, true);
        return;
    }
    // Any other valid reply counts as saved: a buddy_room_id of 12 arrives as (12, false), while
    // the refusal above arrives as (0, true).
    cb(reply::getInt(reply::getObject(&document, "responseMsg"), "buddy_room_id"), false);
}

void ServerHandler::buddyRoomDelete(int deletedRoomId, std::function<void()> callback) {
    if (!mayRequest("buddyRoom.delete")) return;
    const Ticket ticket = newTicket();
    savedRoomDeleteCallback.add(ticket, std::move(callback));
    const std::string url =
        getBasicUrl() + "&methodName=buddyRoom.delete" + "&buddy_room_id=" + std::to_string(deletedRoomId);
    send(url, "buddyRoom.delete", ticket, &ServerHandler::onDeleteRoomResponse);
}

void ServerHandler::onDeleteRoomResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = savedRoomDeleteCallback.take(ticket);
    // The callback means the delete succeeded. After a failed reply it is dropped without a call,
    // as it is when mayRequest refuses.
    if (valid && cb) cb();
}

void ServerHandler::getSavedBuddyRoomList(std::function<void(std::vector<SavedRoomPtr>)> callback) {
    if (!mayRequest("buddyRoom.savedList")) return;
    const Ticket ticket = newTicket();
    savedRoomListCallback.add(ticket, std::move(callback));
    send(getBasicUrl() + "&methodName=buddyRoom.savedList", "buddyRoom.savedList", ticket,
         &ServerHandler::onSavedRoomListResponse);
}

void ServerHandler::onSavedRoomListResponse(Ticket ticket, const HttpResponse* response) {
    rapidjson::Document document;
    const bool valid = judge(response, document);
    auto cb = savedRoomListCallback.take(ticket);
    // Returning without a call keeps failure apart from an empty result: an empty list reaches the
    // callback only from a valid reply.
    if (!valid) return;
    std::vector<SavedRoomPtr> rooms;
    const rapidjson::Value* list = reply::getArray(reply::getObject(&document, "responseMsg"), "buddy_room_list");
    // A valid reply without the list still goes on to the callback, with no rooms.
    if (list != nullptr) {
        for (const rapidjson::Value& entry : list->GetArray()) {
            if (!entry.IsObject()) continue;
            auto room = std::make_shared<SavedRoom>();
            room->roomId = reply::getInt(&entry, "buddy_room_id");
            room->name = reply::getString(&entry, "buddy_room_name");
            if (const rapidjson::Value* players = reply::getArray(&entry, "buddy_players")) {
                for (const rapidjson::Value& player : players->GetArray()) {
                    // Ids are 64-bit, as everywhere else.
                    const std::uint64_t id = reply::getUint64(&player, "user_id");
                    if (id == 0) continue;
                    // Players are matched through the friend lookup, and an id it does not know is
                    // left out. A room saved with three players may thus come back with two, or
                    // with none when no lookup is set. The found record itself is added, not a
                    // copy as in the room status.
                    BuddyPtr found = links.friendByUserId ? links.friendByUserId(id) : nullptr;
                    if (found) room->invitedPlayers.push_back(found);
                }
            }
            // The room is kept even when none of its players were found.
            rooms.push_back(room);
        }
    }
    if (cb) cb(std::move(rooms));
}
