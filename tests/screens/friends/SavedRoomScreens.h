#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/SavedRoom.h"
#include "tests/screens/friends/FriendScreens.h"

class GameRoomCreateScene;
class SavedGameRooms;

namespace friendstest {

// A saved room as the local server holds it.
struct ServerRoom {
    int id = 0;
    std::string name;
    std::vector<std::uint64_t> userIds;
    bool operator==(const ServerRoom& o) const { return id == o.id && name == o.name && userIds == o.userIds; }
};

// A save the server does not take: an offensive name (refused with 237), a
// reply without the room's id, no reply at all (a time-out). `title` is
// the pop-up that tells the player.
struct UntakenSave {
    const char* name;
    const char* script;  // for the next buddyRoom.save, or none
    std::string title;
    bool timesOut;
};
std::vector<UntakenSave> untakenSaves(const std::string& failureTitle);

// The saved rooms and room creation screens against the local server: the
// local player signed in everywhere with the friends Ana, Bo, Cy and Di.
class RoomScreenTest : public FriendScreenTest {
protected:
    void SetUp() override;

    // The saved rooms the server holds, in the order they were made.
    std::vector<ServerRoom> serverRooms();
    // A room saved on the server as the client saves it; its id.
    int saveRoom(const std::string& name, const std::vector<std::uint64_t>& userIds);
    // The saved rooms screen opened by its route, once its list has come.
    SavedGameRooms* openSavedRooms();
    // The room creation screen for the room, opened directly.
    GameRoomCreateScene* openCreation(const SavedRoomPtr& room, const std::string& name);
    // Types the text into the field (its old text cleared) as the keyboard does.
    static void typeInto(engine::ui::TextField* field, const std::string& text);
    // The rows as "serial name" texts.
    static std::vector<std::string> rowTexts(const SavedGameRooms* screen);
    std::uint64_t id(std::size_t friendIndex) const { return friends_.at(friendIndex).player.userId; }

    std::vector<Friend> friends_;
};

}  // namespace friendstest
