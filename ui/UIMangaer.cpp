/*
 * Fits a loaded node tree to the current screen by finding children by name and setting their
 * scale, position and size. basicLayerSetup works in a fixed order: it measures the screen, scales
 * the root, then derives the centre panel's scale, which the other panels and strips copy. Final
 * panel positions are stored by Panel index, and animateUIInAction later moves the nodes to them,
 * so setup has to run first. A child that the layout lacks is skipped.
 */
#include "ui/UIMangaer.h"

#include <cmath>

#include "core/ResolutionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Node.h"

namespace {

constexpr float kBackgroundHeight = 1581.0f;
constexpr float kBackgroundWidth = 2495.0f;

// A NaN fails the comparison with zero and an infinity fails isfinite, so the later divisions by
// these sizes are defined.
bool usableSize(float w, float h) { return w > 0.0f && h > 0.0f && std::isfinite(w) && std::isfinite(h); }

}  // namespace

// The enum value indexes the names, so both lists must keep the same order; PanelCount and values
// outside the range give an empty name.
const char* UIMangaer::panelName(Panel panel) {
    static const char* const names[PanelCount] = {"topLeft",  "topCenter",    "topRight",    "bottomLeft",
                                                   "bottomCenter", "bottomRight", "sideLeft",  "sideRight",
                                                   "topPanel", "bottomPanel"};
    return panel >= 0 && panel < PanelCount ? names[panel] : "";
}

std::unique_ptr<UIMangaer> UIMangaer::create(engine::Node* root) {
    if (root == nullptr) {
        engine::log("UIMangaer: no layout to fit");
        return nullptr;
    }
    return std::unique_ptr<UIMangaer>(new UIMangaer(root));
}

UIMangaer::UIMangaer(engine::Node* root) : root_(root), resolution_(ResolutionManager::getInstance()) {}

void UIMangaer::basicLayerSetup() {
    engine::Director* director = engine::Director::getInstance();
    const float W = resolution_->getLayoutWidth();
    const float H = resolution_->getLayoutHeight();
    const float sc = director->getContentScaleFactor();

    // 1. The frame, the visible area and its origin.
    engine::GLView* view = director->getOpenGLView();
    visibleSize_ = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    frameSize_ = view != nullptr ? view->getFrameSize() : visibleSize_;
    if (!usableSize(frameSize_.width, frameSize_.height) || !usableSize(visibleSize_.width, visibleSize_.height)) {
        engine::log("UIMangaer: no usable frame (%.1f x %.1f), layout left as loaded", frameSize_.width,
                    frameSize_.height);
        return;
    }

    // 2. Centre the root.
    root_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    root_->setPosition(origin + engine::Vec2(visibleSize_.width / 2.0f, visibleSize_.height / 2.0f));

    // 3. Normalise the frame to the layout height.
    if (frameSize_.height < H) {
        // The width must be scaled while the old height is still there. With H = 768, a 960 x 640
        // frame becomes 1152 x 768 and keeps its aspect of 1.5.
        frameSize_.width *= H / frameSize_.height;
        frameSize_.height = H;
    }
    aspect_ = frameSize_.width / frameSize_.height;

    // 4. The background on frames narrower than the layout.
    if (frameSize_.width < W) {
        const float b = getScaleForBackground();
        if (engine::Node* background = root_->getChildByName("Background")) background->setScale(b);
        // The effect panel scales inversely to the background: b = 0.5 gives it 1.14.
        if (engine::Node* fx = root_->getChildByName("backgroundFxPanel")) fx->setScale(0.57f / b);
    }

    // 5. The root.
    const float r = visibleSize_.height / H * sc;
    root_->setScale(r);

    // 6. The centre panel.
    engine::Node* centre = root_->getChildByName("centerPanel");
    if (centre != nullptr) {
        const float cw = centre->getContentSize().width * sc;
        const float ch = centre->getContentSize().height * sc;
        if (cw <= 0.0f || ch <= 0.0f) {
            // A panel without a size cannot be fitted (the scale would be infinite).
            engine::log("UIMangaer: \"centerPanel\" has no size, left unscaled");
        } else {
            // Fits the width first; if that makes the panel taller than H, its loaded scale stays.
            // With sc = 1, visible width 1000, H = 768 and a 500 x 300 panel, s is 2 and the
            // height 600; an aspect above 1.4 and a frame at least 1000 wide then raise s to 2.56,
            // which fills H.
            float s = visibleSize_.width / cw;
            if (ch * s <= H) {
                if (aspect_ > 1.4f && cw * s <= frameSize_.width) s = H / ch;
                centre->setScale(s);
                centreScale_ = r * s;
            }
        }
    }

    // 7-8. Corner and side panels move out on wide frames.
    const float D = visibleSize_.width * (H / visibleSize_.height - 1.0f) / sc - 0.0375f * frameSize_.width;
    // The shift is added to the current position, so setup expects a freshly loaded layout. A 1000
    // x 500 visible area with H = 750, sc = 1 and a normalised frame width of 1500 gives D = 500 -
    // 56.25 = 443.75, so each side moves by 221.875. When the visible height equals H, D is
    // negative and the sides move inward.
    const struct {
        Panel panel;
        float shift;
    } moves[] = {{TopLeft, -D / 2.0f},    {BottomLeft, -D / 2.0f},  {SideLeft, -D / 2.0f},
                 {TopRight, D / 2.0f},    {BottomRight, D / 2.0f},  {SideRight, D / 2.0f},
                 {TopCenter, 0.0f},       {BottomCenter, 0.0f}};
    for (const auto& move : moves) {
        engine::Node* panel = root_->getChildByName(panelName(move.panel));
        if (panel == nullptr) continue;
        panel->setPositionX(panel->getPositionX() + move.shift);
        positions_[move.panel] = panel->getPosition();
        if (centre != nullptr) panel->setScale(centre->getScaleX(), centre->getScaleY());
    }

    // 9. The top and bottom strips span the visible width.
    for (Panel strip : {TopPanel, BottomPanel}) {
        engine::Node* panel = root_->getChildByName(panelName(strip));
        if (panel == nullptr) continue;
        engine::Size size = panel->getContentSize();
        float width = size.width * H / visibleSize_.height;
        if (centre != nullptr) {
            const float s = centre->getScaleX();
            panel->setScale(centre->getScaleX(), centre->getScaleY());
            // The node's scale multiplies its content size, so dividing here keeps the drawn
            // width: 1200 at scale 1.5 is stored as 800.
            if (s != 0.0f) width /= s;
        }
        panel->setContentSize(engine::Size(width, size.height));
        positions_[strip] = panel->getPosition();
    }

    // 10. The full-screen blanket and flash.
    for (const char* name : {"blanket", "white_flash"}) {
        engine::Node* panel = root_->getChildByName(name);
        if (panel == nullptr) continue;
        const engine::Size& rootSize = root_->getContentSize();
        panel->setContentSize(frameSize_.width > rootSize.width ? frameSize_ : rootSize);
        // Cancels the visible height / H part of the root's scale, leaving sc.
        panel->setScale(H / visibleSize_.height);
    }
}

float UIMangaer::getScaleForBackground() const {
    return aspect_ < 1.6f ? visibleSize_.height / kBackgroundHeight : visibleSize_.width / kBackgroundWidth;
}

void UIMangaer::animateUIInAction(float seconds) {
    for (Panel panel : {TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, SideLeft, SideRight,
                        TopPanel}) {
        engine::Node* node = root_->getChildByName(panelName(panel));
        if (node != nullptr) node->runAction(engine::MoveTo::create(seconds, positions_[panel]));
    }
}
