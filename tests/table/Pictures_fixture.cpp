/*
 * Builds, saves and reads back the small pictures the drawing tests compare, handling a pixel as
 * four bytes in r, g, b, a order.
 */
#include "tests/table/Pictures.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/PngCodec.h"

namespace tablepictures {

engine::Bitmap solid(int width, int height, engine::Color4B colour) {
    engine::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = b.at(x, y);
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
    return b;
}

engine::Bitmap disc(int size) {
    engine::Bitmap b = solid(size, size, engine::Color4B(255, 255, 255, 0));
    const float r = static_cast<float>(size) / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres: at size 40, pixel (0, 19) gives 19.5² + 0.5² =
            // 380.5, within 400, and is opaque, while (0, 0) gives 760.5 and stays clear.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) b.at(x, y)[3] = 255;
        }
    return b;
}

bool writePng(const std::string& path, const engine::Bitmap& picture) {
    std::vector<unsigned char> bytes;
    if (!engine::png::encode(picture, bytes, nullptr)) return false;
    std::error_code ignored;
    // A folder error can be ignored here: the stream then fails to open and the last line returns
    // false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

engine::Color4B pixelAt(const engine::Bitmap& picture, int x, int y) {
    const std::uint8_t* p = picture.at(x, y);
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace tablepictures
