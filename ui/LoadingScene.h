#pragma once

#include "platform/engine/Vec2.h"
#include "ui/VNScene.h"

namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Layout;
class Text;
}  // namespace ui
}  // namespace engine

// The splash screen: plays the logo, logo-hide and donkey clips of its
// layout, then opens the main menu (or the chat inbox after a push launch).
class LoadingScene : public VNScene {
public:
    static constexpr const char* kLayout = "LoadingLayer.csb";

    // Null when the screen cannot be made.
    static LoadingScene* createScene();

    // The base screen's init(VNSceneType) stays reachable beside this one.
    using VNScene::init;
    bool init() override;
    void loadNextScene();

    float getElapsed() const { return elapsed_; }
    engine::ui::Text* getTimeLabel() const { return timeLabel_; }
    engine::ui::Layout* getBackdrop() const { return backdrop_; }
    engine::Node* getGameIcon() const { return gameIcon_; }
    const engine::Vec2& getTargetPosition() const { return targetPosition_; }
    engine::timeline::ActionTimeline* getTimeline() const { return timeline_; }

protected:
    LoadingScene() = default;
    ~LoadingScene() override;

private:
    void tick(float dt);
    void playLogoHide();
    void playDonkey();
    void scheduleLeave();

    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::ui::Layout* backdrop_ = nullptr;
    engine::ui::Text* timeLabel_ = nullptr;
    float elapsed_ = 0.0f;
    engine::Vec2 targetPosition_;
    engine::Node* gameIcon_ = nullptr;
};
