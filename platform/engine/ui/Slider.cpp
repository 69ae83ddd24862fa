#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

Slider* Slider::create() {
    auto* slider = new Slider();
    if (slider->init()) {
        slider->autorelease();
        return slider;
    }
    delete slider;
    return nullptr;
}

bool Slider::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Slider::setPercent(int percent) {
    percent_ = std::max(0, std::min(percent, maxPercent_));
}

void Slider::setMaxPercent(int maxPercent) {
    maxPercent_ = std::max(1, maxPercent);
    setPercent(percent_);
}

void Slider::notify(SliderEventType type) {
    if (callback_) {
        const auto callback = callback_;
        callback(this, type);
    }
}

void Slider::followTouch(const Vec2& worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0.0f) {
        return;
    }
    const float x = convertToNodeSpace(worldPoint).x;
    const float ratio = std::max(0.0f, std::min(1.0f, x / width));
    setPercent(static_cast<int>(std::lround(ratio * static_cast<float>(maxPercent_))));
    notify(SliderEventType::PercentChanged);
}

void Slider::pushDownEvent() {
    retain();
    Widget::pushDownEvent();
    notify(SliderEventType::SlideBallDown);
    followTouch(getTouchBeganPosition());
    release();
}

void Slider::moveEvent() {
    retain();
    Widget::moveEvent();
    followTouch(getTouchMovePosition());
    release();
}

void Slider::releaseUpEvent() {
    retain();
    Widget::releaseUpEvent();
    notify(SliderEventType::SlideBallUp);
    release();
}

void Slider::cancelUpEvent() {
    retain();
    Widget::cancelUpEvent();
    notify(SliderEventType::SlideBallCancel);
    release();
}

}  // namespace ui
}  // namespace engine
