#pragma once

// The screens the game data opens on its own (for the back key, for
// loadScene, and for the chat inbox after a sign-in), and the screens that
// folders below the screens open (the splash's next screen, the alerts'
// restart, the table's way out). The screens turn a route into the screen
// itself (set at start-up), so that only what sits above a screen includes it.
enum class SceneRoute {
    MainMenu,            // the main menu, no sign-in
    MainMenuWithSignIn,  // the main menu running the initial sign-in
    RoomSize,            // the room-size chooser
    ChatInbox,
    SavedRooms,
    BuddyPlay,           // quick buddy play, created with false
    GameRules,           // the rules and the tutorial's entry
};

// Where the back key of a screen returns for a previous scene type.
SceneRoute backRouteFor(int previousSceneType);

// The music a scene type selects: 1 (menus) for types 1 to 7, 2 (table) for
// 8, 0 for types that keep the music as it is.
int musicTagFor(int sceneType);
