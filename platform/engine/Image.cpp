/*
 * Loads pictures from files, encoded bytes or raw pixels, and writes them back as PNG. The loaders
 * form a chain: a file is read into bytes, bytes are decoded into a bitmap, and initWithBitmap
 * checks and stores the result. Because only that last step replaces the pixels, a failed load
 * leaves the earlier picture in place.
 */
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/PngCodec.h"

namespace engine {

Image* Image::create() {
    Image* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: file not found: %s", path.c_str());
        return false;
    }
    Data data = files->getDataFromFile(full);
    if (data.isNull()) {
        log("Image: cannot read %s", full.c_str());
        return false;
    }
    if (!initWithImageData(data.getBytes(), data.getSize())) {
        log("Image: cannot decode %s", full.c_str());
        return false;
    }
    // The path is recorded only after decoding succeeds, and it is the resolved path, not the name
    // passed in.
    filePath_ = full;
    return true;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size) {
    Bitmap decoded;
    bool alpha = false;
    std::string error;
    if (!png::decode(data, size, decoded, &alpha, &error)) {
        log("Image: %s", error.c_str());
        return false;
    }
    return initWithBitmap(std::move(decoded), alpha, false);
}

bool Image::initWithRawData(const unsigned char* data, std::size_t size, int width, int height,
                            bool premultiplied) {
    if (!data || width <= 0 || height <= 0 ||
        size < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("Image: raw data too small for %dx%d", width, height);
        return false;
    }
    Bitmap b(width, height);
    std::copy(data, data + b.pixels.size(), b.pixels.begin());
    return initWithBitmap(std::move(b), true, premultiplied);
}

bool Image::initWithBitmap(Bitmap bitmap, bool hasAlpha, bool premultiplied) {
    // The offset of the row just past the last is the length the pixel buffer must have.
    if (bitmap.empty() || bitmap.pixels.size() != bitmap.offset(0, bitmap.height)) {
        log("Image: no pixels");
        return false;
    }
    bitmap_ = std::move(bitmap);
    hasAlpha_ = hasAlpha;
    premultiplied_ = premultiplied;
    return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    if (bitmap_.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    std::string lower = path;
    // Only the lowered copy is tested, so "A.PNG" passes and the file keeps the caller's spelling.
    // The unsigned char parameter matters because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".png") != 0) {
        log("Image: only PNG files can be written: %s", path.c_str());
        return false;
    }
    Bitmap out = bitmap_;
    for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        std::uint8_t* p = &out.pixels[i];
        // Alpha 0 would divide by zero and alpha 255 changes nothing, so both are skipped. A
        // channel of 64 at alpha 128 becomes 127.5, rounded to 128; the cap holds channels larger
        // than their alpha at 255.
        if (premultiplied_ && p[3] != 0 && p[3] != 255) {
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<std::uint8_t>(
                    std::min(255L, std::lround(p[c] * 255.0 / p[3])));
            }
        }
        // This must follow the division above, which still needs the real alpha.
        if (isToRGB) p[3] = 255;
    }
    std::vector<unsigned char> bytes;
    std::string error;
    if (!png::encode(out, bytes, &error)) {
        log("Image: cannot encode %s: %s", path.c_str(), error.c_str());
        return false;
    }
    if (!FileUtils::getInstance()->writeToFile(bytes.data(), bytes.size(), path)) {
        log("Image: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
