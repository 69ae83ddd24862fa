#pragma once

#include "screens/SimpleMenuScene.h"

// The saved rooms screen (scene type 17).
class SavedGameRooms : public SimpleMenuScene {
public:
    static constexpr const char* kLayout = "SavedGameRooms.csb";

    static SavedGameRooms* createScene();

protected:
    SavedGameRooms() = default;
};
