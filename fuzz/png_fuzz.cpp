// libFuzzer target: pictures come from the network (avatars), so the PNG
// reader must refuse any broken input without harm, and a picture it reads
// must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogFile("/dev/null");
        return true;
    }();
    (void)quiet;
    engine::Bitmap picture;
    if (!engine::png::decode(data, size, picture, nullptr, nullptr)) return 0;
    if (picture.pixels.size() != picture.offset(0, picture.height)) __builtin_trap();
    std::vector<unsigned char> bytes;
    if (!engine::png::encode(picture, bytes, nullptr)) __builtin_trap();
    engine::Bitmap back;
    if (!engine::png::decode(bytes.data(), bytes.size(), back, nullptr, nullptr)) __builtin_trap();
    if (back.width != picture.width || back.height != picture.height ||
        back.pixels != picture.pixels) {
        __builtin_trap();
    }
    return 0;
}
