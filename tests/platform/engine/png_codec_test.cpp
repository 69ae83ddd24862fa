/*
 * Encodes small bitmaps to PNG and decodes them again, then gives the decoder damaged, oversized
 * and less common pictures. gradient() makes the pixels the round trip compares, and its encoded
 * bytes are cut or altered for the failure cases. A failed call must return false together with a
 * reason. The corpus test reads its pictures from the source tree through fileBytes(), so it
 * depends on files kept beside the code.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/PngCodec.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Each channel has its own formula, so swapped axes or channels would show. Alpha falls by 10 a
// column, from 255 at x = 0 to 215 at x = 4. The casts wrap once x passes 6 or y passes 4.
Bitmap gradient(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 40);
            p[1] = static_cast<std::uint8_t>(y * 60);
            p[2] = static_cast<std::uint8_t>(x + y);
            p[3] = static_cast<std::uint8_t>(255 - x * 10);
        }
    }
    return b;
}

TEST(PngCodec, RoundTripKeepsEveryPixelAndAlpha) {
    Bitmap source = gradient(5, 3);
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(png::encode(source, bytes, &error)) << error;
    ASSERT_TRUE(png::isPng(bytes.data(), bytes.size()));

    Bitmap back;
    bool alpha = false;
    ASSERT_TRUE(png::decode(bytes.data(), bytes.size(), back, &alpha, &error)) << error;
    // Alpha is below 255 from the second column on, so decode has to turn the flag on.
    EXPECT_TRUE(alpha);
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, source.pixels);
}

TEST(PngCodec, RejectsBrokenInputWithAReason) {
    Bitmap source = gradient(4, 4);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(png::encode(source, bytes, nullptr));

    struct Case {
        const char* name;
        std::vector<unsigned char> data;
    };
    // 40 bytes hold the 8-byte signature, the 25-byte IHDR chunk and 7 bytes more: the header is
    // whole and the data stops inside the next chunk.
    std::vector<unsigned char> truncated(bytes.begin(), bytes.begin() + 40);
    std::vector<unsigned char> corrupt = bytes;
    // Skips the first 33 bytes (signature and IHDR) and the last 12 (IEND), so the file still
    // opens and ends like a PNG and only the chunks between are wrong.
    for (std::size_t i = 33; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
    const Case cases[] = {
        {"empty", {}},
        {"not png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"truncated", truncated},
        {"corrupt data", corrupt},
    };
    for (const Case& c : cases) {
        Bitmap out;
        std::string error;
        EXPECT_FALSE(png::decode(c.data.data(), c.data.size(), out, nullptr, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A failed decode must not leave a partly filled picture behind.
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

// A few bytes may claim any size: what the engine never draws is refused
// from the header, before memory is taken for the pixels (16384 x 16384
// would be 1 GiB).
TEST(PngCodec, PicturesLargerThanTheEngineDrawsAreRefusedFromTheHeader) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    // The sizes sit on both sides of two limits: 8192 a side, and 16,777,216 pixels in all. 4096 x
    // 4096 and 8192 x 2048 meet the second exactly; 4097 x 4096 is 4096 pixels over.
    const struct {
        std::uint32_t width, height;
        bool refused;  // for its size; the others fail for their missing pixels
    } cases[] = {
        {16384, 16384, true}, {8193, 1, true}, {1, 8193, true}, {4097, 4096, true},
        {8192, 2048, false},  {4096, 4096, false},
    };
    for (const auto& c : cases) {
        const std::string file = testsupport::pngClaiming(c.width, c.height);
        Bitmap out;
        std::string error;
        EXPECT_FALSE(png::decode(reinterpret_cast<const unsigned char*>(file.data()), file.size(), out, nullptr, &error));
        // Every case fails, so only the message tells a refusal for size from one for missing
        // pixels.
        EXPECT_EQ(error.find("larger than the engine draws") != std::string::npos, c.refused)
            << c.width << "x" << c.height << ": " << error;
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is a peak in kB on Linux, so the bound is 200 MiB: room for 64 MiB of RGBA at the
    // largest accepted size, but not for 1 GiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200L * 1024) << "kB taken at the peak";
}

// A file that can't be opened gives an empty vector, which the decode assertions then report.
std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fuzz target's seed pictures (tools/make-png-corpus.py): every colour
// type and bit depth, with and without transparency chunks, each read to
// RGBA; an interlaced picture gives the same pixels as its plain twin.
TEST(PngCodec, EveryColourTypeDepthAndInterlaceReads) {
    const std::filesystem::path corpus = std::filesystem::path(testsupport::sourceDir()) / "fuzz/corpus/png";
    int interlaced = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        const auto at = name.find("-adam7");
        if (at == std::string::npos) continue;
        // Cuts out the 6 characters of "-adam7": p-adam7.png is compared with p.png.
        const std::filesystem::path plainPath = corpus / (name.substr(0, at) + name.substr(at + 6));
        const auto twin = fileBytes(entry.path());
        const auto plain = fileBytes(plainPath);
        Bitmap a, b;
        bool alphaA = false, alphaB = false;
        std::string error;
        ASSERT_TRUE(png::decode(twin.data(), twin.size(), a, &alphaA, &error)) << name << ": " << error;
        ASSERT_TRUE(png::decode(plain.data(), plain.size(), b, &alphaB, &error)) << plainPath << ": " << error;
        EXPECT_EQ(a.width, 7) << name;
        EXPECT_EQ(a.height, 5) << name;
        EXPECT_TRUE(a.pixels == b.pixels) << name;
        EXPECT_EQ(alphaA, alphaB) << name;
        // The file name states whether the picture has transparency, so names in the corpus are
        // part of the test.
        EXPECT_EQ(alphaA, name.find("alpha") != std::string::npos || name.find("rgba") != std::string::npos ||
                              name.find("trns") != std::string::npos)
            << name;
        ++interlaced;
    }
    // Without this count, a corpus with no interlaced files would pass with nothing compared.
    EXPECT_EQ(interlaced, 18);  // 15 types and depths, 3 of them with a transparency chunk
}

TEST(PngCodec, EncodeRefusesAnEmptyBitmap) {
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_FALSE(png::encode(Bitmap(), bytes, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
