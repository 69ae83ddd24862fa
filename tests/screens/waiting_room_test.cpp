// The waiting room against the local game server's random rooms and its
// game-room channel: the seats as players join, the countdown, the computer
// identities, the join and the table it opens, the retry pop-ups and the
// way back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/PlayerProperties.h"
#include "core/VNDataManager.h"
#include "core/card_played_response.h"
#include "online/ChannelServices.h"
#include "online/ServerHandler.h"
#include "online/SocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ui/Text.h"
#include "screens/MainMenuScene.h"
#include "screens/WaitingRoom.h"
#include "screens/WaitingRoomPlayer.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"
#include "tests/screens/RoomScreens.h"
#include "tests/support/MainLoopPump.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using roomtest::RoomScreenTest;
using DetailPtr = std::shared_ptr<BuddyDetail>;

// Takes a waiting room from its first status reply to one of its ends: the table, a retry pop-up
// or the main menu. Replies polled from the server move the room between polling, closed and
// joining; a join reply on the room's channel then opens the table or fails. Some tests let the
// local server run that course and steer it with control("room", ...). Others first remove the
// server's callbacks and call the room's handlers themselves, so that no real reply can come
// between. The channel's lifetime is watched through weak pointers, which do not keep it alive.
class WaitingRoomTest : public RoomScreenTest {
protected:
    static std::string text(const engine::ui::Text* label) { return label ? label->getString() : "<none>"; }
    static std::string timer(const WaitingRoom* room) { return text(room->getTimerText()); }
    // A null node counts as not visible.
    static bool visible(const engine::Node* node) { return node != nullptr && node->isVisible(); }
    // The user id and the room player id are separate numbers: the first names the person, the
    // second the place in this room.
    static DetailPtr player(std::uint64_t userId, int roomPlayerId, const std::string& name) {
        auto d = std::make_shared<BuddyDetail>();
        d->userId = userId;
        d->roomPlayerId = roomPlayerId;
        d->name = name;
        return d;
    }
    // The room reaches `state`, the network delivering meanwhile.
    static bool reaches(WaitingRoom* room, WaitingRoom::RoomStatus state) {
        // False means that the time ran out before the state was seen, so callers assert on the
        // result.
        return waitFor([room, state] { return room->getRoomState() == state; });
    }
};

TEST_F(WaitingRoomTest, RandomPlayFromJoinToTheTableWithTheServersPlayersInTheEmptySeats) {
    // The room waits until the test fills it: a wait of the server's own
    // clock would run out at a pace of its own on a loaded machine.
    roomCourse(60000, 60000, 300);
    // Looked at before its first frame, before the room's status can have come.
    WaitingRoom* room = createWaitingRoom(4);
    ASSERT_NE(room, nullptr);
    // The room id is known as soon as the room has been created; the title already shows it before
    // any status reply.
    const int roomId = ServerHandler::getInstance()->roomId;
    EXPECT_EQ(text(room->getTitleText()), "Random Player (" + std::to_string(roomId) + ")");
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeWaitingRoom);
    ASSERT_EQ(room->getTiles().size(), 4u);
    for (const WaitingRoomPlayer* tile : room->getTiles()) EXPECT_EQ(text(tile->getNameText()), "Waiting...");

    // Two devices of one room draw the same seeds: the generator seeded by the room id.
    std::vector<int> seeds;
    // Read now, while the tiles still hold the details they were created with, and compared with
    // the generator at the end.
    for (const WaitingRoomPlayer* tile : room->getTiles()) seeds.push_back(tile->getDetail()->botSeed);
    engine::Director::getInstance()->replaceScene(room);
    advance(1.0 / 60.0);
    ASSERT_EQ(running(), room);

    // The local player takes the first seat while the room counts down.
    ASSERT_TRUE(waitFor([room] { return room->getTiles()[0]->isTaken(); }));
    EXPECT_EQ(text(room->getTiles()[0]->getNameText()), "Me");
    // The channel has to speak for the seat that the server gave this player, and a zero would
    // mean that no seat was given.
    EXPECT_EQ(room->getChannel()->roomPlayerId, ServerHandler::getInstance()->roomUserId);
    EXPECT_NE(room->getChannel()->roomPlayerId, 0);
    // The server is told to report one second left, so the countdown text can be checked without
    // waiting out the long course.
    control("room", "{\"room_id\":" + std::to_string(roomId) + ",\"remaining_time\":1}");
    EXPECT_TRUE(waitFor([room] { return timer(room) == "The Game Starts in 1 sec..."; })) << timer(room);

    // The wait ends: computer identities in the free seats, the join, the table.
    control("room", "{\"room_id\":" + std::to_string(roomId) + ",\"fill\":true}");
    std::vector<std::string> computerNames;
    // At the frame rate: the join's time-out runs on the room's clock.
    ASSERT_TRUE(testsupport::pumpUntilAtFrameRate([&] {
        // The computer names have to be copied while the room is joining: before that the seats
        // are not filled, and once the table runs the room and its tiles are gone. The empty()
        // test makes the copy happen once.
        if (computerNames.empty() && room->getRoomState() == WaitingRoom::RoomStatusJoining)
            for (std::size_t i = 1; i < 4; ++i) computerNames.push_back(room->getTiles()[i]->getDetail()->name);
        return dynamic_cast<GameScene*>(running()) != nullptr;
    }));
    ASSERT_EQ(computerNames.size(), 3u);
    VNDataManager* data = VNDataManager::getInstance();
    // Called for its effect: a room id restarts the generator, while -1 draws the next number. The
    // draws must follow in tile order to meet the seeds noted above.
    data->getRandomBuddyId(roomId);
    for (int seed : seeds) EXPECT_EQ(seed, data->getRandomBuddyId(-1));
    // Tile 0 belongs to the local player, so the names are shifted by one: tile 1 has its name at
    // index 0 and its seed at index 1.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(computerNames[i - 1], data->getRandomBuddyDetail(seeds[i])->name);

    auto* table = dynamic_cast<GameScene*>(running());
    advance(1.0);  // the waiting room is gone by now
    // The table needs some running time before this check.
    ASSERT_NE(table->getGameManager(), nullptr);
    const auto& seats = table->getGameManager()->seats;
    ASSERT_EQ(seats.size(), 4u);
    // The local player keeps the first seat at the table, as in the waiting room.
    EXPECT_EQ(seats.at(0)->name, "Me");
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The server's players sit in the computer seats, in tile order.
        EXPECT_EQ(seats.at(i)->name, computerNames[i - 1]);
        EXPECT_FALSE(table->getGameManager()->seatRecords.at(i)->buddyDetail.isPictureVisible);
    }
    // The table goes on in the same room over a channel that is still connected.
    EXPECT_EQ(table->getSocket()->roomId, roomId);
    EXPECT_TRUE(table->getSocket()->socketConnected);
}

TEST_F(WaitingRoomTest, SeatsTakeEachPlayerOnceAndNobodyBeyondTheRoom) {
    WaitingRoom* room = openWaitingRoom(2);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitFor([room] { return room->getTiles()[0]->isTaken(); }));
    // The same user id arrives with another room player id and another name. The user id decides,
    // so the second tile must stay free.
    room->updatePlayerStatusJoined(player(myUserId, 9, "Me again"));
    EXPECT_FALSE(room->getTiles()[1]->isTaken()) << "a player reported twice keeps one seat";
    room->updatePlayerStatusJoined(player(777, 11, "Bot Player"));
    ASSERT_TRUE(room->getTiles()[1]->isTaken());
    // The name that came with the player is not shown; a computer identity takes its place.
    EXPECT_NE(room->getTiles()[1]->getDetail()->name, "Bot Player") << "shown with a computer player's name";
    EXPECT_FALSE(room->getTiles()[1]->getDetail()->name.empty());
    // Both tiles are taken by now, so a third player has to be dropped without pushing anybody
    // out.
    room->updatePlayerStatusJoined(player(778, 12, "Third"));
    for (const WaitingRoomPlayer* tile : room->getTiles()) EXPECT_NE(tile->getDetail()->name, "Third");
}

TEST_F(WaitingRoomTest, StatusRepliesMoveTheRoomByItsState) {
    // A row delivers two replies in turn and names the state that must stand after the second.
    struct Case {
        WaitingRoomStatus from;  // delivered first, to put the room there
        WaitingRoomStatus status;
        WaitingRoom::RoomStatus expected;
    };
    // Ready starts the join from a polling room alone. A closed room ignores Ready, but a Waiting
    // reply brings it back to polling, and a Failed reply leaves a polling room as it was.
    const Case cases[] = {
        {WaitingRoomStatusWaiting, WaitingRoomStatusWaiting, WaitingRoom::RoomStatusPolling},
        {WaitingRoomStatusWaiting, WaitingRoomStatusClosed, WaitingRoom::RoomStatusClosed},
        {WaitingRoomStatusWaiting, WaitingRoomStatusFailed, WaitingRoom::RoomStatusPolling},
        {WaitingRoomStatusUnused, WaitingRoomStatusReady, WaitingRoom::RoomStatusJoining},  // ignored
        {WaitingRoomStatusClosed, WaitingRoomStatusReady, WaitingRoom::RoomStatusClosed},   // ignored
        {WaitingRoomStatusClosed, WaitingRoomStatusWaiting, WaitingRoom::RoomStatusPolling},
        {WaitingRoomStatusWaiting, WaitingRoomStatusReady, WaitingRoom::RoomStatusJoining},  // set-up, join sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " then " + std::to_string(c.status));
        // Each case gets a fresh room, since the state left by one would decide how the next takes
        // its replies.
        WaitingRoom* room = openWaitingRoom(4);
        ASSERT_NE(room, nullptr);
        ServerHandler::getInstance()->deleteAllWaitingRoomCallbacks();  // only this test's replies
        room->onWaitingRoomStatusCallback(c.from);
        room->onWaitingRoomStatusCallback(c.status);
        EXPECT_EQ(room->getRoomState(), c.expected);
        // The row that starts with Unused also ends in Joining, but its Ready was ignored. The
        // join text and the filled seats are therefore checked just for the row that really went
        // through the set-up.
        if (c.expected == WaitingRoom::RoomStatusJoining && c.from == WaitingRoomStatusWaiting) {
            EXPECT_EQ(timer(room), "Connecting joining to room...");
            // Going into the join fills the remaining seats in the same call, with no server reply
            // in between.
            for (const WaitingRoomPlayer* tile : room->getTiles()) EXPECT_TRUE(tile->isTaken());
        }
    }
}

TEST_F(WaitingRoomTest, NoTimeLeftShowsConnectingUntilTheGameStarts) {
    WaitingRoom* room = openWaitingRoom(4);
    ASSERT_NE(room, nullptr);
    control("room", "{\"room_id\":" + std::to_string(ServerHandler::getInstance()->roomId) + ",\"remaining_time\":0}");
    LoadingIndicatorLayer* indicator = room->getLoadingIndicator();
    ASSERT_TRUE(waitFor([&] { return indicator->isVisible(); }));
    EXPECT_EQ(timer(room), "Connecting to game room");
    // Once the game is about to start there is no way back, so the button goes.
    EXPECT_FALSE(visible(room->getBackButton()));
    // Later replies with no time left keep the text (never "... in 0 sec...").
    const std::size_t before = ServerHandler::getInstance()->nextTicket();
    // The ticket number moving on by more than three shows that several further requests went out,
    // so replies with zero time have had their chance to change the text.
    ASSERT_TRUE(waitFor([&] { return ServerHandler::getInstance()->nextTicket() > before + 3; }));
    advance(0.1);
    EXPECT_EQ(timer(room), "Connecting to game room");
    // A negative time is treated like zero and must not appear as a number in the countdown.
    room->onRemainingTimeCallback(-2);
    EXPECT_EQ(timer(room), "Connecting to game room");
    // Time given again while the room still polls: the countdown.
    room->onRemainingTimeCallback(7);
    // The state has not left polling, so "Connecting to game room" is not final and a positive
    // time replaces it.
    EXPECT_EQ(timer(room), "The Game Starts in 7 sec...");
}

TEST_F(WaitingRoomTest, NoTimeLeftUnderARetryPopupLeavesTheIndicatorDown) {
    for (int type : {CommonPopupTypeSocketRetry, CommonPopupTypeNoInternet}) {
        SCOPED_TRACE(type);
        WaitingRoom* room = openWaitingRoom(4);
        ASSERT_NE(room, nullptr);
        ServerHandler::getInstance()->deleteAllWaitingRoomCallbacks();
        // Sets just the type, as if such a pop-up were open, without showing one.
        room->getCommonPopup()->setRecentPopupType(type);
        room->onRemainingTimeCallback(0);
        // The indicator takes touches, so over a retry pop-up it would keep the player from
        // answering it. The text and the back button change as usual.
        EXPECT_FALSE(room->getLoadingIndicator()->isVisible());
        EXPECT_EQ(timer(room), "Connecting to game room");
        EXPECT_FALSE(visible(room->getBackButton()));
        // No pop-up is really open, so the pretended type is taken back before the round ends.
        room->getCommonPopup()->setRecentPopupType(CommonPopupTypeNone);
    }
}

TEST_F(WaitingRoomTest, RetryPopupsAfterTheirTicksThenTheMainMenu) {
    // `script` is a piece of JSON put behind the room id, for example {"room_id":N,"status":2}.
    // `ticks` is the count the room still bears in `state` before it gives up.
    struct Case {
        const char* name;
        const char* script;  // for the room (its id is added)
        WaitingRoom::RoomStatus state;
        int ticks;
        const char* text;
    };
    const Case cases[] = {
        {"a room that closes", "\"status\":2", WaitingRoom::RoomStatusClosed, WaitingRoom::kClosedTicks,
         "Please try after some time.."},
        {"a join that is never answered", "\"mute\":true,\"fill\":true", WaitingRoom::RoomStatusJoining,
         WaitingRoom::kJoiningTicks, "Please try after some time..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingRoom* room = openWaitingRoom(3);
        ASSERT_NE(room, nullptr);
        control("room", "{\"room_id\":" + std::to_string(ServerHandler::getInstance()->roomId) + "," + c.script + "}");
        ASSERT_TRUE(reaches(room, c.state));
        if (c.state == WaitingRoom::RoomStatusJoining) {
            // The join must really be under way, with the channel connected and the reply callback
            // set, so that what runs out is the wait for an answer and not the connecting.
            ASSERT_TRUE(waitFor([room] {
                return room->getChannel()->hasJoinReplyCallback() && room->getChannel()->socketConnected;
            }));
        }
        // The ticks counted in the state, then one more shows the pop-up.
        while (room->getTickCounter() < c.ticks) advance(1.0 / 60.0);
        // At exactly the limit there is still no pop-up; it takes the tick after that.
        EXPECT_EQ(popupText(), "");
        while (room->getTickCounter() == c.ticks) advance(1.0 / 60.0);
        ASSERT_EQ(popupTitle(), "Retry");
        // The retry texts differ in their closing dots: one for a failing channel, two for a
        // closed room, three for a failed join. They tell the causes apart, so keep them distinct.
        EXPECT_EQ(popupText(), c.text);
        EXPECT_EQ(room->getCommonPopup()->getRecentPopupType(), CommonPopupTypeSocketRetry);
        driver.pass(0.5f);  // the pop-up comes in
        ASSERT_TRUE(driver.tap("Okay")) << driver.screenText();
        advance(1.0);
        ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
        // The scene type is kept apart from the running scene and has to follow it, because the
        // way back is chosen by that type.
        EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeMainMenu);
    }
}

TEST_F(WaitingRoomTest, TheFourthChannelFailureWhileOnlineShowsTheRetryPopup) {
    // Nothing listens where the channel goes: every connect fails.
    ChannelServices::getInstance()->socketPort = 1;
    // The test counts the failure events itself, since the room's own count leaves out those that
    // happen offline.
    int failures = 0;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        SocketServerHandler::kSocketFailedEvent, [&failures](engine::EventCustom*) { ++failures; });
    // Set before the room opens, so that its very first failed connect already happens offline.
    host.connected = false;
    WaitingRoom* room = openWaitingRoom(4);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitFor([&] { return failures >= 3; }));
    EXPECT_EQ(room->getFailureCount(), 0) << "failures while offline are not counted";
    host.connected = true;
    // Marks where the online failures begin. If 3 events had come by then, the next three up to
    // the 6th are borne and the 7th brings the pop-up.
    const int offline = failures;
    ASSERT_TRUE(waitFor([&] { return failures >= offline + 3; }));
    EXPECT_EQ(popupText(), "") << "three failures are borne";
    ASSERT_TRUE(waitFor([&] { return !popupText().empty(); }));
    EXPECT_EQ(popupTitle(), "Retry");
    EXPECT_EQ(popupText(), "Please try after some time.");
    // Four, not the number of events seen: the offline failures never entered the room's count.
    EXPECT_EQ(room->getFailureCount(), 4);
    // The listener writes to a local variable of this test, so it has to be gone before the
    // function returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(WaitingRoomTest, BackReturnsOnceByThePreviousSceneTypeAndClosesTheChannel) {
    WaitingRoom* room = openWaitingRoom(4);
    ASSERT_NE(room, nullptr);
    // A weak pointer lets the test see the channel end; a shared one would keep it alive and spoil
    // the check below.
    std::weak_ptr<SocketServerHandler> channel = room->getChannelHandle();
    // The back key waits while the busy indicator shows.
    room->getLoadingIndicator()->show("");
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    advance(0.1);
    EXPECT_EQ(running(), room);
    room->getLoadingIndicator()->hide();

    int opened = 0;
    // Replaces the opening of scenes by a count. The room therefore stays in place after the first
    // press, and a second press can reach the same object.
    VNDataManager::getInstance()->setSceneOpener([&opened](SceneRoute route, const RouteArgs&) {
        EXPECT_EQ(route, SceneRoute::MainMenu);
        ++opened;
    });
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    room->backAction();
    EXPECT_EQ(opened, 1) << "pressed twice, it goes once";
    // The channel is released by the way back itself, for the replaced opener has put no other
    // scene in the room's place.
    EXPECT_TRUE(channel.expired()) << "the channel went with the screen";
    // The polling belongs to ServerHandler and not to the screen, so it stays scheduled after the
    // room is left.
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled(ServerHandler::kPollKey,
                                                                            ServerHandler::getInstance()));
}

TEST_F(WaitingRoomTest, ALaterWaitingRoomHearsNothingOfAnEarlierOnesChannelOrReplies) {
    WaitingRoom* first = openWaitingRoom(4);
    ASSERT_NE(first, nullptr);
    std::weak_ptr<SocketServerHandler> firstChannel = first->getChannelHandle();
    // Left at once, its channel still connecting and a status request under way.
    first->backAction();
    advance(1.0 / 60.0);
    // One frame after leaving, the first channel has no owner left, so nothing on it can reach the
    // second room.
    EXPECT_TRUE(firstChannel.expired());

    roomCourse(300);
    // Three seats instead of four, so that a table built from the first room's data would show by
    // its player count.
    WaitingRoom* second = openWaitingRoom(3);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<GameScene*>(running()) != nullptr; }));
    auto* table = dynamic_cast<GameScene*>(running());
    EXPECT_EQ(table->getPlayerCount(), 3);
    // The handler holds the id of the latest room, and the table's channel has to belong to that
    // one.
    EXPECT_EQ(table->getSocket()->roomId, ServerHandler::getInstance()->roomId);
}

TEST_F(WaitingRoomTest, AJoinReplyNoTableCanHoldShowsTheRetryPopupAndTheWayToTheMenu) {
    WaitingRoom* room = openWaitingRoom(4);
    ASSERT_NE(room, nullptr);
    ServerHandler::getInstance()->deleteAllWaitingRoomCallbacks();  // only this test's replies
    std::weak_ptr<SocketServerHandler> channel = room->getChannelHandle();
    // A game state of one seat: no table can be laid for it.
    auto record = std::make_shared<card_played_response>();
    // The record gets this single seat, while the room was opened for four.
    PlayerProperties* seat = PlayerProperties::create();
    seat->buddyDetail.roomPlayerId = 5;
    record->player_cards.pushBack(seat);
    // Handed in directly, in place of a reply from the channel.
    room->joinRoomCallback(record);
    advance(0.1);
    // The bad reply must be turned down before any scene change, so that the pop-up has a live
    // screen to stand on.
    EXPECT_EQ(running(), room) << "no table";
    EXPECT_EQ(popupTitle(), "Retry");
    EXPECT_EQ(popupText(), "Please try after some time...");
    driver.pass(0.5f);
    ASSERT_TRUE(driver.tap("Okay")) << driver.screenText();
    advance(1.0);
    ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    EXPECT_TRUE(channel.expired()) << "the channel went with the screen";
}

TEST_F(WaitingRoomTest, AWideTitleIsShrunkToItsWidth) {
    WaitingRoom* room = openWaitingRoom(4, std::string(120, 'W'));
    ASSERT_NE(room, nullptr);
    const engine::ui::Text* title = room->getTitleText();
    ASSERT_NE(title, nullptr);
    // The unscaled title has to be too wide in the first place, otherwise the check below would
    // say nothing about the shrinking.
    ASSERT_GT(title->getContentSize().width, WaitingRoom::kTitleWidth);
    // The content size ignores the scale, so the width on the screen is the product of the two. It
    // is the scale that brings the title down to the limit, and the text is not cut.
    EXPECT_NEAR(title->getContentSize().width * title->getScaleX(), WaitingRoom::kTitleWidth, 1.0);
}

}  // namespace
