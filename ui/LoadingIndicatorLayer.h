#pragma once

#include <string>

#include "platform/engine/Layer.h"

namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine

// The modal busy indicator of a screen. It also follows the game data's
// "event_loading_show" / "event_loading_hide" notices, bound to its place in
// the scene graph, so only the running screen's indicator reacts.
class LoadingIndicatorLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "LoadingIndicatorLayer.csb";

    // Null when the layout cannot be loaded.
    static LoadingIndicatorLayer* create();

    void show(const std::string& text);
    void hide();

    engine::ui::Text* getText() const { return text_; }
    engine::timeline::ActionTimeline* getTimeline() const { return timeline_; }

    bool init() override;

protected:
    LoadingIndicatorLayer() = default;
    ~LoadingIndicatorLayer() override;

private:
    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::ui::Text* text_ = nullptr;
};
