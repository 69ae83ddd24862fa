#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Node.h"

class BuddyDetail;
class MessagePopup;
namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

// The button group a friend row shows.
enum FbPlayerNodeType : int {
    FbPlayerNodeTypeAddAndMessage = 0,     // "msgAndAddNode"
    FbPlayerNodeTypeMessage = 1,           // "msgNode"
    FbPlayerNodeTypeDeleteAndMessage = 2,  // "msgAndDeleteNode"
};

// One friend in the friends' lists: the picture (or gender icon), the name
// with the player tag, the online state, the favourite star, the unread
// dots and the group of buttons the list asks for (add or delete, and the
// message button that opens the chat window). The row shows its friend's
// record as it is now: it looks again every 2 s.
class FbFriendListPlayer : public engine::Node {
public:
    using BuddyPtr = std::shared_ptr<BuddyDetail>;
    using PlayerCallback = std::function<void(const BuddyPtr&)>;
    static constexpr const char* kLayout = "FbFriendListPlayer.csb";
    static constexpr float kRefreshInterval = 2.0f;
    static constexpr const char* kRefreshKey = "refreshNode";
    static constexpr const char* kPictureKey = "scheduleProfilePic";
    static constexpr int kNameLength = 20;
    static constexpr float kPictureScale = 0.22f;

    // The record is shared with whoever holds it (the social-network
    // manager's list, a search). Either callback may be empty; the chat
    // window is the screen's and is not owned. Null without a record or
    // when the layout cannot be loaded.
    static FbFriendListPlayer* create(const BuddyPtr& detail, PlayerCallback onAdd, PlayerCallback onDelete,
                                      FbPlayerNodeType type, MessagePopup* chatWindow);

    // Shows that group alone; any other value hides all three.
    void setNodeType(int type);
    std::uint64_t getPLayerUserID() const;
    void refreshNode(float dt);
    void scheduleProfilePic(float dt);
    // Hides both stars (a player who is no friend).
    void hideFavouriteStars();

    // The buttons.
    void onFavouriteButtonPressed();
    void onAddButtonPressed();
    void onDeleteButtonPressed();
    void onMessageButtonPressed();

    const BuddyPtr& getDetail() const { return detail_; }
    // The group showing: a FbPlayerNodeType, or -1 when none shows.
    int getNodeType() const;
    bool isFavourite() const { return favourite_; }
    bool isPictureLoaded() const { return pictureLoaded_; }
    bool isUnreadShown() const;
    engine::ui::Text* getNameText() const { return name_; }
    engine::ui::Text* getStatusText() const { return status_; }
    engine::Node* getStar(bool enabled) const { return enabled ? starOn_ : starOff_; }
    engine::Node* getGroup(int type) const;
    engine::Node* getStatusIcon(int status) const;
    engine::Node* getGenderIcon(bool male) const { return male ? maleIcon_ : femaleIcon_; }
    engine::Node* getPicturePlace() const { return picturePlace_; }

protected:
    FbFriendListPlayer() = default;
    ~FbFriendListPlayer() override;

private:
    bool initRow(const BuddyPtr& detail, PlayerCallback onAdd, PlayerCallback onDelete, FbPlayerNodeType type,
                 MessagePopup* chatWindow);
    void showStars();
    void showUnread(bool shown);

    BuddyPtr detail_;
    PlayerCallback onAdd_;
    PlayerCallback onDelete_;
    MessagePopup* chatWindow_ = nullptr;  // the screen's
    bool favourite_ = false;
    bool pictureLoaded_ = false;
    engine::Node* base_ = nullptr;  // "buddyBase" and the layout's nodes below it
    engine::Node* groups_[3] = {nullptr, nullptr, nullptr};
    engine::Node* unread_[3] = {nullptr, nullptr, nullptr};
    engine::ui::Text* status_ = nullptr;
    engine::Node* online_ = nullptr;
    engine::Node* offline_ = nullptr;
    engine::Node* busy_ = nullptr;
    engine::Node* picturePlace_ = nullptr;
    engine::Node* maleIcon_ = nullptr;
    engine::Node* femaleIcon_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::Node* starOn_ = nullptr;
    engine::Node* starOff_ = nullptr;
};
