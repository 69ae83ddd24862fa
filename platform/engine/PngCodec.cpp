#include "platform/engine/PngCodec.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace png {

namespace {
void setError(std::string* error, const char* text) {
    if (error) *error = text;
}
}  // namespace

bool isPng(const unsigned char* bytes, std::size_t size) {
    return bytes && size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

bool decode(const unsigned char* bytes, std::size_t size, Bitmap& out, bool* hasAlpha,
            std::string* error) {
    if (!isPng(bytes, size)) {
        setError(error, "not a PNG file");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        setError(error, image.message);
        return false;
    }
    if (image.width == 0 || image.height == 0) {
        png_image_free(&image);
        setError(error, "PNG without pixels");
        return false;
    }
    if (image.width > kMaxSide || image.height > kMaxSide ||
        std::uint64_t{image.width} * image.height > kMaxPixels) {
        if (error) {
            *error = "PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                     " pixels refused: larger than the engine draws (" + std::to_string(kMaxPixels) +
                     " pixels, " + std::to_string(kMaxSide) + " a side)";
        }
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    Bitmap decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        setError(error, image.message);
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    out = std::move(decoded);
    if (hasAlpha) *hasAlpha = alpha;
    return true;
}

bool encode(const Bitmap& source, std::vector<unsigned char>& out, std::string* error) {
    if (source.empty() || source.pixels.size() != source.offset(0, source.height)) {
        setError(error, "no pixels to encode");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, source.pixels.data(), 0, nullptr)) {
        setError(error, image.message);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.pixels.data(), 0,
                                   nullptr)) {
        setError(error, image.message);
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

}  // namespace png
}  // namespace engine
