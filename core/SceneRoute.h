#pragma once

#include <string>

// The screens one screen opens through the game data, so that a screen's
// header is included only by what sits above it: the back key, loadScene,
// the chat inbox after a sign-in, the screens that folders below the screens
// open (the splash's next screen, the alerts' restart, the table's way out)
// and the menus' buttons. The application turns a route into the screen
// itself (app/ScreenRoutes); a route whose screen is not there opens
// nothing, and its caller stays.
enum class SceneRoute {
    MainMenu,            // the main menu, no sign-in
    MainMenuWithSignIn,  // the main menu running the initial sign-in
    RoomSize,            // the room-size chooser
    ChatInbox,
    SavedRooms,
    BuddyPlay,           // quick buddy play (flag: opened from an invite)
    WaitingRoom,         // a room being joined (title, seats)
    FriendsAndInvite,    // the friends and invite screen (flag: opened from an invite)
    Settings,
    Leaderboard,
    PlayerProfile,
    SoundSelection,
    GameRules,           // the rules and the tutorial's entry
    Privacy,
    BlockedPlayers,
};

// What a route's screen is made with; each route reads what it names above.
struct RouteArgs {
    std::string title;
    int seats = 0;
    bool flag = false;
};

// The route's name for log lines.
const char* routeName(SceneRoute route);

// Where the back key of a screen returns for a previous scene type.
SceneRoute backRouteFor(int previousSceneType);

// The music a scene type selects: 1 (menus) for types 1 to 7, 2 (table) for
// 8, 0 for types that keep the music as it is.
int musicTagFor(int sceneType);
