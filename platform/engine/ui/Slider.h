#pragma once

#include <functional>
#include <string>

#include "platform/engine/PixelDrawable.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

enum class SliderEventType { PercentChanged, SlideBallDown, SlideBallUp, SlideBallCancel };

// A bar with a knob set in whole percents along its width. Touching or
// dragging on the bar moves the knob there and reports the new percent;
// setPercent from code reports nothing. Drawn as its bar over its size, the
// progress bar over the part up to the knob, and the knob.
class Slider : public Widget, public PixelDrawable {
public:
    using Callback = std::function<void(Ref* sender, SliderEventType type)>;

    static Slider* create();
    bool init() override;

    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }
    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    void loadBarTexture(const std::string& file) { barImage_ = file; }
    void loadProgressBarTexture(const std::string& file) { progressImage_ = file; }
    void loadSlidBallTextures(const std::string& file) { ballImage_ = file; }

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    Slider() = default;
    void pushDownEvent() override;
    void moveEvent() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;

private:
    void followTouch(const Vec2& worldPoint);
    void notify(SliderEventType type);

    int percent_ = 0;
    int maxPercent_ = 100;
    Callback callback_;
    std::string barImage_;
    std::string progressImage_;
    std::string ballImage_;
};

}  // namespace ui
}  // namespace engine
