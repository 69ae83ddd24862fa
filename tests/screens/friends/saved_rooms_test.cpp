// The saved rooms screen and its room-name pop-up against the local server:
// the five places, creating a room through the pop-up and the room
// creation screen, renaming, deleting after the question, starting a room;
// the server's saved rooms after each step, and what a refused, failed or
// late reply leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"
#include "screens/friends/BuddyPlayScene.h"
#include "screens/ReplyWait.h"
#include "screens/WaitingRoom.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "screens/rooms/GameRoomCreateScene.h"
#include "screens/rooms/GameRoomNamePopup.h"
#include "screens/rooms/GameRoomSelectionNode.h"
#include "screens/rooms/SavedGameRooms.h"
#include "tests/screens/friends/SavedRoomScreens.h"
#include "tests/support/ScreenDriver.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using friendstest::ServerRoom;

// Adds taps aimed at a single row, the way through the name pop-up and scripted room lists to the
// room fixture. Several rows hold buttons of the same name, so tapIn searches below the given row
// and not the whole screen.
class SavedRoomsTest : public friendstest::RoomScreenTest {
protected:
    static void tapIn(GameRoomSelectionNode* row, const std::string& name) {
        tapNode(engine::ui::NodeFinder::find(row, name));
        // One frame at 60 per second passes, so that the tap can take effect before the caller
        // looks at the screen.
        advance(1.0f / 60);
    }
    // The pop-up's field filled and one of its buttons pressed.
    void nameAndPress(SavedGameRooms* screen, const std::string& name, const std::string& button) {
        // The pop-up has to be open already, since nothing here shows it. Whether it is still open
        // afterwards depends on the name and the button: "Fam" with btnNext leaves it open,
        // "Family" with btnNext leads on to the creation screen.
        GameRoomNamePopup* popup = screen->getNamePopup();
        advance(0.5f);  // its opening clip
        typeInto(popup->getNameField(), name);
        tapNode(engine::ui::NodeFinder::find(popup, button));
        advance(0.5f);
    }
    // Builds the reply that lists the rooms, with ids counted up from 71 and no players: two names
    // give ids 71 and 72, with a comma before the second alone. Names are put in unescaped, so
    // they must hold no double quote or backslash.
    static std::string roomList(const std::vector<std::string>& names) {
        std::string rooms;
        for (std::size_t i = 0; i < names.size(); ++i)
            rooms += std::string(i ? "," : "") + R"({"buddy_room_id":)" + std::to_string(71 + i) +
                     R"(,"buddy_room_name":")" + names[i] + R"(","buddy_players":[]})";
        return R"({"method":"buddyRoom.savedList","msg":{"buddy_room_list":[)" + rooms + "]}}";
    }
};

// The number of rows is the larger of five and the number of rooms: no rooms give five create
// rows, four rooms leave one, and seven rooms give seven rows with no create row among them.
TEST_F(SavedRoomsTest, TheRoomsFillFivePlacesAndCreateRowsTheRest) {
    struct Case {
        std::vector<std::string> rooms;
        std::vector<std::string> rows;
    } cases[] = {
        {{}, {"1. Create New Room", "2. Create New Room", "3. Create New Room", "4. Create New Room",
              "5. Create New Room"}},
        // A long name keeps its first word on the row.
        {{"Saturday Night Club", "Bo's", "Cy's", "Di's"},
         {"1. Saturday", "2. Bo's", "3. Cy's", "4. Di's", "5. Create New Room"}},
        {{"A1aa", "A2aa", "A3aa", "A4aa", "A5aa"}, {"1. A1aa", "2. A2aa", "3. A3aa", "4. A4aa", "5. A5aa"}},
        {{"A1aa", "A2aa", "A3aa", "A4aa", "A5aa", "A6aa", "A7aa"},
         {"1. A1aa", "2. A2aa", "3. A3aa", "4. A4aa", "5. A5aa", "6. A6aa", "7. A7aa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rooms.size());
        // The list has to be scripted before the screen opens, because opening the screen is what
        // asks for it.
        script(roomList(c.rooms));
        SavedGameRooms* screen = openSavedRooms();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(rowTexts(screen), c.rows);
        const auto& rows = screen->getRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rooms take the rows from the top. With four rooms, indexes 0 to 3 show the room
            // group and index 4 shows the create group, and no row shows both.
            const bool room = i < c.rooms.size();
            EXPECT_EQ(rows[i]->getRoomGroup()->isVisible(), room) << i;
            EXPECT_EQ(rows[i]->getCreateGroup()->isVisible(), !room) << i;
            // Earlier rows lie higher, so the row above minus this one is a positive step of 195.
            // The first row has none above it to measure from.
            if (i > 0) {
                EXPECT_FLOAT_EQ(rows[i - 1]->getPositionY() - rows[i]->getPositionY(), 195.0f);
            }
        }
        // The text colour follows the kind of row. The first row is a create row just when the
        // list is empty, so it shows both colours over the cases.
        EXPECT_EQ(rows[0]->getNameText()->getTextColor(),
                  c.rooms.empty() ? engine::Color4B(137, 179, 243, 255) : engine::Color4B(243, 120, 30, 255));
    }
}

// The whole way of a new room: its name (refused until it has four bytes),
// three of the four friends chosen, the save, and the list again.
TEST_F(SavedRoomsTest, ANewRoomIsNamedGivenThreeFriendsAndSaved) {
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    tapIn(rooms->getRows()[0], "btnCreateGameRoom");
    GameRoomNamePopup* popup = rooms->getNamePopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getTitleText()->getString(), "ENTER NAME FOR YOUR ROOM");
    EXPECT_EQ(popup->getCancelLabel()->getString(), "CANCEL");
    nameAndPress(rooms, "Fam", "btnNext");
    EXPECT_EQ(popupTitle(), "Invalid name");
    EXPECT_EQ(popupText(), "Give at least 4 characters\nfor a game room");
    pressPopupOk();
    // A refusal leaves the pop-up open with the typed text, so the player can correct the name
    // instead of starting again.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getNameField()->getString(), "Fam");
    nameAndPress(rooms, "Family", "btnNext");
    auto* create = dynamic_cast<GameRoomCreateScene*>(running());
    ASSERT_NE(create, nullptr);
    // Id 0 marks a room that is not saved yet. After the save the same record holds the id that
    // the server lists.
    EXPECT_EQ(create->getRoom()->roomId, 0);

    // The fourth tap goes one past the limit: the first three friends are taken, and the fourth
    // brings up the message while that row keeps its add button.
    for (std::size_t i = 0; i < 4; ++i) {
        tapNode(engine::ui::NodeFinder::find(create->rowFor(id(i)), "addButton"));
        advance(1.0f / 60);
    }
    EXPECT_EQ(popupTitle(), "Maximum room size");
    pressPopupOk();
    EXPECT_EQ(create->getChosenPlayers().size(), 3u);
    EXPECT_EQ(create->rowFor(id(3))->getNodeType(), FbPlayerNodeTypeAddAndMessage);
    // Choosing friends changes the screen alone; the server has no room until SAVE is pressed.
    EXPECT_TRUE(serverRooms().empty());

    ASSERT_TRUE(press("SAVE"));
    ASSERT_TRUE(waitFor([] { return !busy(); }));
    EXPECT_EQ(popupTitle(), "Room Created");
    EXPECT_EQ(popupText(), "Your room has been created");
    const std::vector<ServerRoom> saved = serverRooms();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (ServerRoom{create->getRoom()->roomId, "Family", {id(0), id(1), id(2)}}));
    // The request for a new room leaves the room id out, since there is none to send before the
    // server has given one.
    EXPECT_EQ(queries("buddyRoom.save").back().find("buddy_room_id"), std::string::npos);

    pressPopupOk();  // DONE
    ASSERT_TRUE(waitFor([] { return on<SavedGameRooms>(); }));
    // Taken anew from the running scene: the pointer from before the creation screen must not be
    // relied on once scenes have changed.
    rooms = dynamic_cast<SavedGameRooms*>(running());
    ASSERT_TRUE(waitFor([] { return !busy(); }));
    EXPECT_EQ(rowTexts(rooms)[0], "1. Family");
    EXPECT_EQ(rooms->getSavedRooms()[0]->invitedPlayers.size(), 3u);
}

// Length is counted in bytes, so "abc" with 3 is refused while the two accented letters, 2 bytes
// each, reach 4 and pass. The clash with a saved name is exact to the letter case: "Family" is
// refused and "family" is accepted.
TEST_F(SavedRoomsTest, TheNameRulesOfThePopup) {
    saveRoom("Family", {id(0), id(1), id(2)});
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    struct Case {
        const char* name;
        bool accepted;
        const char* refusal;
    } cases[] = {
        {"abc", false, "Invalid name"},
        {"abcd", true, ""},
        {"\xC3\xA9\xC3\xA9", true, ""},  // two characters of two bytes each
        {"Family", false, "Name already taken"},
        {"family", true, ""},
    };
    GameRoomNamePopup* popup = rooms->getNamePopup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown without a room, the pop-up is for a new one, so no saved name is exempt from the
        // clash check. Passing a saved room, as after the loop, exempts that room's own name.
        popup->show(nullptr);
        popup->getNameField()->setString(c.name);
        // The check is called directly and not through a button, so an accepted name does not lead
        // to another screen and the next case can use the same pop-up.
        EXPECT_EQ(popup->validateRoomName(), c.accepted);
        EXPECT_EQ(popupTitle(), c.accepted ? "<none>" : c.refusal);
        // The message is closed so that the next case does not read this one's title.
        if (!c.accepted) pressPopupOk();
    }
    // A saved room may keep its own name.
    popup->show(rooms->getSavedRooms()[0]);
    EXPECT_TRUE(popup->validateRoomName());
    EXPECT_EQ(rooms->getSavedRooms()[0]->name, "Family");
}

TEST_F(SavedRoomsTest, CancelOnANewRoomClosesThePopupWithoutACheck) {
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    // The touch panel of a create row opens the pop-up for a new room; on the row of a saved room
    // the same panel opens it for renaming.
    tapIn(rooms->getRows()[2], "touchPanel");
    // "ab" has 2 bytes and would be refused by the name check, so the missing message shows that
    // cancelling skips it.
    nameAndPress(rooms, "ab", "btnCancel");
    EXPECT_EQ(popupTitle(), "<none>");
    EXPECT_FALSE(rooms->getNamePopup()->isVisible());
    EXPECT_EQ(running(), rooms);
}

TEST_F(SavedRoomsTest, ARenameIsSavedAndTheSameNameSendsNothing) {
    const int saved = saveRoom("Family", {id(0), id(1), id(2)});
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    tapIn(rooms->getRows()[0], "touchPanel");
    GameRoomNamePopup* popup = rooms->getNamePopup();
    EXPECT_EQ(popup->getTitleText()->getString(), "UPDATE NAME FOR YOUR ROOM");
    EXPECT_EQ(popup->getNameField()->getString(), "Family");
    // The button that cancels a new room is labelled DONE for a saved one and submits the name,
    // which is why the renames here press btnCancel.
    EXPECT_EQ(popup->getCancelLabel()->getString(), "DONE");
    // Counted first because saving the room in the set-up of this test already sent one such
    // request.
    const std::size_t before = queries("buddyRoom.save").size();
    nameAndPress(rooms, "Family", "btnCancel");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(queries("buddyRoom.save").size(), before);

    tapIn(rooms->getRows()[0], "touchPanel");
    nameAndPress(rooms, "Cousins", "btnCancel");
    ASSERT_TRUE(waitFor([] { return !busy(); }));
    EXPECT_EQ(popupTitle(), "Room Updated");
    EXPECT_EQ(popupText(), "Your room has been updated\nLets Play!");
    EXPECT_EQ(rowTexts(rooms)[0], "1. Cousins");
    EXPECT_EQ(rooms->getSavedRooms()[0]->name, "Cousins");
    // A rename keeps the room's id and its players, and the server still holds one room.
    EXPECT_EQ(serverRooms(), (std::vector<ServerRoom>{{saved, "Cousins", {id(0), id(1), id(2)}}}));
}

// A name the server refuses, a reply without the room's id and no reply at
// all leave the room's name as it was, on the row, in the record and on
// the server, and tell the player.
TEST_F(SavedRoomsTest, ARenameTheServerDidNotTakeKeepsTheName) {
    const int saved = saveRoom("Family", {id(0), id(1), id(2)});
    for (const friendstest::UntakenSave& c : friendstest::untakenSaves("Room not updated")) {
        SCOPED_TRACE(c.title);
        // Scripted after the room is saved, so that the set-up's own save gets the server's
        // ordinary reply.
        if (c.script != nullptr) script(c.script);
        SavedGameRooms* rooms = openSavedRooms();
        ASSERT_NE(rooms, nullptr);
        tapIn(rooms->getRows()[0], "touchPanel");
        nameAndPress(rooms, c.name, "btnCancel");
        if (c.timesOut) {
            ASSERT_TRUE(waitFor([this] { return queries("buddyRoom.save").size() >= 2; }));
            // The screen is still waiting at this point. Moving the clock on by
            // ReplyWait::kTimeout is what ends the wait and brings the message.
            EXPECT_TRUE(busy());
            advance(ReplyWait::kTimeout);
        }
        ASSERT_TRUE(waitFor([] { return !busy(); }));
        EXPECT_EQ(popupTitle(), c.title);
        EXPECT_EQ(rowTexts(rooms)[0], "1. Family");
        EXPECT_EQ(rooms->getSavedRooms()[0]->name, "Family");
        EXPECT_EQ(serverRooms(), (std::vector<ServerRoom>{{saved, "Family", {id(0), id(1), id(2)}}}));
        pressPopupOk();
    }
}

TEST_F(SavedRoomsTest, DeletingAsksFirstThenTheRowGivesWayAtOnce) {
    saveRoom("Family", {id(0), id(1), id(2)});
    // The second room is there to show the move: it starts in place 2 and has to end in place 1.
    const int friendsRoom = saveRoom("Friends", {id(1), id(2), id(3)});
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    tapIn(rooms->getRows()[0], "btnDeleteGameRoom");
    EXPECT_EQ(popupTitle(), "Are you sure?");
    EXPECT_EQ(popupText(), "Are you sure want to delete\nyour Family saved room");
    // Declining the question must send no request, so the query list is still empty.
    pressPopupCancel();
    EXPECT_TRUE(queries("buddyRoom.delete").empty());

    // The delay holds the reply back, which gives the test time to look at the row between the
    // answer and the server's confirmation.
    script(R"({"method":"buddyRoom.delete","delay":300})");
    tapIn(rooms->getRows()[0], "btnDeleteGameRoom");
    pressPopupOk();
    // Before the reply, place 1 has already turned into a create row and the list is down to one
    // room. "Friends" is expected in place 1 once the wait is over.
    EXPECT_EQ(rowTexts(rooms)[0], "1. Create New Room");
    EXPECT_EQ(rooms->getSavedRooms().size(), 1u);
    ASSERT_TRUE(waitFor([] { return !busy(); }));
    EXPECT_EQ(rowTexts(rooms), (std::vector<std::string>{"1. Friends", "2. Create New Room", "3. Create New Room",
                                                         "4. Create New Room", "5. Create New Room"}));
    EXPECT_EQ(serverRooms(), (std::vector<ServerRoom>{{friendsRoom, "Friends", {id(1), id(2), id(3)}}}));
}

TEST_F(SavedRoomsTest, ADeleteTheServerNeverConfirmedPutsTheRoomBack) {
    const int saved = saveRoom("Family", {id(0), id(1), id(2)});
    script(R"({"method":"buddyRoom.delete","status":500})");
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    tapIn(rooms->getRows()[0], "btnDeleteGameRoom");
    pressPopupOk();
    // The request has to be out before the clock moves on, so that the time that passes is the
    // time spent waiting for its reply.
    ASSERT_TRUE(waitFor([this] { return !queries("buddyRoom.delete").empty(); }));
    advance(ReplyWait::kTimeout);
    EXPECT_FALSE(busy());
    EXPECT_EQ(popupTitle(), "Room not deleted");
    // The row gives way before the server confirms, so a delete that runs out of time has to be
    // undone on the screen: the room is back in place 1, as it still is on the server.
    EXPECT_EQ(rowTexts(rooms)[0], "1. Family");
    EXPECT_EQ(serverRooms().size(), 1u);
    EXPECT_EQ(serverRooms()[0].id, saved);
}

// START opens the waiting room of the saved room under its full name, once
// however often it is pressed; the way back from there is this screen.
TEST_F(SavedRoomsTest, StartingARoomOpensItsWaitingRoomOnce) {
    const int saved = saveRoom("Saturday Night Club", {id(0), id(1), id(2)});
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    tapIn(rooms->getRows()[0], "btnStartGame");
    // The second tap comes while the first start is under way; the single buddyRoom.start request
    // counted below shows that it sent nothing.
    tapIn(rooms->getRows()[0], "btnStartGame");
    ASSERT_TRUE(waitFor([] { return on<WaitingRoom>(); }));
    auto* waiting = dynamic_cast<WaitingRoom*>(running());
    // The waiting room adds the room's id to the title.
    EXPECT_EQ(waiting->getTitleText()->getString(), "Saturday Night Club (" + std::to_string(server()->roomId) + ")");
    // Three invited friends and the player make 4.
    EXPECT_EQ(waiting->getPlayerCount(), 4);
    const std::vector<std::string> starts = queries("buddyRoom.start");
    ASSERT_EQ(starts.size(), 1u);
    // The request carries the id of the saved room, which is kept apart from the id in the title,
    // the one the server client holds for the opened room.
    EXPECT_NE(starts[0].find("&buddyRoomType=2&buddy_room_id=" + std::to_string(saved)), std::string::npos);
    EXPECT_EQ(VNDataManager::getInstance()->getPreviousSceneType(), SceneTypeSavedRooms);
}

// A start the server refuses, or whose room status fails, gives the row's
// start button back and says so.
TEST_F(SavedRoomsTest, AStartThatFailsGivesTheStartBack) {
    saveRoom("Family", {id(0), id(1), id(2)});
    // The first script fails the start itself and is ended by the timeout. The second leaves the
    // start alone and fails the room status, whose reply ends the wait without the clock being
    // moved on.
    struct Case {
        const char* script;
        bool timesOut;
    } cases[] = {
        {R"({"method":"buddyRoom.start","status":500})", true},
        {R"({"method":"room.getStatus","code":2,"msg":false})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        script(c.script);
        SavedGameRooms* rooms = openSavedRooms();
        ASSERT_NE(rooms, nullptr);
        tapIn(rooms->getRows()[0], "btnStartGame");
        // The button is off from the first tap, so further taps on it cannot send another start
        // while this one is awaited. Each failure therefore has to turn it on again, or the room
        // could not be started from this row.
        EXPECT_FALSE(rooms->getRows()[0]->getStartButton()->isTouchEnabled());
        if (c.timesOut) {
            ASSERT_TRUE(waitFor([this] { return !queries("buddyRoom.start").empty(); }));
            advance(ReplyWait::kTimeout);
        }
        ASSERT_TRUE(waitFor([] { return !busy(); }));
        EXPECT_EQ(popupTitle(), "Room not started");
        EXPECT_TRUE(rooms->getRows()[0]->getStartButton()->isTouchEnabled());
        EXPECT_EQ(running(), rooms);
        pressPopupOk();
    }
}

TEST_F(SavedRoomsTest, BackGoesToQuickBuddyPlayOnceNothingIsAwaited) {
    SavedGameRooms* rooms = openSavedRooms();
    ASSERT_NE(rooms, nullptr);
    // Showing the indicator by hand makes the screen count as waiting without a request, so the
    // back key must leave the scene as it is until the indicator is hidden.
    rooms->getLoadingIndicator()->show("");
    backKey();
    advance(1.0f / 60);
    EXPECT_EQ(running(), rooms);
    rooms->getLoadingIndicator()->hide();
    ASSERT_TRUE(press("BACK"));
    EXPECT_TRUE(on<BuddyPlayScene>());
    // A second visit, left by the key this time: with nothing awaited, the key and the BACK button
    // lead to the same screen.
    openSavedRooms();
    backKey();
    advance(1.0f / 60);
    EXPECT_TRUE(on<BuddyPlayScene>());
}

// Each request's reply that comes after the screen went changes nothing:
// the list, a rename, a start, a delete.
TEST_F(SavedRoomsTest, LateRepliesAfterTheScreenWentChangeNothing) {
    saveRoom("Family", {id(0), id(1), id(2)});
    struct Case {
        const char* method;
        std::function<void(SavedGameRooms*)> act;
    } cases[] = {
        {"buddyRoom.savedList", nullptr},
        {"buddyRoom.save",
         [this](SavedGameRooms* rooms) {
             tapIn(rooms->getRows()[0], "touchPanel");
             nameAndPress(rooms, "Cousins", "btnCancel");
         }},
        {"buddyRoom.start",
         [](SavedGameRooms* rooms) { tapIn(rooms->getRows()[0], "btnStartGame"); }},
        {"buddyRoom.delete",
         [](SavedGameRooms* rooms) {
             // The request goes out after the question is answered, so this action needs both
             // presses.
             tapIn(rooms->getRows()[0], "btnDeleteGameRoom");
             pressPopupOk();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Set up before the screen opens, because in the first case opening it sends the request
        // whose reply is to be late.
        testsupport::LateReply late(testsupport::GameServerControl(local().server()), c.method);
        openRoute(SceneRoute::SavedRooms);
        auto* rooms = dynamic_cast<SavedGameRooms*>(running());
        ASSERT_NE(rooms, nullptr);
        // The list case has no action, and no wait either: its own reply is the one held back, so
        // the screen would stay busy. The other cases need the list loaded first, as they tap its
        // first row.
        if (c.act) {
            ASSERT_TRUE(waitFor([] { return !busy(); }));
            c.act(rooms);
        }
        // The back key is ignored while the indicator shows. Hiding it by hand lets the screen be
        // left with the reply still owed.
        rooms->getLoadingIndicator()->hide();
        backKey();
        advance(1.0f / 60);
        ASSERT_TRUE(on<BuddyPlayScene>());
        // Kept for comparison: a late reply that opened a scene, as a start does with the waiting
        // room, would show as a different pointer.
        engine::Scene* after = running();
        // The delivery itself is asserted, since without it the checks below would pass with no
        // reply having come.
        ASSERT_TRUE(late.deliver());
        EXPECT_EQ(running(), after);
        EXPECT_EQ(popupTitle(), "<none>");
    }
}

}  // namespace
