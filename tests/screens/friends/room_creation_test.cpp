// The room creation screen against the local server: the friends it offers
// for a new and for a saved room, the seats of the chosen players, the
// search, the save with what the server answers, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "online/ChatSocketServerHandler.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "screens/ReplyWait.h"
#include "screens/WaitingRoomPlayer.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "screens/rooms/GameRoomCreateScene.h"
#include "screens/rooms/SavedGameRooms.h"
#include "tests/screens/friends/SavedRoomScreens.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using friendstest::ServerRoom;

// Players are given by index: id(0) to id(3) are Ana, Bo, Cy and Di, the order in which the friend
// list offers them. The helpers tap the real buttons of the rows and read back rows and seats, so
// the tests check what the screen shows as well as the players it holds as chosen.
class RoomCreationTest : public friendstest::RoomScreenTest {
protected:
    static SavedRoomPtr newRoom() { return std::make_shared<SavedRoom>(); }
    // Makes the same room on both sides: the client's record with the players in the given order,
    // and the server's room through saveRoom, whose id links the two. The players' records come
    // from the social-network manager, so they must have been loaded before.
    SavedRoomPtr savedRoom(const std::string& name, const std::vector<std::size_t>& players) {
        auto room = std::make_shared<SavedRoom>();
        room->name = name;
        std::vector<std::uint64_t> ids;
        for (std::size_t p : players) {
            ids.push_back(id(p));
            room->invitedPlayers.push_back(record(id(p)));
        }
        room->roomId = saveRoom(name, ids);
        return room;
    }
    // Each row is looked up again for its own tap, and a frame passes after it, because choosing a
    // player reorders the rows and changes the buttons they offer.
    void choose(GameRoomCreateScene* screen, const std::vector<std::size_t>& players) {
        for (std::size_t p : players) {
            tapNode(engine::ui::NodeFinder::find(screen->rowFor(id(p)), "addButton"));
            advance(1.0f / 60);
        }
    }
    void unchoose(GameRoomCreateScene* screen, std::size_t player) {
        tapNode(engine::ui::NodeFinder::find(screen->rowFor(id(player)), "deleteButton"));
        advance(1.0f / 60);
    }
    // Names come in the order of the screen's rows, including those a search has hidden unless
    // shownOnly is set. That lets a test check the full order and the visible hits separately.
    static std::vector<std::string> rowNames(const GameRoomCreateScene* screen, bool shownOnly = false) {
        std::vector<std::string> out;
        for (const FbFriendListPlayer* row : screen->getRows())
            if (!shownOnly || row->isVisible()) out.push_back(row->getDetail()->name);
        return out;
    }
    // Offsets are measured from the placeholder, where the player's own tile stands, so three
    // chosen players give 205, 410 and 615 wherever the panel lies.
    static std::vector<float> tileOffsets(const GameRoomCreateScene* screen) {
        std::vector<float> out;
        const float x = screen->getTilePlaceholder()->getPositionX();
        for (const WaitingRoomPlayer* tile : screen->getTiles()) out.push_back(tile->getPositionX() - x);
        return out;
    }
    // True means only that the button was pressed and the screen is no longer busy. A refused save
    // ends the same way, so callers read the outcome from the pop-up's title.
    bool save() {
        if (!press("SAVE")) return false;
        return waitFor([] { return !busy(); });
    }
};

// A new room offers the friends who play (not the player himself, not a
// player who is no friend), each to add; a saved room its players first,
// chosen, with their seats, then the other friends.
TEST_F(RoomCreationTest, TheFriendsOnOfferForANewAndASavedRoom) {
    const auto stranger = addStranger("Zed");
    // A record of the friend list that is no social-network friend.
    auto zed = std::make_shared<BuddyDetail>();
    zed->userId = stranger.userId;
    zed->name = "Zed";
    // With this flag false Zed is left out of a new room's rows, yet he still comes last among
    // those of the saved room below.
    zed->isFacebookFriend = false;
    VNFacebookManager::sharedManager()->friendList.push_back(zed);

    GameRoomCreateScene* fresh = openCreation(newRoom(), "Family");
    EXPECT_EQ(rowNames(fresh), (std::vector<std::string>{"Ana", "Bo", "Cy", "Di"}));
    for (const FbFriendListPlayer* row : fresh->getRows()) EXPECT_EQ(row->getNodeType(), FbPlayerNodeTypeAddAndMessage);
    EXPECT_TRUE(fresh->getTiles().empty());
    ASSERT_NE(fresh->getOwnTile(), nullptr);
    EXPECT_EQ(fresh->getOwnTile()->getPosition(), fresh->getTilePlaceholder()->getPosition());

    // The players are saved out of friend-list order on purpose: Cy, Ana, Bo must come back in
    // just that order, followed by those not chosen, Di and Zed, in the list's own order.
    GameRoomCreateScene* saved = openCreation(savedRoom("Family", {2, 0, 1}), "Family");
    EXPECT_EQ(rowNames(saved), (std::vector<std::string>{"Cy", "Ana", "Bo", "Di", "Zed"}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(saved->getRows()[i]->getNodeType(), FbPlayerNodeTypeDeleteAndMessage);
    EXPECT_EQ(saved->getRows()[3]->getNodeType(), FbPlayerNodeTypeAddAndMessage);
    EXPECT_EQ(tileOffsets(saved), (std::vector<float>{205.0f, 410.0f, 615.0f}));
    EXPECT_EQ(saved->getChosenPlayers().size(), 3u);
}

// A row takes 185 and the list is never lower than 660. Three rows need 555, so the height stays
// 660 with no slider; four need 740, which exceeds it and brings the slider.
TEST_F(RoomCreationTest, TheListIsSizedForItsRows) {
    struct Case {
        std::size_t friends;
        float height;
        bool slider;
    } cases[] = {{0, 660.0f, false}, {3, 660.0f, false}, {4, 740.0f, true}};
    auto& list = VNFacebookManager::sharedManager()->friendList;
    const auto all = list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        // The screen makes its rows from the manager's shared list, so the list is cut to its
        // first entries before each opening. The copy in all stays whole, as the source for each
        // case and for putting the list back at the end.
        list.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.friends));
        GameRoomCreateScene* screen = openCreation(newRoom(), "Family");
        EXPECT_FLOAT_EQ(screen->getScrollView()->getInnerContainerSize().height, c.height);
        EXPECT_EQ(screen->getSlider()->isVisible(), c.slider);
        EXPECT_EQ(screen->getNoFriendsText()->isVisible(), c.friends == 0);
        EXPECT_FLOAT_EQ(screen->getRowPlaceholder()->getPositionY(), c.height - 85.0f);
        // The distance between rows can only be measured with two of them; the case of no friends
        // has no row to index.
        if (c.friends > 1) {
            EXPECT_FLOAT_EQ(screen->getRows()[0]->getPositionY() - screen->getRows()[1]->getPositionY(), 185.0f);
        }
    }
    list = all;
}

// Chosen players' rows come first, in the order chosen; a fourth is
// refused; taking one out moves the seats after it one place left.
TEST_F(RoomCreationTest, ChoosingAndRemovingPlayersMovesTheirSeatsAndRows) {
    GameRoomCreateScene* screen = openCreation(newRoom(), "Family");
    choose(screen, {3, 1});
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Di", "Bo", "Ana", "Cy"}));
    // Ana takes the third and last seat, so it is Cy, the fourth, who brings up the pop-up. His
    // row must still offer the add button afterwards.
    choose(screen, {0, 2});
    EXPECT_EQ(popupTitle(), "Maximum room size");
    EXPECT_EQ(popupText(), "You can add maximum of 3\nplayer in your saved room");
    pressPopupOk();
    EXPECT_EQ(screen->getChosenPlayers().size(), 3u);
    EXPECT_EQ(screen->rowFor(id(2))->getNodeType(), FbPlayerNodeTypeAddAndMessage);
    EXPECT_EQ(tileOffsets(screen), (std::vector<float>{205.0f, 410.0f, 615.0f}));

    // Di held the first seat, so Bo moves from 410 to 205 and Ana from 615 to 410.
    unchoose(screen, 3);
    EXPECT_EQ(tileOffsets(screen), (std::vector<float>{205.0f, 410.0f}));
    EXPECT_EQ(screen->getTiles()[0]->getDetail()->userId, id(1));
    // A player taken out goes to the front of those not chosen, not back to his place in the
    // friend list: Di now stands before Cy.
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Bo", "Ana", "Di", "Cy"}));
    EXPECT_EQ(screen->getChosenPlayers().size(), 2u);
}

TEST_F(RoomCreationTest, TheSearchFindsByNameOrTagInAnyCase) {
    GameRoomCreateScene* screen = openCreation(newRoom(), "Family");
    engine::ui::TextField* field = screen->getSearchField();
    struct Case {
        std::string query;
        std::vector<std::string> shown;
    } cases[] = {
        {"y", {"Cy"}},
        {"AN", {"Ana"}},
        {"an", {"Ana"}},
        {"nobody", {}},
        {"", {"Ana", "Bo", "Cy", "Di"}},
        {BuddyDetail::tagForUserId(id(3)).substr(1), {"Di"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        typeInto(field, c.query);
        // Typing an x and deleting it reaches the empty text through a keyboard change, so the
        // filter runs on an empty query and must show everyone again.
        if (c.query.empty()) {
            field->insertText("x");
            field->deleteBackward();
        }
        EXPECT_EQ(rowNames(screen, true), c.shown);
        EXPECT_EQ(screen->getNoFriendsText()->isVisible(), c.shown.empty());
    }
}

// Choosing or removing a friend among the hits of a search keeps the hits
// together from the list's first place, in the new order.
TEST_F(RoomCreationTest, ChoosingAmongTheHitsOfASearchKeepsThemTogether) {
    GameRoomCreateScene* screen = openCreation(newRoom(), "Family");
    // Di is chosen and so holds the first row, but the search for "y" hides her. Cy is then second
    // in the full order while he must stand in the first visible place.
    choose(screen, {3});  // Di first
    typeInto(screen->getSearchField(), "y");
    ASSERT_EQ(rowNames(screen, true), std::vector<std::string>{"Cy"});
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add);
        if (add) {
            choose(screen, {2});
        } else {
            unchoose(screen, 2);
        }
        EXPECT_EQ(rowNames(screen, true), std::vector<std::string>{"Cy"});
        // The position is checked as well as the name, since a hit placed by its index in all rows
        // would leave a gap where the hidden Di is.
        EXPECT_FLOAT_EQ(screen->rowFor(id(2))->getPositionY(), screen->getRowPlaceholder()->getPositionY());
    }
    // Once removed, Cy leads the players not chosen, ahead of Ana and Bo, while Di keeps her place
    // as the one still chosen.
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Di", "Cy", "Ana", "Bo"}));
}

TEST_F(RoomCreationTest, ASaveNeedsThreePlayers) {
    GameRoomCreateScene* screen = openCreation(newRoom(), "Family");
    choose(screen, {0, 1});
    ASSERT_TRUE(press("SAVE"));
    EXPECT_EQ(popupTitle(), "Minimum Room size");
    EXPECT_EQ(popupText(), "Add at least 3 players for room");
    // The count is checked before anything is sent, so the server must have seen no save at all.
    EXPECT_TRUE(queries("buddyRoom.save").empty());
}

// A room saved for the first time takes the id the server gave it: the
// next save updates that room and says so.
TEST_F(RoomCreationTest, ASecondSaveUpdatesTheRoomTheFirstMade) {
    // The test keeps its own pointer to the room the screen edits, which is how it sees the id and
    // players written after a save.
    SavedRoomPtr room = newRoom();
    GameRoomCreateScene* screen = openCreation(room, "Family");
    choose(screen, {0, 1, 2});
    ASSERT_TRUE(save());
    EXPECT_EQ(popupTitle(), "Room Created");
    pressPopupCancel();  // MODIFY
    EXPECT_EQ(running(), screen);
    ASSERT_NE(room->roomId, 0);
    EXPECT_EQ(room->invitedPlayers.size(), 3u);
    // Swapping Cy for Di changes the room while keeping the three players a save needs. The server
    // must then hold one room with Ana, Bo and Di, not a second one beside the first.
    unchoose(screen, 2);
    choose(screen, {3});
    ASSERT_TRUE(save());
    EXPECT_EQ(popupTitle(), "Room Updated");
    EXPECT_EQ(popupText(), "Your room has been updated");
    EXPECT_EQ(serverRooms(), (std::vector<ServerRoom>{{room->roomId, "Family", {id(0), id(1), id(3)}}}));
    EXPECT_NE(queries("buddyRoom.save").back().find("&buddy_room_id=" + std::to_string(room->roomId)),
              std::string::npos);
}

// An offensive name, a reply without an id and no reply leave the room's
// record as it was (its id, name and players), so that back still warns
// and the next save does not make a second room.
TEST_F(RoomCreationTest, ASaveTheServerDidNotTakeLeavesTheRoomAsItWas) {
    SavedRoomPtr room = savedRoom("Family", {0, 1, 2});
    const int roomId = room->roomId;
    for (const friendstest::UntakenSave& c : friendstest::untakenSaves("Room not saved")) {
        SCOPED_TRACE(c.title);
        if (c.script != nullptr) script(c.script);
        GameRoomCreateScene* screen = openCreation(room, c.name);
        // The swap of Cy for Di gives each save a real change to lose: the record's third player
        // must still be Cy afterwards. As no case may alter the record, all of them can share the
        // same room.
        unchoose(screen, 2);
        choose(screen, {3});
        ASSERT_TRUE(press("SAVE"));
        // Here no reply ends the wait, so time is moved on by the full reply timeout, but only
        // once the server has logged the request.
        if (c.timesOut) {
            ASSERT_TRUE(waitFor([this] { return queries("buddyRoom.save").size() >= 2; }));
            advance(ReplyWait::kTimeout);
        }
        ASSERT_TRUE(waitFor([] { return !busy(); }));
        EXPECT_EQ(popupTitle(), c.title);
        if (c.title == "Room Name!") {
            EXPECT_EQ(popupText(), "You cannot keep offensive words as a room name!");
        }
        EXPECT_EQ(room->roomId, roomId);
        EXPECT_EQ(room->name, "Family");
        EXPECT_EQ(room->invitedPlayers[2]->userId, id(2));
        pressPopupOk();
        // Back must still ask, which shows that the screen does not take the failed save for a
        // done one. Cancel closes the question, and the next case opens the screen anew.
        backKey();
        advance(1.0f / 60);
        EXPECT_EQ(popupTitle(), "Changes not saved");
        pressPopupCancel();
    }
    EXPECT_EQ(serverRooms(), (std::vector<ServerRoom>{{roomId, "Family", {id(0), id(1), id(2)}}}));
}

TEST_F(RoomCreationTest, BackAsksUnlessTheRoomIsAsSaved) {
    // A room never saved counts as unsaved even with no player chosen, so back asks at once. After
    // a successful save the same screen leaves without a question.
    GameRoomCreateScene* fresh = openCreation(newRoom(), "Family");
    backKey();
    advance(1.0f / 60);
    EXPECT_EQ(popupTitle(), "Changes not saved");
    EXPECT_EQ(popupText(), "Your changes not saved,\nAre you sure you want to\ndiscard your changes?");
    pressPopupCancel();
    EXPECT_EQ(running(), fresh);
    choose(fresh, {0, 1, 2});
    ASSERT_TRUE(save());
    pressPopupCancel();  // MODIFY
    ASSERT_TRUE(press("BACK"));
    EXPECT_TRUE(on<SavedGameRooms>());

    // A saved room left as it was; then one whose name the pop-up changed.
    SavedRoomPtr room = savedRoom("Friends", {1, 2, 3});
    openCreation(room, "Friends");
    backKey();
    advance(1.0f / 60);
    EXPECT_TRUE(on<SavedGameRooms>());
    // The players are the same as saved; the new name alone, "Cousins" against the record's
    // "Friends", is enough to make back ask.
    openCreation(room, "Cousins");
    backKey();
    advance(1.0f / 60);
    EXPECT_EQ(popupTitle(), "Changes not saved");
    pressPopupOk();
    EXPECT_TRUE(on<SavedGameRooms>());
}

TEST_F(RoomCreationTest, TheTitleIsTheFullNameFittedToItsWidth) {
    // Sixty wide letters overflow the title's space. The text must stay whole and be scaled down,
    // so the width is checked as content width times scale, which comes to 1000.
    const std::string name(60, 'W');
    GameRoomCreateScene* screen = openCreation(newRoom(), name);
    auto* title = engine::ui::NodeFinder::findAs<engine::ui::Text>(screen->getPanel(), "txtPageTitle");
    EXPECT_EQ(title->getString(), name);
    EXPECT_FLOAT_EQ(title->getContentSize().width * title->getScale(), 1000.0f);
}

TEST_F(RoomCreationTest, TheChatChannelIsKeptJoined) {
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    ASSERT_TRUE(chat->socketConnected);
    // The channel is taken down before the screen opens, so its return shows that it is joined
    // again while this screen is running.
    chat->disconnectSocket();
    ASSERT_FALSE(chat->socketConnected);
    openCreation(newRoom(), "Family");
    EXPECT_TRUE(waitFor([chat] { return chat->socketConnected; }, 15.0));
}

TEST_F(RoomCreationTest, ALateSaveReplyAfterTheScreenWentChangesNothing) {
    SavedRoomPtr room = newRoom();
    // The reply is held from before the save is pressed, so the request is still open when the
    // screen is left.
    testsupport::LateReply late(testsupport::GameServerControl(local().server()), "buddyRoom.save");
    GameRoomCreateScene* screen = openCreation(room, "Family");
    choose(screen, {0, 1, 2});
    ASSERT_TRUE(press("SAVE", 0.0f));
    // The held reply cannot end the loading indicator, so the test hides it itself before going
    // back.
    screen->getLoadingIndicator()->hide();
    backKey();
    advance(1.0f / 60);
    pressPopupOk();  // discard
    ASSERT_TRUE(on<SavedGameRooms>());
    // The scene is compared by pointer, so a late reply that opened another screen of the same
    // type would be noticed too. The room's id staying 0 shows that the reply did not reach the
    // record either.
    engine::Scene* after = running();
    ASSERT_TRUE(late.deliver());
    EXPECT_EQ(running(), after);
    EXPECT_EQ(room->roomId, 0);
}

}  // namespace
