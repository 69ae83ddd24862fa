#pragma once

#include <string>

#include "platform/engine/Bitmap.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Size.h"

namespace engine {

class Image;

// Pixels that sprites show: RGBA8 kept in memory. Pictures with alpha are
// premultiplied on loading (colour × alpha), as drawing expects; row 0 is
// the picture's top. Textures a render target made keep row 0 at the bottom,
// which is why sprites of them are shown flipped vertically.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    // A texture of the image's pixels, autoreleased; null when empty.
    static Texture2D* createWithImage(Image* image);
    static Texture2D* createWithBitmap(Bitmap bitmap, bool premultiplied);

    bool initWithImage(Image* image);
    bool initWithBitmap(Bitmap bitmap, bool premultiplied);
    // Replaces the pixels (same or any size).
    void updateWithBitmap(Bitmap bitmap, bool premultiplied);

    int getPixelsWide() const { return bitmap_.width; }
    int getPixelsHigh() const { return bitmap_.height; }
    Size getContentSize() const {
        return Size(static_cast<float>(bitmap_.width), static_cast<float>(bitmap_.height));
    }
    Size getContentSizeInPixels() const { return getContentSize(); }
    const Bitmap& getBitmap() const { return bitmap_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    // Sampling: smooth (bilinear, the default) or nearest texel.
    void setAntiAliasTexParameters() { antialias_ = true; }
    void setAliasTexParameters() { antialias_ = false; }
    bool isAntialiased() const { return antialias_; }

    // The cache key it was loaded under ("" when not cached).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

private:
    Bitmap bitmap_;
    bool premultiplied_ = false;
    bool antialias_ = true;
    std::string path_;
};

}  // namespace engine
