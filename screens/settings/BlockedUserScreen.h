#pragma once

#include <vector>

#include "online/ServerHandler.h"
#include "screens/FramedScreen.h"
#include "screens/ReplyWait.h"
#include "screens/settings/BlockedUserNode.h"
#include "ui/ScreenBindings.h"
#include "ui/ScrollList.h"

namespace engine::ui {
class ScrollView;
class Slider;
class Text;
}  // namespace engine::ui

// The players the local player blocked, each with its unblock button.
// Back to the settings.
class BlockedUserScreen : public FramedScreen {
public:
    static constexpr const char* kLayout = "BlockedUserListScreen.csb";

    static BlockedUserScreen* createScene();

    void backButtonPressed();
    void onKeyReleased();
    // The blocked list's reply.
    void setBlockedUserData(const ServerHandler::BuddyList& list);
    void updateBlockedUserData(const ServerHandler::BuddyList& list);
    void repositionBlockedUserList();
    // Unblocks the player, then asks for the list again (in the unblock's
    // reply, so that the new list no longer holds the player).
    void unblockPlayer(const BuddyDetail& player);
    // What the back key does (nothing calls it).
    void backAction();

    std::vector<BlockedUserNode*> getRows() const;
    engine::ui::ScrollView* getScrollView() const { return list_.view(); }
    engine::ui::Slider* getSlider() const { return list_.slider(); }
    engine::ui::Text* getSubtitle() const { return subtitle_; }

    void onExit() override;

protected:
    BlockedUserScreen();
    ~BlockedUserScreen() override = default;
    bool build();

private:
    void requestList();
    void showFailure(const char* text);

    ScrollList list_;  // the rows, in display order
    engine::ui::Text* subtitle_ = nullptr;
    // The records the rows show, kept while they are listed.
    ServerHandler::BuddyList shown_;
    ReplyWait wait_;
    screen::Lifeline lifeline_;
};
