/*
 * Creates the saved rooms screen from the common menu frame, which does all of its setup.
 */
#include "screens/SavedGameRooms.h"

#include "core/CoreTypes.h"

SavedGameRooms* SavedGameRooms::createScene() {
    SavedGameRooms* scene = new SavedGameRooms();
    if (scene->initMenu(kLayout, SceneTypeSavedRooms)) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}
