/*
 * Builds a nine-slice picture node and draws it. Each create() builds on the simpler one, so
 * init() runs for them all and a null passes up through them.
 */
#include "platform/engine/ui/Scale9Sprite.h"

#include "platform/engine/PixelQuads.h"

namespace engine {
namespace ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Scale9Sprite* sprite = create();
    if (sprite != nullptr) {
        sprite->setFile(file);
    }
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Scale9Sprite* sprite = create(file);
    if (sprite != nullptr) {
        sprite->setCapInsets(capInsets);
    }
    return sprite;
}

bool Scale9Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    // A position names the sprite's middle, unlike a Layout's, which names its lower-left corner.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}


void Scale9Sprite::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    PictureRef pic;
    // The name is looked up at each draw, so setFile() shows from the next one on; a picture that
    // isn't found adds no quads.
    if (!pixelquads::findPicture(file_, pic)) return;
    pixelquads::nineSlice(pic, capInsets_, pixelquads::pictureBox(*this, pic), toCanvas, getDisplayedColor(),
                          getDisplayedOpacity() / 255.f, out);
}

}  // namespace ui
}  // namespace engine
