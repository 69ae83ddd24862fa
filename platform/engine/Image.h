#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/Bitmap.h"
#include "platform/engine/Ref.h"

namespace engine {

// A decoded picture in memory: RGBA8, row 0 on top. PNG is the one file
// format; anything else is refused with a log line.
class Image : public Ref {
public:
    Image() = default;
    // An empty image, autoreleased.
    static Image* create();

    // Reads the file through the search paths.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* data, std::size_t size);
    // Copies width × height × 4 bytes of RGBA8, row 0 on top.
    bool initWithRawData(const unsigned char* data, std::size_t size, int width, int height,
                         bool premultiplied = false);
    bool initWithBitmap(Bitmap bitmap, bool hasAlpha, bool premultiplied);

    int getWidth() const { return bitmap_.width; }
    int getHeight() const { return bitmap_.height; }
    const unsigned char* getData() const { return bitmap_.pixels.data(); }
    std::size_t getDataLen() const { return bitmap_.pixels.size(); }
    const Bitmap& getBitmap() const { return bitmap_; }
    bool hasAlpha() const { return hasAlpha_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::string& getFilePath() const { return filePath_; }
    bool isEmpty() const { return bitmap_.empty(); }

    // Writes a PNG (the file is replaced atomically). isToRGB drops the
    // alpha (every pixel opaque). Premultiplied pixels are written straight.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

private:
    Bitmap bitmap_;
    bool hasAlpha_ = false;
    bool premultiplied_ = false;
    std::string filePath_;
};

}  // namespace engine
