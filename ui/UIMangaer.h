#pragma once

#include <memory>

#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"

namespace engine {
class Node;
}
class ResolutionManager;

// Fits a loaded layout to the device by its named panels: centres and scales
// the root, scales the background, pushes the corner and side panels out on
// wide frames, stretches the top and bottom strips and sizes the blanket.
// It remembers the laid-out positions so that a screen can slide its panels
// back in. Owned by the screen that made it; it does not keep the root alive.
class UIMangaer {
public:
    // The laid-out panels, in the order their positions are kept.
    enum Panel { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight,
                 SideLeft, SideRight, TopPanel, BottomPanel, PanelCount };
    static const char* panelName(Panel panel);

    // Null for a null root (logged).
    static std::unique_ptr<UIMangaer> create(engine::Node* root);

    void basicLayerSetup();
    // visible height / 1581 on frames narrower than 1.6:1, else visible width / 2495.
    float getScaleForBackground() const;
    // Moves the corner, side and top panels back to their laid-out positions.
    void animateUIInAction(float seconds);

    float getAspect() const { return aspect_; }
    float getCentreScale() const { return centreScale_; }
    const engine::Size& getFrameSize() const { return frameSize_; }
    const engine::Vec2& getLaidOutPosition(Panel panel) const { return positions_[panel]; }

private:
    explicit UIMangaer(engine::Node* root);

    engine::Node* root_;
    ResolutionManager* resolution_;
    engine::Size frameSize_;
    engine::Size visibleSize_;
    float aspect_ = 0.0f;
    float centreScale_ = 0.0f;
    engine::Vec2 positions_[PanelCount];
};
