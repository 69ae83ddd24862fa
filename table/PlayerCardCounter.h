#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "table/GameTypes.h"

namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine

// The badge that shows how many cards a seat holds. Other seats than the
// local player's play a clip "card_count_<n>" for counts 0 to 6.
class PlayerCardCounter : public engine::Node {
public:
    static constexpr int kClipCounts = 6;

    static PlayerCardCounter* create(PlayerType type);

    void setCount(int count);
    void incrementCount() { setCount(lastCount_ + 1); }

    int getLastCount() const { return lastCount_; }
    const std::string& getLabelText() const { return label_; }
    // The clip asked for last ("" when the counter held frame 0 instead);
    // counts without a clip (below 0) ask for none.
    const std::string& lastClip() const { return lastClip_; }
    int clipsPlayed() const { return clipsPlayed_; }

private:
    PlayerCardCounter() = default;
    ~PlayerCardCounter() override;
    bool initWithType(PlayerType type);

    PlayerType type_ = PlayerTypeComputer;
    engine::timeline::ActionTimeline* timeline_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
    std::string label_;
    std::string lastClip_;
    int lastCount_ = -1;
    int clipsPlayed_ = 0;
};
