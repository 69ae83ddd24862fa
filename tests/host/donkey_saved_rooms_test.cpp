// The saved rooms from the terminal: a player at `donkey play`, signed in
// to the local server's social network with three friends who play, opens
// the saved rooms from quick buddy play, names a new room (a refused name
// first), picks the three friends and saves it, renames it, starts it (its
// waiting room, and back) and deletes it, reading every screen and pop-up
// as printed; after each step the server holds what the step saved.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/host/OnlineDonkey.h"

namespace {

struct ServerRoom {
    int id = 0;
    std::string name;
    std::vector<std::string> userIds;
};

// The player at the terminal signs in to the social network as "100",
// whose three friends play the game.
class DonkeySavedRooms : public donkeytest::OnlineDonkeyTest {
protected:
    void SetUp() override {
        OnlineDonkeyTest::SetUp();
        if (HasFatalFailure()) return;
        social().addUser("100", "Anna Social");
        for (int i = 0; i < 3; ++i) {
            const std::string socialId = std::to_string(201 + i);
            social().addUser(socialId, kNames[i], "[\"100\"]");
            rapidjson::Document p = control().call(
                "player", std::string("{\"name\":\"") + kNames[i] + "\",\"facebook_id\":\"" + socialId + "\"}");
            ASSERT_TRUE(p.IsObject() && p.HasMember("user_id"));
            friendIds.push_back(std::to_string(p["user_id"].GetUint64()));
        }
        // The room is visited, never played: no server players fill it while
        // a slow run (the sanitizers) still reads its waiting room.
        control().call("rooms", R"({"buddyWait":600000})");
        social().loginAs("100");
        start(donkey, dir);
    }

    // Types the lines as the player does, then waits until what the program
    // prints after them holds `awaited`; what it printed from the first line on.
    std::string play(const std::string& lines, const std::string& awaited) {
        const std::size_t from = donkey.out().size();
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) donkey.say(line);
        if (donkey.await(awaited, from) == std::string::npos)
            ADD_FAILURE() << "no \"" << awaited << "\" after:\n" << lines << "\n" << donkey.out().substr(from);
        return donkey.out().substr(from);
    }

    std::vector<ServerRoom> savedRooms() const {
        std::vector<ServerRoom> rooms;
        rapidjson::Document state = control().call("state", "");
        if (!state.IsObject() || !state.HasMember("savedRooms")) return rooms;
        for (const auto& entry : state["savedRooms"].GetArray()) {
            ServerRoom room{entry["id"].GetInt(), entry["name"].GetString(), {}};
            for (const auto& u : entry["userIds"].GetArray()) room.userIds.push_back(u.GetString());
            rooms.push_back(room);
        }
        return rooms;
    }

    static constexpr const char* kNames[3] = {"Ana", "Bo", "Cy"};
    std::vector<std::string> friendIds;
    testsupport::TempDir dir;
    donkeytest::DonkeyProcess donkey;
};

TEST_F(DonkeySavedRooms, ARoomIsCreatedRenamedStartedAndDeletedFromTheTerminal) {
    // The first run's name entry, quick buddy play's saved rooms button and
    // the social sign-in it asks for: five places to create a room.
    enterName(donkey, "Anna");
    play("tap buddy play", "== buddy play ==");
    play("tap saved rooms", "Facebook login required");
    play("tap login", "] 5. Create New Room\n");
    EXPECT_TRUE(savedRooms().empty());

    // The name pop-up: a name too short is refused, then one goes on to the
    // room creation screen with the friends to add.
    play("tap create", "ENTER NAME FOR YOUR ROOM");
    play("type name Fam\ntap next", "Give at least 4 characters for a game room");
    std::string out = play("tap okay\nclear name\ntype name Family\ntap next\nwait 2\nshow", "] Cy (");
    out = out.substr(out.find("== game room create =="));
    EXPECT_NE(out.find("\nFamily\n"), std::string::npos) << out;
    for (const char* name : kNames) EXPECT_NE(out.find(std::string(name) + " ("), std::string::npos) << out;

    // Three friends, saved.
    out = play("tap add\nwait 1\ntap add\nwait 1\ntap add\nwait 1\ntap save\nwait 2", "Room Created");
    EXPECT_NE(out.find("] REMOVE"), std::string::npos) << out;
    std::vector<ServerRoom> rooms = savedRooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "Family");
    EXPECT_EQ(rooms[0].userIds, friendIds);
    const int id = rooms[0].id;
    play("tap done\nwait 2\nshow", "] 1. Family\n");

    // Renamed.
    play("tap family", "UPDATE NAME FOR YOUR ROOM");
    play("clear name\ntype name Cousins\ntap done", "Room Updated");
    rooms = savedRooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].id, id);
    EXPECT_EQ(rooms[0].name, "Cousins");
    EXPECT_EQ(rooms[0].userIds, friendIds);

    // Started: its waiting room, sent as the saved room's start; the way
    // back is the saved rooms.
    out = play("tap okay\ntap start\nwait 3\nshow", "Cousins (");
    EXPECT_NE(out.find("== waiting room =="), std::string::npos) << out;
    const std::vector<std::string> starts = control().queries("buddyRoom.start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].find("&buddyRoomType=2&buddy_room_id=" + std::to_string(id)), std::string::npos) << starts[0];
    play("back\nwait 2\nshow", "] 1. Cousins\n");

    // Deleted after the question.
    play("tap delete", "Are you sure want to delete your Cousins saved room");
    EXPECT_EQ(savedRooms().size(), 1u);
    play("tap yes\nwait 2\nshow", "] 1. Create New Room\n");
    EXPECT_TRUE(savedRooms().empty());

    quit(donkey);
}

}  // namespace
