#include "online/CardPlayedReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/VNGameUtility.h"
#include "online/ChannelJson.h"

namespace {

using rapidjson::Value;

// A value "written as text" is empty for null and for the empty string:
// those count as absent.
bool isBlank(const Value& v) { return v.IsNull() || (v.IsString() && v.GetStringLength() == 0); }

// An integer field: a JSON integer in int range, a number with a fraction
// (truncated) or a decimal string ("7", "7.5"). Anything else is refused.
bool readInt(const Value& v, int& out) {
    double d = 0;
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    if (v.IsNumber()) {
        d = v.GetDouble();
    } else if (v.IsString()) {
        const char* s = v.GetString();
        char* end = nullptr;
        errno = 0;
        d = std::strtod(s, &end);
        if (end == s || *end != '\0' || errno == ERANGE) return false;
    } else {
        return false;
    }
    if (!std::isfinite(d)) return false;
    d = std::trunc(d);
    if (d < INT_MIN || d > INT_MAX) return false;
    out = static_cast<int>(d);
    return true;
}

bool readBool(const Value& v, bool& out) {
    if (v.IsBool()) {
        out = v.GetBool();
        return true;
    }
    if (v.IsInt64()) {
        out = v.GetInt64() != 0;
        return true;
    }
    if (v.IsString()) {
        const std::string s = v.GetString();
        if (s == "true" || s == "1") out = true;
        else if (s == "false" || s == "0") out = false;
        else return false;
        return true;
    }
    return false;
}

class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }

    const Value* member(const Value& object, const char* key) {
        auto it = object.FindMember(key);
        return it == object.MemberEnd() ? nullptr : &it->value;
    }

    // Optional scalar: absent or blank leaves `out` alone.
    bool optionalInt(const Value& object, const char* key, int& out) {
        const Value* v = member(object, key);
        if (!v || isBlank(*v)) return true;
        return readInt(*v, out) || fail(std::string("\"") + key + "\" is not an integer");
    }
    bool optionalBool(const Value& object, const char* key, bool& out) {
        const Value* v = member(object, key);
        if (!v || isBlank(*v)) return true;
        return readBool(*v, out) || fail(std::string("\"") + key + "\" is not a boolean");
    }

    bool requiredInt(const Value& object, const char* key, const char* where, int& out) {
        const Value* v = member(object, key);
        if (!v || !readInt(*v, out)) return fail(std::string(where) + " needs an integer \"" + key + "\"");
        return true;
    }

    CardProperties* card(const Value& v, const char* where) {
        if (!v.IsString()) {
            fail(std::string(where) + " holds a card that is not a text");
            return nullptr;
        }
        int number = 0;
        int suit = 0;
        if (!CardProperties::parseWireCode(v.GetString(), number, suit)) {
            fail(std::string(where) + " holds an unknown card code");
            return nullptr;
        }
        return CardProperties::create(suit, number);
    }

    const Value* array(const Value& object, const char* key, bool required) {
        const Value* v = member(object, key);
        if (!v || v->IsNull()) {
            if (required) fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        if (!v->IsArray()) {
            fail(std::string("\"") + key + "\" is not an array");
            return nullptr;
        }
        if (v->Size() > CardPlayedReader::kMaxListItems) {
            fail(std::string("\"") + key + "\" is too long");
            return nullptr;
        }
        return v;
    }

    bool cards(const Value& object, const char* key, const char* where, CardList& out) {
        const Value* list = member(object, key);
        if (!list || !list->IsArray()) return fail(std::string(where) + " needs an array \"" + key + "\"");
        if (list->Size() > CardProperties::kPackSize) return fail(std::string(where) + " lists too many cards");
        for (const Value& code : list->GetArray()) {
            CardProperties* c = card(code, where);
            if (!c) return false;
            out.pushBack(c);
        }
        return true;
    }

    bool requests(const Value& list, bool withCards, engine::Vector<CardBorrowRequest*>& out) {
        const char* where = withCards ? "an affected-player entry" : "a card-request entry";
        for (const Value& entry : list.GetArray()) {
            if (!entry.IsObject()) return fail(std::string(where) + " is not an object");
            int from = 0;
            int to = 0;
            if (!requiredInt(entry, "request_from", where, from) || !requiredInt(entry, "requested_to", where, to)) {
                return false;
            }
            CardBorrowRequest* request = CardBorrowRequest::create(from, to);
            if (withCards && !cards(entry, "card_received", where, request->card_received)) return false;
            out.pushBack(request);
        }
        return true;
    }

    bool record(const Value& root, card_played_response& r, bool& hasResponseId) {
        const Value* id = member(root, "response_id");
        hasResponseId = id && !isBlank(*id);
        if (!optionalInt(root, "response_id", r.response_id) ||
            !optionalInt(root, "round_start_player_id", r.round_start_player_id) ||
            !optionalInt(root, "last_turn_room_player_id", r.last_turn_room_player_id) ||
            !optionalInt(root, "current_turn_room_player_id", r.current_turn_room_player_id) ||
            !optionalInt(root, "round_id", r.round_id)) {
            return false;
        }
        if (const Value* v = member(root, "card_played"); v && !isBlank(*v)) {
            CardProperties* c = card(*v, "\"card_played\"");
            if (!c) return false;
            r.setCardPlayed(c);
        }
        if (!optionalBool(root, "show_result", r.show_result) || !optionalBool(root, "is_cut", r.is_cut)) {
            return false;
        }

        // The affected players replace the plain requests when both come,
        // also when their list is empty.
        const Value* plain = array(root, "request_card_list", false);
        if (!plain && !error_.empty()) return false;
        const Value* affected = array(root, "request_affected_players", false);
        if (!affected && !error_.empty()) return false;
        engine::Vector<CardBorrowRequest*> plainRequests;
        if (plain && !requests(*plain, false, plainRequests)) return false;
        engine::Vector<CardBorrowRequest*> affectedRequests;
        if (affected && !requests(*affected, true, affectedRequests)) return false;
        if (affected) r.cardRequests = std::move(affectedRequests);
        else if (plain && !plainRequests.empty()) r.cardRequests = std::move(plainRequests);

        const Value* finished = array(root, "player_finished", true);
        if (!finished) return false;
        for (const Value& id : finished->GetArray()) {
            int value = 0;
            if (!readInt(id, value)) return fail("\"player_finished\" holds a value that is not an integer");
            r.player_finished.push_back(value);
        }

        const Value* seats = array(root, "player_cards", true);
        if (!seats) return false;
        for (const Value& entry : seats->GetArray()) {
            if (!entry.IsObject()) return fail("a player-cards entry is not an object");
            PlayerProperties* seat = PlayerProperties::create();
            if (!seat) return fail("no seat record");
            if (!requiredInt(entry, "player_id", "a player-cards entry", seat->buddyDetail.roomPlayerId) ||
                !cards(entry, "card_list", "a player-cards entry", seat->cards)) {
                return false;
            }
            r.player_cards.pushBack(seat);
        }

        const Value* table = array(root, "cards_on_table", true);
        if (!table) return false;
        for (const Value& entry : table->GetArray()) {
            if (!entry.IsObject()) return fail("a table-card entry is not an object");
            const Value* code = member(entry, "cardThrown");
            if (!code) return fail("a table-card entry needs \"cardThrown\"");
            int owner = 0;
            if (!requiredInt(entry, "playerId", "a table-card entry", owner)) return false;
            CardProperties* c = card(*code, "a table-card entry");
            if (!c) return false;
            c->ownerId = owner;
            r.cards_on_table.pushBack(c);
        }
        return true;
    }

private:
    std::string& error_;
};

}  // namespace

namespace {

std::shared_ptr<card_played_response> readWhole(const std::string& text, std::string& error, bool& hasResponseId) {
    error.clear();
    hasResponseId = false;
    rapidjson::Document doc;
    if (!channeljson::parseObject(text, doc, error, CardPlayedReader::kMaxBytes)) return nullptr;
    auto record = std::make_shared<card_played_response>();
    Reader reader(error);
    if (!reader.record(doc, *record, hasResponseId)) {
        if (error.empty()) error = "unreadable message";
        return nullptr;
    }
    return record;
}

}  // namespace

std::shared_ptr<card_played_response> CardPlayedReader::readRecord(const std::string& text, std::string& error) {
    bool hasResponseId = false;
    return readWhole(text, error, hasResponseId);
}

std::shared_ptr<card_played_response> CardPlayedReader::read(const std::string& text, int& expectedResponseId,
                                                             std::string& error, bool restart) {
    bool hasResponseId = false;
    auto record = readWhole(text, error, hasResponseId);
    if (!record) return nullptr;
    // Only a message that says its id takes part in the numbering.
    if (!hasResponseId) return record;
    if (record->response_id < expectedResponseId && !restart) {
        error = "stale response id " + std::to_string(record->response_id) + ", expected " +
                std::to_string(expectedResponseId);
        return nullptr;
    }
    record->resync = record->response_id != expectedResponseId;
    expectedResponseId = record->response_id == INT_MAX ? INT_MAX : record->response_id + 1;
    return record;
}

std::string CardPlayedReader::describeThroughFinished(const card_played_response& r) {
    std::string text = "CPR ID" + std::to_string(r.response_id) + "RI " + std::to_string(r.round_id) + "CP " +
                       (r.card_played ? r.card_played->getWireCode() : std::string());
    if (r.show_result) text += "Result Showing ";
    for (int id : r.player_finished) text += " pF " + std::to_string(id);
    return text;
}

std::string CardPlayedReader::describe(const card_played_response& r) {
    std::string text = describeThroughFinished(r);
    for (const CardProperties* c : r.cards_on_table) text += " cT " + c->getWireCode();
    text += " time " + VNGameUtility::getTimeString();
    return text;
}
