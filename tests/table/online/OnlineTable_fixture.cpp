/*
 * Runs an online game manager without a network. join() turns the given hands into a join reply,
 * builds the seats through the makeSeat callback and points the manager's hooks at this object's
 * vectors and counters, so a test reads back what the table tried to send or show. Time moves when
 * advance() steps the shared Director. agreesWith() then compares seats and table with a record.
 * The manager exists from join() on, so the accessors that use it must come after that call.
 */
#include "tests/table/online/OnlineTable.h"

#include <algorithm>

#include "ai/ComputerPlayers.h"
#include "online/ServerHandler.h"
#include "table/Player.h"
#include "platform/engine/Director.h"

namespace {
// Zero seats, because the seats are made later by join() from its reply.
HeadlessTable::Options noDeal() {
    HeadlessTable::Options options;
    options.seats = 0;
    options.banners = false;
    return options;
}
}  // namespace

OnlineTable::OnlineTable() : table_(noDeal()) {
    root = table_.root();
    // The real local seat's assistant, as the app hands it out at launch.
    installComputerPlayers();
    // With 20 and 5 a leading turn lasts 25 s, a following turn 20 s and the watchdog's wait 30 s.
    ServerHandler::getInstance()->socketWaitTime = 20.f;
    ServerHandler::getInstance()->socketRoundOverWaitTime = 5.f;
}

OnlineTable::~OnlineTable() {
    // The manager goes first, while the waits still hold. ServerHandler is a singleton that
    // outlives this table, so the waits are zeroed to keep them out of later tests.
    manager_.reset();
    ServerHandler::getInstance()->socketWaitTime = 0.f;
    ServerHandler::getInstance()->socketRoundOverWaitTime = 0.f;
}

std::shared_ptr<card_played_response> OnlineTable::record(int responseId, int mover, const std::string& played,
                                                          int next, const Table& table, const Hands& hands, bool cut,
                                                          bool foldAway, int roundStart, int round) {
    auto r = std::make_shared<card_played_response>();
    r->response_id = responseId;
    r->last_turn_room_player_id = mover;
    r->current_turn_room_player_id = next;
    r->round_start_player_id = roundStart;
    r->round_id = round;
    r->is_cut = cut;
    r->show_result = foldAway;
    // An empty code leaves the card unset, which is how a record without a move is written.
    if (!played.empty()) r->setCardPlayed(CardProperties::createWithWireCode(played));
    for (const auto& [code, owner] : table) {
        CardProperties* card = CardProperties::createWithWireCode(code);
        // The owner is a room id here, as the server sends it, while cards on the played table
        // carry seat indices.
        card->ownerId = owner;
        r->cards_on_table.pushBack(card);
    }
    for (const auto& [roomId, codes] : hands) {
        PlayerProperties* entry = PlayerProperties::create();
        entry->buddyDetail.roomPlayerId = roomId;
        // Any room id but 0 gives a non-zero user id (31 gives 3100), since a seat created with
        // user id 0 counts as empty.
        entry->buddyDetail.userId = static_cast<std::uint64_t>(roomId) * 100;
        entry->buddyDetail.name = "Player " + std::to_string(roomId);
        for (const std::string& code : codes) entry->cards.pushBack(CardProperties::createWithWireCode(code));
        r->player_cards.pushBack(entry);
    }
    return r;
}

bool OnlineTable::join(const Hands& hands, int leader, bool withBanners, bool runDeal) {
    if (withBanners) {
        banners = table_.addBanners();
    }
    // The join reply is response 0 with no mover, no card and an empty table; the leader both
    // starts the round and has the turn.
    auto reply = record(0, 0, "", leader, {}, hands, false, false, leader, 1);
    VNGameManager::Services services;
    services.localRoomPlayerId = kLocalId;
    services.makeSeat = [this](VNGameManager& m, int index, PlayerProperties* r) -> VNPlayer* {
        // realLocalSeat is read when the seat is made, so a test must set it before join().
        if (index == 0 && realLocalSeat) {
            engine::Node* dropZone = engine::Node::create();
            root->addChild(dropZone);
            return Player::create(GameModeOnline, r, 0, root, m.handPanel, dropZone, banners, nullptr);
        }
        if (index == 0) return LocalTestSeat::create(r, root, banners);
        return OpponentPlayer::create(GameModeOnline, r, index, root, banners, nullptr);
    };
    services.hooks.sendCardDecision = [this](const CardProperties& card) { sent.push_back("card:" + card.getWireCode()); };
    services.hooks.sendRequestCards = [this](int lender) { sent.push_back("borrow:" + std::to_string(lender)); };
    services.hooks.serverResyncRequest = [this] { ++resyncRequests; };
    services.hooks.showPopup = [this](const TablePopupMessage& m) { popups.push_back(m); };
    services.hooks.leaveTable = [this] { ++leaves; };
    services.hooks.closeChannel = [this] { ++channelClosed; };
    services.hooks.openMainMenu = [this] { ++mainMenus; };
    manager_ = VNGameManager::createOnline(nullptr, GameModeOnline, reply, root, banners, nullptr, nullptr, 52,
                                           services);
    if (!manager_) return false;
    if (runDeal) finishDeal();
    return true;
}

void OnlineTable::finishDeal() {
    // At most 1200 frames of 1/60 s, about 20 s, so a deal that never ends cannot hang the test.
    for (int frame = 0; frame < 60 * 20 && manager_->dealing; ++frame) advance(1.f / 60.f);
}

void OnlineTable::advance(float seconds) { engine::Director::getInstance()->advance(seconds); }

LocalTestSeat* OnlineTable::local() const { return static_cast<LocalTestSeat*>(manager_->getSeat(0)); }

OpponentPlayer* OnlineTable::remote(int roomId) const {
    return dynamic_cast<OpponentPlayer*>(manager_->getPlayerByPlayerRoomId(roomId));
}

VNPlayer* OnlineTable::seatOf(int roomId) const { return manager_->getPlayerByPlayerRoomId(roomId); }

std::vector<std::string> OnlineTable::handOf(int roomId) const {
    std::vector<std::string> codes;
    if (VNPlayer* seat = seatOf(roomId))
        for (CardProperties* card : seat->hand) codes.push_back(card->getWireCode());
    // The order is that of strings, not ranks: "14-1" comes before "3-2", and expected hands must
    // be written that way.
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<std::string> OnlineTable::table() const {
    std::vector<std::string> shown;
    for (CardProperties* card : manager_->tableCards)
        shown.push_back(card->getWireCode() + "@" + std::to_string(card->ownerId));
    return shown;
}

bool OnlineTable::agreesWith(const card_played_response& r, std::string* why) const {
    for (PlayerProperties* entry : r.player_cards) {
        std::vector<std::string> codes;
        for (CardProperties* card : entry->cards) codes.push_back(card->getWireCode());
        std::sort(codes.begin(), codes.end());
        // An unknown room id yields an empty hand, so it disagrees as soon as the record gives it
        // cards.
        if (codes != handOf(entry->buddyDetail.roomPlayerId)) {
            if (why) *why = "hand of room id " + std::to_string(entry->buddyDetail.roomPlayerId);
            return false;
        }
    }
    // A cut or folded record still lists the finished round, which the table clears after its
    // banner, so just the hands are compared then.
    if (!r.is_cut && !r.show_result) {
        std::vector<std::string> expected;
        // Room ids become seat indices first: "5-1" owned by 31 is expected as "5-1@1". Order
        // counts, unlike in hands.
        for (CardProperties* card : r.cards_on_table)
            expected.push_back(card->getWireCode() + "@" +
                               std::to_string(manager_->getPositionIdBasedOnRoomId(card->ownerId)));
        if (expected != table()) {
            if (why) *why = "the table";
            return false;
        }
    }
    return true;
}
