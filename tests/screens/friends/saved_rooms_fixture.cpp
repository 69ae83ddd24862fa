/*
 * Prepares the state the room screens are tested on and reads the results back. Set-up signs in
 * with four friends; a test then saves rooms through the game server client, opens a screen on
 * them and compares what the rows show with what the server's control state holds. The friends are
 * kept in the order they were added, and rooms are saved for ids taken from them, so set-up has to
 * succeed first.
 */
#include <optional>

#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "screens/rooms/GameRoomCreateScene.h"
#include "screens/rooms/GameRoomSelectionNode.h"
#include "screens/rooms/SavedGameRooms.h"
#include "tests/screens/friends/SavedRoomScreens.h"
#include "tests/support/MainLoopPump.h"

namespace friendstest {

// Without a script the first case depends on the name itself being refused. The second reply
// carries false where a room id belongs. The third answers with status 500, and its last flag
// tells the test to run out the reply's time.
std::vector<UntakenSave> untakenSaves(const std::string& failureTitle) {
    return {
        {"offensive words", nullptr, "Room Name!", false},
        {"Cousins",
         R"({"method":"buddyRoom.save","body":"{\"responseCode\":1,\"responseInfo\":false,\"responseMsg\":{}}"})",
         failureTitle, false},
        {"Cousins", R"({"method":"buddyRoom.save","status":500})", failureTitle, true},
    };
}

void RoomScreenTest::SetUp() {
    FriendScreenTest::SetUp();
    // A fatal failure in the base set-up returns from that function alone, so it is checked here
    // before friends are added.
    if (HasFatalFailure()) return;
    for (const auto& [social, name] : {std::pair<const char*, const char*>{"201", "Ana"},
                                       {"202", "Bo"}, {"203", "Cy"}, {"204", "Di"}})
        friends_.push_back(addFriend(social, name));
    ASSERT_TRUE(signInWithFriends(friends_.size()));
}

std::vector<ServerRoom> RoomScreenTest::serverRooms() {
    std::vector<ServerRoom> rooms;
    rapidjson::Document state = control("state");
    if (!state.IsObject() || !state.HasMember("savedRooms") || !state["savedRooms"].IsArray()) return rooms;
    for (const auto& entry : state["savedRooms"].GetArray()) {
        ServerRoom room;
        room.id = entry["id"].GetInt();
        room.name = entry["name"].GetString();
        for (const auto& u : entry["userIds"].GetArray()) room.userIds.push_back(std::stoull(u.GetString()));
        rooms.push_back(room);
    }
    return rooms;
}

int RoomScreenTest::saveRoom(const std::string& name, const std::vector<std::uint64_t>& userIds) {
    SavedRoom room;
    room.name = name;
    for (std::uint64_t u : userIds) room.invitedPlayers.push_back(record(u));
    std::optional<int> saved;
    server()->buddyRoomSave(room, [&saved](int roomId, bool) { saved = roomId; });
    testsupport::pumpUntil([&saved] { return saved.has_value(); });
    // Gives 0 when no id has come by the end of the pump.
    return saved.value_or(0);
}

SavedGameRooms* RoomScreenTest::openSavedRooms() {
    openRoute(SceneRoute::SavedRooms);
    auto* screen = dynamic_cast<SavedGameRooms*>(running());
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(waitFor([] { return !busy(); }));
    return screen;
}

GameRoomCreateScene* RoomScreenTest::openCreation(const SavedRoomPtr& room, const std::string& name) {
    GameRoomCreateScene* screen = GameRoomCreateScene::createScene(room, name);
    show(screen);
    return screen;
}

void RoomScreenTest::typeInto(engine::ui::TextField* field, const std::string& text) {
    field->attachWithIME();
    // Emptied first, so that the text replaces what the field held instead of adding to it.
    field->setString("");
    field->insertText(text);
}

std::vector<std::string> RoomScreenTest::rowTexts(const SavedGameRooms* screen) {
    std::vector<std::string> out;
    for (const GameRoomSelectionNode* row : screen->getRows())
        out.push_back(row->getSerialText()->getString() + " " + row->getNameText()->getString());
    return out;
}

}  // namespace friendstest
