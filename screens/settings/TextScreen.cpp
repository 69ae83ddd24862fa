/*
 * Fits a text into its scroll view and ties a slider to it; initText loads the frame, finds both
 * widgets by name, sizes the scrolled area and binds the two last.
 */
#include "screens/settings/TextScreen.h"

#include <algorithm>

#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenBindings.h"

namespace {
constexpr float kMargin = 10.0f;
}

bool TextScreen::initText(const std::string& layout) {
    if (!initFramed(layout)) return false;
    scroll_ = engine::ui::NodeFinder::findAs<engine::ui::ScrollView>(getPanel(), "textScrollView");
    slider_ = engine::ui::NodeFinder::findAs<engine::ui::Slider>(getPanel(), "textScrollViewSlider");
    if (slider_ != nullptr) slider_->setPressZoomEnabled(false);
    fitToText();
    if (scroll_ != nullptr) scroll_->setScrollBarEnabled(false);
    if (slider_ != nullptr) slider_->setPropagateTouchEvents(false);
    screen::bindScrollSlider(scroll_, slider_);
    return true;
}

void TextScreen::fitToText() {
    if (scroll_ == nullptr) return;
    engine::ui::Text* text = nullptr;
    // The first child that is a Text is the one fitted; without one the layout's sizes stay.
    for (engine::Node* child : scroll_->getChildren())
        if ((text = dynamic_cast<engine::ui::Text*>(child)) != nullptr) break;
    if (text == nullptr) return;
    const engine::Size view = scroll_->getContentSize();
    // In a view 500 high, a text of 900 gives 920 with its top at 910; a text of 300 gives 500, so
    // the area never gets shorter than the view.
    const float height = std::max(text->getContentSize().height + 2.0f * kMargin, view.height);
    scroll_->setInnerContainerSize(engine::Size(view.width, height));
    text->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    text->setPosition(engine::Vec2(view.width / 2.0f, height - kMargin));
    scroll_->jumpToTop();
}

