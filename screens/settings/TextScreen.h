#pragma once

#include <string>

#include "screens/FramedScreen.h"

namespace engine::ui {
class ScrollView;
class Slider;
}  // namespace engine::ui

// A screen of scrolling text from its layout ("textScrollView", with the
// slider "textScrollViewSlider" beside it), over the blue frame.
class TextScreen : public FramedScreen {
public:
    engine::ui::ScrollView* getScrollView() const { return scroll_; }
    engine::ui::Slider* getSlider() const { return slider_; }

protected:
    TextScreen() = default;
    bool initText(const std::string& layout);

private:
    // The scrolled area is as tall as the text it holds.
    void fitToText();

    engine::ui::ScrollView* scroll_ = nullptr;
    engine::ui::Slider* slider_ = nullptr;
};
