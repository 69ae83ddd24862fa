/*
 * Adds a read-only invite flag to the shared menu screen; the protected constructor leaves
 * createScene as the way in.
 */
#pragma once

#include "screens/SimpleMenuScene.h"

// The quick buddy-play screen (scene type 18).
class BuddyPlayScene : public SimpleMenuScene {
public:
    static constexpr const char* kLayout = "BuddyPlayScene.csb";

    static BuddyPlayScene* createScene(bool fromInvite);
    bool isFromInvite() const { return fromInvite_; }

protected:
    BuddyPlayScene() = default;

private:
    bool fromInvite_ = false;
};
