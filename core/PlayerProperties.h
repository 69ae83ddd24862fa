#pragma once

#include "core/BuddyDetail.h"
#include "core/CardProperties.h"
#include "platform/engine/Ref.h"

// Who sits on a seat and which cards were dealt to it. The record keeps its
// own copy of the player's detail: the local player's detail belongs to the
// settings store, and a table record must neither free it nor change it.
class PlayerProperties : public engine::Ref {
public:
    // A record with a default detail and no cards, autoreleased.
    static PlayerProperties* create();

    static bool sortByPlayerRoomId(const PlayerProperties* a, const PlayerProperties* b);

    BuddyDetail buddyDetail;
    CardList cards;

private:
    PlayerProperties() = default;
};

using PlayerRecordList = engine::Vector<PlayerProperties*>;
