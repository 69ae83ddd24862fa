/*
 * Builds the buddy-play screen: the invite flag is set before initMenu runs, and a failed init
 * yields null.
 */
#include "screens/BuddyPlayScene.h"

#include "core/CoreTypes.h"

BuddyPlayScene* BuddyPlayScene::createScene(bool fromInvite) {
    BuddyPlayScene* scene = new BuddyPlayScene();
    scene->fromInvite_ = fromInvite;
    if (scene->initMenu(kLayout, SceneTypeBuddyPlay)) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}
