#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Bitmap.h"
#include "platform/engine/Color.h"
#include "tests/support/TempDir.h"

namespace enginetest {

// A temp folder on the search path, and clean caches and pools around each
// test, so textures and frames of one test never leak into the next.
class NodesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG (row 0 on top) into the temp folder; returns its name.
    std::string writePng(const std::string& name, const engine::Bitmap& pixels);
    std::string writeText(const std::string& name, const std::string& text);

    testsupport::TempDir dir_;
};

// Pictures for the tests, straight alpha, row 0 on top.
engine::Bitmap solid(int w, int h, engine::Color4B c);
// Top-left red, top-right green, bottom-left blue, bottom-right yellow.
engine::Bitmap quadrants(int w, int h);
// Opaque white inside the circle touching the edges, transparent outside.
engine::Bitmap disc(int size);

engine::Color4B pixelAt(const engine::Bitmap& b, int x, int y);

}  // namespace enginetest

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
