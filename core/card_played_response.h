#pragma once

#include <vector>

#include "core/CardBorrowRequest.h"
#include "core/CardProperties.h"
#include "core/PlayerProperties.h"
#include "platform/engine/Vector.h"

// An online game's state after one move as the server reports it. The record
// owns what it lists; the channel and the table share one record (a newer one
// takes its place in both), so it travels as a shared pointer.
class card_played_response {
public:
    card_played_response();
    ~card_played_response();
    card_played_response(const card_played_response&) = delete;
    card_played_response& operator=(const card_played_response&) = delete;

    int response_id = 0;
    int round_start_player_id = 0;
    int last_turn_room_player_id = 0;
    int current_turn_room_player_id = 0;
    int round_id = 0;
    bool show_result = false;
    bool is_cut = false;
    bool resync = false;
    bool mismatchFound = false;
    // Always a card: an empty one (no suit, number 0) when the move had none.
    // Held with a reference.
    CardProperties* card_played = nullptr;
    CardList cards_on_table;  // ownerId: the thrower's room player id
    PlayerRecordList player_cards;
    engine::Vector<CardBorrowRequest*> cardRequests;
    std::vector<int> player_finished;

    // Replaces the reported card (held with a reference; null keeps an empty card).
    void setCardPlayed(CardProperties* card);
};
