#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"

// A saved friends' room. The invited players are the social-network
// manager's own friend records, shared with it.
struct SavedRoom {
    std::int32_t roomId = 0;  // "buddy_room_id"; 0 until saved
    std::string name;
    std::vector<std::shared_ptr<BuddyDetail>> invitedPlayers;
};

using SavedRoomPtr = std::shared_ptr<SavedRoom>;
