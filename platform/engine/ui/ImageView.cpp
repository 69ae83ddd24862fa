/*
 * Draws one picture either whole or in nine slices, choosing between the two at each draw by the
 * scale9 flag.
 */
#include "platform/engine/ui/ImageView.h"

#include "platform/engine/PixelQuads.h"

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


void ImageView::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    if (!scale9_) {
        pixelquads::namedPicture(*this, file_, toCanvas, out);
        return;
    }
    PictureRef pic;
    // A picture that isn't found adds no quads, since the box and the slices are worked out from
    // it.
    if (!pixelquads::findPicture(file_, pic)) return;
    // The cap insets count only on this path.
    pixelquads::nineSlice(pic, capInsets_, pixelquads::pictureBox(*this, pic), toCanvas, getDisplayedColor(),
                          getDisplayedOpacity() / 255.f, out);
}

}  // namespace ui
}  // namespace engine
