#pragma once

#include "platform/engine/Node.h"
#include "ui/LayoutClips.h"

class BuddyDetail;
namespace engine {
class ClippingNode;
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine

// The main menu's topper card: one leaderboard player (picture or icon,
// name) and the rank text, shown and hidden by the menu's topper cycle.
class RandomPlayerNotification : public engine::Node {
public:
    static constexpr const char* kLayout = "RandomPlayerNotification.csb";
    static constexpr const char* kIconLayout = "PlayerIcon.csb";
    static constexpr const char* kPicturePlaceholder = "Assets/Sample_300.png";
    static constexpr float kPictureScale = 0.53f;
    static constexpr int kNameLength = 10;

    static RandomPlayerNotification* create();

    // Fills the card with the player and "Global: " or "Friends: " and the
    // rank, then plays "Appear".
    void setBuddyDetail(const BuddyDetail& detail, int rank, bool global);
    void hide();
    void show();

    engine::ui::Text* getNameText() const { return name_; }
    engine::ui::Text* getRankText() const { return rank_; }
    engine::Node* getMaleIcon() const { return maleIcon_; }
    engine::Node* getFemaleIcon() const { return femaleIcon_; }
    engine::ClippingNode* getPictureClip() const { return pictureClip_; }
    engine::timeline::ActionTimeline* getTimeline() const { return clips_.timeline(); }

protected:
    RandomPlayerNotification() = default;
    bool init() override;

private:
    engine::ui::Text* name_ = nullptr;
    engine::ui::Text* rank_ = nullptr;
    engine::Node* maleIcon_ = nullptr;
    engine::Node* femaleIcon_ = nullptr;
    engine::ClippingNode* pictureClip_ = nullptr;
    LayoutClips clips_;
};
