/*
 * Keeps a whole number between 0 and a maximum, sets it from touches and draws it as a bar, a
 * progress part and a knob. The touch handlers run the Widget's own handling first, then tell the
 * listener. Pressing and moving go through followTouch(), while releasing or cancelling leaves the
 * value where the last touch put it.
 */
#include "platform/engine/ui/Slider.h"

#include "platform/engine/PixelQuads.h"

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
    // Clamped to the current maximum, so a larger maximum must be set first: 150 set while it is
    // 100 is kept as 100.
    percent_ = std::max(0, std::min(percent, maxPercent_));
}

void Slider::setMaxPercent(int maxPercent) {
    // At least 1, so the range is never empty. Lowering it pulls the value along: 80 becomes 50
    // when the maximum drops to 50.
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
    // A touch beyond either end counts as that end. At x = 73 on a width of 200 with a maximum of
    // 50, the ratio 0.365 gives 18.25, rounded to 18.
    const float ratio = std::max(0.0f, std::min(1.0f, x / width));
    setPercent(static_cast<int>(std::lround(ratio * static_cast<float>(maxPercent_))));
    // Sent for each followed touch, even when the rounded value is the same as before.
    notify(SliderEventType::PercentChanged);
}

void Slider::pushDownEvent() {
    // Held because two notifications follow, and the listener may drop the slider in the first.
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


void Slider::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    const Color3B& color = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    PictureRef bar;
    // Without a bar picture, the progress and the knob are still placed along the content size.
    Rect box(Vec2::zero(), getContentSize());
    if (pixelquads::findPicture(barImage_, bar)) {
        box = pixelquads::pictureBox(*this, bar);
        pixelquads::picture(bar, box, toCanvas, color, opacity, out);
    }
    const float part = maxPercent_ > 0 ? static_cast<float>(percent_) / static_cast<float>(maxPercent_) : 0.f;
    PictureRef progress;
    if (part > 0.f && pixelquads::findPicture(progressImage_, progress)) {
        // The progress picture gets a narrowed box: 18 of 50 on a width of 200 makes it 72 wide.
        pixelquads::picture(progress, Rect(box.origin, Size(box.size.width * part, box.size.height)), toCanvas,
                            color, opacity, out);
    }
    PictureRef ball;
    if (pixelquads::findPicture(ballImage_, ball)) {
        const Size size = ball.originalSize.width > 0 ? ball.originalSize : ball.rect.size;
        // The knob is centred on the end of the progress part, so at 0 and at the maximum half of
        // it reaches past the bar.
        const Vec2 centre(box.origin.x + box.size.width * part, box.getMidY());
        pixelquads::picture(ball, Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height),
                            toCanvas, color, opacity, out);
    }
}

}  // namespace ui
}  // namespace engine
