/*
 * Builds the chat inbox scene through the inherited initMenu, returning null when that fails.
 */
#include "screens/NotificationScene.h"

#include "core/CoreTypes.h"

NotificationScene* NotificationScene::createScene() {
    NotificationScene* scene = new NotificationScene();
    if (scene->initMenu(kLayout, SceneTypeChatInbox)) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}
