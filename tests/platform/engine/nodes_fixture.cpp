/*
 * Gives engine tests a file lookup that begins with a temp folder, and takes the shared singletons
 * down after each test. Files written by the helpers land in that folder, so a test can load them
 * by the bare name the helper returns. The bitmap makers fill plain RGBA pictures whose pixels can
 * be predicted.
 */
#include "tests/platform/engine/nodes_fixture.h"

#include <fstream>

#include "platform/engine/AnimationCache.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PngCodec.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace enginetest {

using namespace engine;

void NodesTest::SetUp() {
    FileUtils::destroyInstance();
    FileUtils::getInstance()->addSearchPath(dir_.path(), true);
}

void NodesTest::TearDown() {
    // The pool lets go of its objects while the caches still exist; the second clear takes
    // whatever was autoreleased while the caches were torn down.
    AutoreleasePool::getInstance()->clear();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    AutoreleasePool::getInstance()->clear();
    FileUtils::destroyInstance();
}

std::string NodesTest::writePng(const std::string& name, const Bitmap& pixels) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(png::encode(pixels, bytes, nullptr));
    // The stream is a temporary, so the file is flushed and closed before the name is returned.
    std::ofstream(dir_.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return name;
}

std::string NodesTest::writeText(const std::string& name, const std::string& text) {
    std::ofstream(dir_.file(name), std::ios::binary) << text;
    return name;
}

Bitmap solid(int w, int h, Color4B c) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b.at(x, y);
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    }
    return b;
}

Bitmap quadrants(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer halves: with w = 3 column 0 is left and columns 1 and 2 are right.
            bool right = x >= w / 2, bottom = y >= h / 2;
            Color4B c = !bottom ? (right ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255))
                                : (right ? Color4B(255, 255, 0, 255) : Color4B(0, 0, 255, 255));
            std::uint8_t* p = b.at(x, y);
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    }
    return b;
}

Bitmap disc(int size) {
    Bitmap b(size, size);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres: for size 4, pixel (0, 0) gives 4.5 > 4 and is outside,
            // pixel (1, 0) gives 2.5 and is inside.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            std::uint8_t* p = b.at(x, y);
            bool in = dx * dx + dy * dy <= r * r;
            p[0] = p[1] = p[2] = 255;
            p[3] = in ? 255 : 0;
        }
    }
    return b;
}

Color4B pixelAt(const Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.at(x, y);
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace enginetest
