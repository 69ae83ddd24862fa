// The saved rooms and room creation screens, each visited 50 times in a row
// through the desktop host's touch path: every visit leaves the engine's
// live-object count where the first one left it.
#include <gtest/gtest.h>

#include "core/SceneRoute.h"
#include "platform/engine/ui/TextField.h"
#include "screens/friends/BuddyPlayScene.h"
#include "screens/rooms/GameRoomCreateScene.h"
#include "screens/rooms/GameRoomNamePopup.h"
#include "screens/rooms/SavedGameRooms.h"
#include "tests/screens/friends/SavedRoomScreens.h"

namespace {

constexpr int kVisits = 50;

class RoomVisitsTest : public friendstest::RoomScreenTest {
protected:
    // The saved rooms screen with its list, and the name pop-up opened on
    // its first create row.
    SavedGameRooms* openWithPopup() {
        openRoute(SceneRoute::SavedRooms);
        auto* rooms = dynamic_cast<SavedGameRooms*>(running());
        EXPECT_NE(rooms, nullptr);
        EXPECT_TRUE(waitFor([] { return !busy(); }));
        EXPECT_TRUE(press("CREATE"));
        return rooms;
    }
};

TEST_F(RoomVisitsTest, TheSavedRoomsScreen) {
    saveRoom("Family", {id(0), id(1), id(2)});
    const auto visit = [this] {
        SavedGameRooms* rooms = openWithPopup();
        ASSERT_NE(rooms, nullptr);
        ASSERT_TRUE(press("CANCEL"));
        ASSERT_TRUE(press("DELETE"));
        ASSERT_TRUE(press("NO"));
        ASSERT_TRUE(press("BACK"));
        ASSERT_TRUE(on<BuddyPlayScene>());
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
}

TEST_F(RoomVisitsTest, TheRoomCreationScreen) {
    const auto visit = [this] {
        SavedGameRooms* rooms = openWithPopup();
        ASSERT_NE(rooms, nullptr);
        typeInto(rooms->getNamePopup()->getNameField(), "Family");
        ASSERT_TRUE(press("NEXT"));
        auto* create = dynamic_cast<GameRoomCreateScene*>(running());
        ASSERT_NE(create, nullptr);
        ASSERT_TRUE(press("ADD"));
        ASSERT_TRUE(press("MESSAGE"));
        ASSERT_TRUE(press("CANCEL"));
        ASSERT_TRUE(press("REMOVE"));
        typeInto(create->getSearchField(), "a");
        create->getSearchField()->detachWithIME();
        ASSERT_TRUE(press("BACK"));
        ASSERT_TRUE(press("YES"));
        ASSERT_TRUE(on<SavedGameRooms>());
        ASSERT_TRUE(waitFor([] { return !busy(); }));
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
}

}  // namespace
