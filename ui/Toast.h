#pragma once

#include <string>

#include "platform/engine/Layer.h"

// The greeting banner ("Welcome back, " + name) that slides in at the top of
// a screen and removes itself after the given seconds.
class Toast : public engine::Layer {
public:
    static constexpr const char* kBannerImage = "Assets/white.png";
    static constexpr const char* kIconFrame = "iconGooglePlay.png";
    static constexpr int kZOrder = 9999;

    // Null without a parent. A null name greets with an empty name.
    static Toast* create(const char* name, float seconds, engine::Node* parent);
    static Toast* create(const std::string& name, float seconds, engine::Node* parent);

    void dismiss(float dt);

    engine::Node* getBanner() const { return banner_; }
    engine::Node* getLabel() const { return label_; }

protected:
    Toast() = default;
    bool initWith(const std::string& name, float seconds, engine::Node* parent);

private:
    engine::Node* banner_ = nullptr;
    engine::Node* label_ = nullptr;
};
