#include "core/SceneRoute.h"

#include "core/CoreTypes.h"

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
    if (sceneType >= SceneTypeMainMenu && sceneType <= SceneTypeChatInbox) return BGMtagMainMenu;
    if (sceneType == SceneTypeGameTable) return BGMtagGamePlay;
    return BGMtagNone;
}
