/*
 * Fills textures from images or raw bitmaps and replaces their pixels later. Both factories
 * allocate, run the matching init method and hand back an autoreleased texture, or release it and
 * return null when the init fails. Image pixels pass through premultiplication on their way to
 * initWithBitmap(), which does the final size check.
 */
#include "platform/engine/Texture2D.h"

#include "platform/engine/Image.h"
#include "platform/engine/Log.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image* image) {
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithBitmap(Bitmap bitmap, bool premultiplied) {
    Texture2D* texture = new Texture2D();
    if (!texture->initWithBitmap(std::move(bitmap), premultiplied)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->isEmpty()) {
        log("Texture2D: no image");
        return false;
    }
    Bitmap pixels = image->getBitmap();
    bool premultiplied = image->hasPremultipliedAlpha();
    if (image->hasAlpha() && !premultiplied) {
        for (std::size_t i = 0; i + 3 < pixels.pixels.size(); i += 4) {
            std::uint8_t* p = &pixels.pixels[i];
            const unsigned a = p[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha
            // 255 leaves the colour unchanged.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
        }
        premultiplied = true;
    }
    return initWithBitmap(std::move(pixels), premultiplied);
}

bool Texture2D::initWithBitmap(Bitmap bitmap, bool premultiplied) {
    // The offset of the row after the last one is the size a complete bitmap must have.
    if (bitmap.empty() || bitmap.pixels.size() != bitmap.offset(0, bitmap.height)) {
        log("Texture2D: no pixels");
        return false;
    }
    bitmap_ = std::move(bitmap);
    premultiplied_ = premultiplied;
    return true;
}

// A bitmap of the wrong size is ignored without a log and the old pixels stay. The sampling mode
// and path are kept either way.
void Texture2D::updateWithBitmap(Bitmap bitmap, bool premultiplied) {
    if (bitmap.pixels.size() != bitmap.offset(0, bitmap.height)) return;
    bitmap_ = std::move(bitmap);
    premultiplied_ = premultiplied;
}

}  // namespace engine
