/*
 * Maps screen identifiers to log names, back targets and music tags with pure functions that keep
 * no state.
 */
#include "core/SceneRoute.h"

#include "core/CoreTypes.h"

const char* routeName(SceneRoute route) {
    switch (route) {
        case SceneRoute::MainMenu: return "main menu";
        case SceneRoute::MainMenuWithSignIn: return "main menu with sign-in";
        case SceneRoute::RoomSize: return "room-size chooser";
        case SceneRoute::ChatInbox: return "chat inbox";
        case SceneRoute::SavedRooms: return "saved rooms";
        case SceneRoute::BuddyPlay: return "buddy play";
        case SceneRoute::WaitingRoom: return "waiting room";
        case SceneRoute::FriendsAndInvite: return "friends and invite";
        case SceneRoute::Settings: return "settings";
        case SceneRoute::Leaderboard: return "leaderboard";
        case SceneRoute::PlayerProfile: return "player profile";
        case SceneRoute::SoundSelection: return "sound selection";
        case SceneRoute::GameRules: return "rules screen";
        case SceneRoute::Privacy: return "privacy";
        case SceneRoute::BlockedPlayers: return "blocked players";
    }
    // Reached only by a value outside the enumeration; with no default case above, compilers can
    // warn when a new route lacks a name.
    return "?";
}

// Related types share one target, so the room-size chooser goes back to the saved rooms. Types
// without a case end at the main menu.
SceneRoute backRouteFor(int previousSceneType) {
    switch (previousSceneType) {
        case SceneTypeRoomSize:
        case SceneTypeSavedRooms:
            return SceneRoute::SavedRooms;
        case SceneTypeBuddyPlayBack:
        case SceneTypeBuddyPlay:
            return SceneRoute::BuddyPlay;
        case SceneTypeChatInbox:
            return SceneRoute::ChatInbox;
        default:
            return SceneRoute::MainMenu;
    }
}

int musicTagFor(int sceneType) {
    // A range test: a scene type numbered between these two gets the menu music.
    if (sceneType >= SceneTypeMainMenu && sceneType <= SceneTypeChatInbox) return BGMtagMainMenu;
    if (sceneType == SceneTypeGameTable) return BGMtagGamePlay;
    return BGMtagNone;
}
