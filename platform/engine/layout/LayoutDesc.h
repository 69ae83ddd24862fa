#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/timeline/TimelineData.h"

namespace engine {
namespace layout {

struct Vec2Desc {
    float x = 0.0f;
    float y = 0.0f;
};

struct ColorDesc {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    unsigned char a = 255;
};

struct OutlineDesc {
    bool enabled = false;
    ColorDesc color{0, 0, 0, 255};
    int size = 1;
};

// One node of a layout file as read, before any engine object exists. Only
// the fields that a type uses matter to it; the rest keep their defaults.
struct NodeDesc {
    std::string type = "Node";
    std::string name;
    int tag = -1;
    int zOrder = 0;
    Vec2Desc position;
    Vec2Desc anchor{0.0f, 0.0f};
    bool hasAnchor = false;  // types differ in their default anchor
    Vec2Desc size;
    Vec2Desc scale{1.0f, 1.0f};
    float rotation = 0.0f;
    bool visible = true;
    int opacity = 255;
    ColorDesc color;

    // Widgets.
    bool touchEnabled = false;
    bool hasTouchEnabled = false;
    bool swallowTouches = true;
    bool enabled = true;
    bool bright = true;
    bool pressZoom = false;
    bool hasPressZoom = false;
    bool propagateTouches = true;

    // Texts, buttons' titles and text fields.
    std::string text;
    std::string font;
    float fontSize = 20.0f;
    ColorDesc textColor;
    OutlineDesc outline;
    std::string hAlign = "left";
    std::string vAlign = "top";
    std::string placeholder;
    ColorDesc placeholderColor{166, 166, 166, 255};
    int maxLength = 0;  // 0: unlimited
    bool password = false;

    // Pictures: an image view's or sprite's file, a button's states.
    std::string image;
    std::string pressedImage;
    std::string disabledImage;
    std::string crossImage;  // a check box's mark when selected
    bool hasCapInsets = false;
    std::array<float, 4> capInsets{{0.0f, 0.0f, 0.0f, 0.0f}};

    // Check boxes, sliders, scroll views and panels.
    bool selected = false;
    float percent = 0.0f;
    std::string direction = "vertical";
    Vec2Desc innerSize;
    bool hasInnerSize = false;
    bool scrollBar = true;
    bool bounce = false;
    std::string backgroundColorType = "none";
    ColorDesc backgroundColor;
    int backgroundOpacity = 255;
    bool clipping = false;
    bool hasClipping = false;

    // A node that stands for another layout file ("PlayerIcon.csb").
    std::string file;

    std::vector<NodeDesc> children;
};

struct LayoutDesc {
    NodeDesc root;
    bool hasTimeline = false;
    timeline::TimelineData timeline;
};

}  // namespace layout
}  // namespace engine
