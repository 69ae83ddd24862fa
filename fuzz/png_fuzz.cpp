// libFuzzer target: pictures come from the network (avatars), so the PNG
// reader must refuse any broken input without harm, and a picture it reads
// must write and read back the same.
//
// The seed corpus (fuzz/corpus/png, tools/make-png-corpus.py) holds a real
// picture of every colour type and bit depth, plain and interlaced. Before
// decoding, every whole chunk's CRC is made right again, so that a mutated
// chunk reaches the decoder instead of failing its checksum. The target runs
// with a malloc limit of its own (kMallocLimitMb, unless one is given): the
// largest picture the reader takes needs far less, and a header claiming a
// huge one must be refused before its memory is asked for.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PngCodec.h"

namespace {

constexpr int kMallocLimitMb = 128;
// The write-and-read-back check for pictures up to this many pixels (larger
// ones would slow the search for little).
constexpr std::uint64_t kRoundTripPixels = 1u << 18;

std::uint32_t readBig(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void writeBig(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Each whole chunk after the signature gets the CRC of its type and data.
void fixChunkCrcs(std::vector<unsigned char>& file) {
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = readBig(&file[at]);
        if (length > file.size() - at - 12) return;
        const unsigned char* typeAndData = &file[at + 4];
        const auto crc = static_cast<std::uint32_t>(crc32(0, typeAndData, length + 4));
        writeBig(&file[at + 8 + length], crc);
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    engine::setLogFile("/dev/null");
    // libFuzzer reads its flags after this call: the limit goes first, so a
    // -malloc_limit_mb given on the command line still wins.
    static std::vector<char*> args;
    static std::string limit = "-malloc_limit_mb=" + std::to_string(kMallocLimitMb);
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + (args.empty() ? 0 : 1), limit.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> file(data, data + size);
    fixChunkCrcs(file);
    engine::Bitmap picture;
    if (!engine::png::decode(file.data(), file.size(), picture, nullptr, nullptr)) return 0;
    if (picture.pixels.size() != picture.offset(0, picture.height)) __builtin_trap();
    if (std::uint64_t{static_cast<std::uint32_t>(picture.width)} * static_cast<std::uint32_t>(picture.height) >
        kRoundTripPixels) {
        return 0;
    }
    std::vector<unsigned char> bytes;
    if (!engine::png::encode(picture, bytes, nullptr)) __builtin_trap();
    engine::Bitmap back;
    if (!engine::png::decode(bytes.data(), bytes.size(), back, nullptr, nullptr)) __builtin_trap();
    if (back.width != picture.width || back.height != picture.height || back.pixels != picture.pixels) {
        __builtin_trap();
    }
    return 0;
}
