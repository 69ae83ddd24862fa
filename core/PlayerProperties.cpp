/*
 * Makes autoreleased seat records, null if allocation fails, and compares two non-null records by
 * ascending room player id.
 */
#include "core/PlayerProperties.h"

#include <new>

PlayerProperties* PlayerProperties::create() {
    auto* record = new (std::nothrow) PlayerProperties();
    if (record) record->autorelease();
    return record;
}

bool PlayerProperties::sortByPlayerRoomId(const PlayerProperties* a, const PlayerProperties* b) {
    return a->buddyDetail.roomPlayerId < b->buddyDetail.roomPlayerId;
}
