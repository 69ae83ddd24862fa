#include "host/desktop/SliderReading.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/Slider.h"

namespace desktop {
namespace sliders {

namespace {

struct Axis {
    bool upright = false;
    bool fromBarStart = true;  // the reading starts at the bar's 0 end
};

Axis axisOf(const engine::ui::Slider& slider) {
    const engine::Size size = slider.getContentSize();
    const engine::Vec2 start = slider.convertToWorldSpace(engine::Vec2(0.f, size.height / 2.f));
    const engine::Vec2 end = slider.convertToWorldSpace(engine::Vec2(size.width, size.height / 2.f));
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    Axis axis;
    axis.upright = std::fabs(dy) > std::fabs(dx);
    // Upright: read from the top, so from the bar's start when it runs down.
    axis.fromBarStart = axis.upright ? dy < 0.f : dx >= 0.f;
    return axis;
}

}  // namespace

Reading read(const engine::ui::Slider& slider) {
    const int max = slider.getMaxPercent();
    const int along = max > 0 ? std::clamp(slider.getPercent() * 100 / max, 0, 100) : 0;
    const Axis axis = axisOf(slider);
    return Reading{axis.upright, axis.fromBarStart ? along : 100 - along};
}

std::string describe(const Reading& reading) {
    return std::to_string(reading.percent) + (reading.upright ? "% down" : "%");
}

engine::Vec2 pointAt(const engine::ui::Slider& slider, int percent) {
    const engine::Size size = slider.getContentSize();
    const Axis axis = axisOf(slider);
    const float seen = static_cast<float>(std::clamp(percent, 0, 100)) / 100.f;
    const float along = axis.fromBarStart ? seen : 1.f - seen;
    // Just inside the bar's ends: a turned bar's edges, once in world space,
    // may round to just outside it.
    const float x = std::clamp(size.width * along, 0.01f, size.width - 0.01f);
    return slider.convertToWorldSpace(engine::Vec2(x, size.height / 2.f));
}

}  // namespace sliders
}  // namespace desktop
