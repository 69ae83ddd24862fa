/*
 * Supplies the saved-rooms list and the room creation screen, the latter once with an empty room
 * and once with a saved one. The preparation fills the shared friend list, and the rooms are then
 * put together from it while a screen is being opened, so the preparation must come first.
 */
#include "bench/support/RoomScreenCases.h"

#include <memory>
#include <string>

#include "core/BuddyDetail.h"
#include "online/SavedRoom.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "screens/rooms/GameRoomCreateScene.h"
#include "screens/rooms/SavedGameRooms.h"

namespace benchsupport {

namespace {

constexpr std::uint64_t kOwnId = 800000;
constexpr std::uint64_t kFirstFriend = 810000;
constexpr int kFriends = 8;

// Eight friends who play, in the social-network manager's list.
void fillFriends() {
    ServerHandler::getInstance()->userId = kOwnId;
    auto& friends = VNFacebookManager::sharedManager()->friendList;
    // The friends' screens start at the same id, 810000, but list 30 friends, so it is the size
    // that tells their list from this one.
    if (friends.size() == kFriends && friends.front()->userId == kFirstFriend) return;
    friends.clear();
    for (int i = 0; i < kFriends; ++i) {
        auto record = std::make_shared<BuddyDetail>();
        record->userId = kFirstFriend + static_cast<std::uint64_t>(i);
        record->name = "Friend " + std::to_string(i);
        record->isFacebookFriend = true;
        record->setTag();
        friends.push_back(record);
    }
}

// Invites three consecutive friends from the list, without a bounds check: firstFriend + 2 must be
// a valid index. The highest start used is 5, which takes friends 5, 6 and 7, the last of the
// eight.
SavedRoomPtr roomOf(int id, const std::string& name, int firstFriend) {
    auto room = std::make_shared<SavedRoom>();
    room->roomId = id;
    room->name = name;
    const auto& friends = VNFacebookManager::sharedManager()->friendList;
    for (int i = 0; i < 3; ++i) room->invitedPlayers.push_back(friends[static_cast<std::size_t>(firstFriend + i)]);
    return room;
}

}  // namespace

// The rooms are made inside the opening functions, so each opening gets new room objects and
// carries over no change made to an earlier one.
std::vector<ScreenCase> roomScreenCases() {
    return {
        // The list's request is refused (no server): the rooms are handed in
        // as its reply would bring them.
        {"SavedRooms",
         [] {
             SavedGameRooms* screen = SavedGameRooms::createScene();
             if (screen != nullptr)
                 screen->show({roomOf(71, "Family", 0), roomOf(72, "Saturday Night Club", 2), roomOf(73, "Cards", 5)});
             return static_cast<engine::Scene*>(screen);
         },
         fillFriends},
        {"RoomCreationNew",
         [] { return static_cast<engine::Scene*>(GameRoomCreateScene::createScene(std::make_shared<SavedRoom>(), "Family")); },
         fillFriends},
        {"RoomCreationSaved",
         [] { return static_cast<engine::Scene*>(GameRoomCreateScene::createScene(roomOf(72, "Family", 2), "Family")); },
         fillFriends},
    };
}

}  // namespace benchsupport
