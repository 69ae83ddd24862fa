#pragma once

#include <memory>

#include "core/BuddyDetail.h"
#include "platform/engine/Node.h"

namespace engine {
class ClippingNode;
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine
class PlayerTurnIndicator;

// One seat of a room before the game: who sits there (a joined player, a
// computer identity, or nobody yet) with the seat icon's picture, gender
// icon, name and clips. The shown detail is shared: the waiting room hands
// it on to the table's seat records.
class WaitingRoomPlayer : public engine::Node {
public:
    using DetailPtr = std::shared_ptr<BuddyDetail>;
    static constexpr const char* kLayout = "PlayerIcon.csb";
    // The user id of a seat nobody has taken.
    static constexpr std::uint64_t kNobody = 1;
    static constexpr int kNameLength = 10;

    // A tile with a detail of its own: nobody seated (user id 1), free.
    static WaitingRoomPlayer* create();
    bool init() override;

    // "Waiting..." with the waiting clip looping.
    void setWaitingState();
    // Shows the detail (the tile keeps it): a joined player's picture or
    // gender icon, a computer identity's computer icon; then the name and
    // the icon's pop.
    void updatePlayerDetails(DetailPtr detail);
    // The part of that for a detail with a user id.
    void setBuddyDetails(BuddyDetail& detail);

    const DetailPtr& getDetail() const { return detail_; }
    // No player has this seat yet (its detail has no room player id).
    bool isFree() const { return detail_->roomPlayerId == 0; }
    // A detail was given to it (a joined player or a computer identity).
    bool isTaken() const { return taken_; }
    engine::ui::Text* getNameText() const { return name_; }
    PlayerTurnIndicator* getIndicator() const { return indicator_.get(); }
    engine::Node* getIcon(const char* name) const;
    engine::ClippingNode* getPictureClip() const { return pictureClip_; }

protected:
    WaitingRoomPlayer();
    ~WaitingRoomPlayer() override;

private:
    DetailPtr detail_;
    bool taken_ = false;
    std::unique_ptr<PlayerTurnIndicator> indicator_;
    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::Node* root_ = nullptr;
    engine::Node* loadingIcon_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::Node* male_ = nullptr;
    engine::Node* female_ = nullptr;
    engine::Node* computerMale_ = nullptr;
    engine::Node* computerFemale_ = nullptr;
    engine::ClippingNode* pictureClip_ = nullptr;
};
