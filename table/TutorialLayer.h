#pragma once

#include <functional>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Label;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

class VNGameManager;

// The tutorial's overlay: the text bubble, its Okay button and two hands
// that point at the card to drag and the icon to tap.
class TutorialLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "TutorialLayer.csb";

    static TutorialLayer* create();
    ~TutorialLayer() override;
    bool init() override;

    void showTutorialLayer(const std::string& text);
    void okayPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void cardDragAnimation();
    void cardTapAnimation();

    void setOkayCallback(std::function<void()> callback) { okayCallback_ = std::move(callback); }
    bool hasOkayCallback() const { return static_cast<bool>(okayCallback_); }
    // The game whose clocks the bubble stops (the table sets it).
    void setGameManager(VNGameManager* manager) { manager_ = manager; }

    engine::Node* getDragHand() const { return dragHand_; }
    engine::Node* getTapHand() const { return tapHand_; }
    engine::Node* getBubble() const { return bubble_; }
    engine::Label* getLabel() const { return label_; }
    engine::Node* getOkayButton() const { return okay_; }

private:
    TutorialLayer() = default;

    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    std::function<void()> okayCallback_;
    engine::Node* dragHand_ = nullptr;
    engine::Node* tapHand_ = nullptr;
    engine::Node* text_ = nullptr;
    engine::Node* bubble_ = nullptr;
    engine::Node* okay_ = nullptr;
    engine::Label* label_ = nullptr;
    VNGameManager* manager_ = nullptr;
};
