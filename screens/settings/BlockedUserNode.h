#pragma once

#include <functional>

#include "online/ServerHandler.h"
#include "platform/engine/Node.h"

class BuddyDetail;
namespace engine::ui {
class Text;
}

// One blocked player: serial number, picture, name and the unblock button,
// which asks for a confirmation first.
class BlockedUserNode : public engine::Node {
public:
    static constexpr const char* kLayout = "BlockedUserListNode.csb";
    static constexpr const char* kPictureKey = "scheduleProfilePic";
    using Unblock = std::function<void(const BuddyDetail&)>;

    // The record is not owned and must outlive the row; `unblock` runs when
    // the player confirms.
    static BlockedUserNode* create(const BuddyDetail* detail, int serial, Unblock unblock);
    // "2." for 2.
    void updateSerialNumber(int serial);
    void onUnBlockUserButtonPressed();
    void showUnBlockUserPopup();
    // Where an unblock leads once the new list came: the settings when
    // nobody is blocked any more, else a new blocked players screen.
    static void getBlockedUserCount(const ServerHandler::BuddyList& list);
    void scheduleProfilePic(float dt);

    const BuddyDetail* getDetail() const { return detail_; }
    engine::ui::Text* getSerialText() const { return serialText_; }

protected:
    BlockedUserNode() = default;
    ~BlockedUserNode() override = default;
    bool initRow(int serial);

private:
    const BuddyDetail* detail_ = nullptr;
    engine::Node* profileBaseNode_ = nullptr;
    engine::ui::Text* serialText_ = nullptr;
    Unblock unblock_;
};
