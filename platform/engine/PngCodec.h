#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Bitmap.h"

namespace engine {

// PNG to and from straight (not premultiplied) RGBA8, row 0 on top. Any PNG
// colour type is accepted and converted. Failures fill `error` and return
// false; nothing throws.
namespace png {

// The largest picture the engine will ever draw. A larger one is refused
// from its header, before any memory is taken for its pixels: pictures come
// from the network too, and a header of a few bytes may claim any size.
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;

bool isPng(const unsigned char* bytes, std::size_t size);
// hasAlpha tells whether the file carried an alpha channel (or a
// transparency chunk).
bool decode(const unsigned char* bytes, std::size_t size, Bitmap& out, bool* hasAlpha,
            std::string* error);
bool encode(const Bitmap& image, std::vector<unsigned char>& out, std::string* error);

}  // namespace png
}  // namespace engine
