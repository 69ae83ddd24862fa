#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Vec2.h"

class BuddyDetail;
namespace engine {
namespace ui {
class Layout;
class Text;
}  // namespace ui
}  // namespace engine

// One partner row of the chat inbox: the picture (or gender icon), the
// name, the unread mark and the selected look. A tap selects the partner;
// a long press, while the list stays put, offers to block the player.
class NotificationListPlayer : public engine::Node {
public:
    using SelectCallback = std::function<void(std::uint64_t userId)>;
    using BuddyPtr = std::shared_ptr<BuddyDetail>;
    static constexpr const char* kLayout = "NotificationNode.csb";
    static constexpr std::size_t kNameBytes = 15;
    static constexpr float kLongPress = 1.01f;       // seconds
    static constexpr float kScrollTolerance = 20.0f;  // the list moved less: still a press
    static constexpr float kRefreshInterval = 2.0f;
    static constexpr float kPictureScale = 0.15f;
    static constexpr float kPictureAlphaThreshold = 0.35f;
    static constexpr const char* kPicturePlaceholder = "Assets/Sample_300.png";

    // Null without a player or when the layout cannot be loaded.
    static NotificationListPlayer* create(const BuddyPtr& player, SelectCallback onSelect);

    // The selected look (and, with true, the select callback first).
    void selectPlayer(bool callBack);
    void setInactive();
    void setNotificationFromBuddy();
    void refreshNode(float dt);
    void setProfilePic();
    void showBlockUserPopup();

    const BuddyPtr& getPlayer() const { return player_; }
    const std::string& getFullName() const { return fullName_; }
    bool isSelected() const;
    bool isUnreadShown() const;
    bool isPictureMade() const { return pictureMade_; }
    engine::ui::Layout* getPanel() const { return panel_; }
    engine::ui::Text* getNameLabel() const { return name_; }

protected:
    NotificationListPlayer() = default;

private:
    bool initRow(const BuddyPtr& player, SelectCallback onSelect);
    void onPressBegan();
    void onHeld();
    engine::Vec2 listPosition() const;

    SelectCallback onSelect_;
    BuddyPtr player_;
    std::string fullName_;
    bool pictureMade_ = false;
    engine::Vec2 pressListPosition_;
    engine::ui::Layout* panel_ = nullptr;   // the layout's nodes below
    engine::Node* picturePlace_ = nullptr;
    engine::Node* maleIcon_ = nullptr;
    engine::Node* femaleIcon_ = nullptr;
    engine::Node* selectedBase_ = nullptr;
    engine::Node* unselectedBase_ = nullptr;
    engine::Node* unreadMark_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::Node* mask_ = nullptr;
};
