/*
 * A SimpleMenuScene whose protected constructor leaves createScene as outside code's way to make
 * one.
 */
#pragma once

#include "screens/SimpleMenuScene.h"

// The chat inbox (scene type 7).
class NotificationScene : public SimpleMenuScene {
public:
    static constexpr const char* kLayout = "NotificationScene.csb";

    static NotificationScene* createScene();

protected:
    NotificationScene() = default;
};
