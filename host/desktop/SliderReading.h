#pragma once

#include <string>

#include "platform/engine/Vec2.h"

namespace engine {
namespace ui {
class Slider;
}
}  // namespace engine

namespace desktop {
namespace sliders {

// A slider as the player sees it on the screen: one that stands upright
// (turned beside a list) is read from its top down, any other from its
// left, whichever end of its own bar that is.
struct Reading {
    bool upright = false;
    int percent = 0;  // 0 to 100, from the top or from the left
};
Reading read(const engine::ui::Slider& slider);
// "40%" for a slider lying down, "40% down" for an upright one.
std::string describe(const Reading& reading);
// Where a finger comes down (world space) to set the slider at `percent`
// as it is read.
engine::Vec2 pointAt(const engine::ui::Slider& slider, int percent);

}  // namespace sliders
}  // namespace desktop
