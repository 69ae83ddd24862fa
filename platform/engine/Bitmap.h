#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A block of RGBA8 pixels, four bytes a pixel, rows packed without padding.
// Which row is the top is up to the owner (images keep row 0 on top, render
// targets keep row 0 at the bottom, as a frame buffer does).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) * 4;
    }
    std::uint8_t* at(int x, int y) { return pixels.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + offset(x, y); }

    // The same pixels with the row order reversed.
    Bitmap flippedVertically() const {
        Bitmap out(width, height);
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* dst = out.pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
            std::copy(src, src + row, dst);
        }
        return out;
    }
};

}  // namespace engine
