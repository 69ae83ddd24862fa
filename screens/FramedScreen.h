#pragma once

#include <string>

#include "ui/VNScene.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The look the settings and player screens share: the background picture
// centred behind everything, the blue frame "CommonBlueBaseScreen.csb" with
// its back button, and the screen's own layout above it, both fitted to the
// device.
class FramedScreen : public VNScene {
public:
    static constexpr const char* kBackground = "MainBackground.png";
    static constexpr const char* kFrame = "CommonBlueBaseScreen.csb";

    engine::Node* getFrame() const { return frame_; }
    engine::Node* getContent() const { return content_; }
    // The content's "centerPanel" (the content itself when it has none).
    engine::Node* getPanel() const { return panel_; }
    bool isBusy() const;

protected:
    FramedScreen() = default;
    // Base screen (type 1), background, frame and content. False when a
    // layout is missing or the base screen cannot be made.
    bool initFramed(const std::string& contentLayout);
    // The frame's "centerPanel/btnBack".
    engine::Node* frameBackButton() const;

private:
    engine::Sprite* background_ = nullptr;
    engine::Node* frame_ = nullptr;
    engine::Node* content_ = nullptr;
    engine::Node* panel_ = nullptr;
};
