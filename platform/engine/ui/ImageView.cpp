#include "platform/engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() {
    auto* view = new ImageView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* view = create();
    if (view != nullptr) {
        view->loadTexture(file);
    }
    return view;
}

}  // namespace ui
}  // namespace engine
