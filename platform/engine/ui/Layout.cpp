#include "platform/engine/ui/Layout.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    auto* layout = new Layout();
    if (layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    // Panels are placed by their lower-left corner.
    setAnchorPoint(Vec2(0.0f, 0.0f));
    return true;
}

void Layout::setBackgroundColor(const Color3B& start, const Color3B& end) {
    backgroundColor_ = start;
    backgroundEndColor_ = end;
}

}  // namespace ui
}  // namespace engine
