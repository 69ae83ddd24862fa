/*
 * Draws tiny pictures onto a software canvas and compares the resulting bytes. The tests set up a
 * quad with its source, area, size and blend, draw it, and read pixels back. Bitmaps have row 0 on
 * top while the canvas counts rows from the bottom, so expected positions are turned over between
 * the two. Most sizes are a few pixels, which lets each expected value be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/PixelCanvas.h"

namespace engine {
namespace {

// 2 × 2 picture, row 0 on top: red green / blue white, all opaque.
Bitmap quadrants() {
    Bitmap b(2, 2);
    const std::uint8_t colours[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // i % 2 is the column and i / 2 the row: i = 2 puts blue at column 0 of the lower row.
    for (int i = 0; i < 4; ++i) std::copy(colours[i], colours[i] + 4, b.at(i % 2, i / 2));
    return b;
}

std::vector<std::uint8_t> px(const PixelCanvas& c, int x, int y) {
    const std::uint8_t* p = c.pixels().at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

const std::vector<std::uint8_t> kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0};

// A quad that shows the full bitmap at one pixel a texel and replaces what lies below. It keeps a
// pointer to the bitmap, so the bitmap must outlive the draw.
QuadDraw whole(const Bitmap& b) {
    QuadDraw q;
    q.source = &b;
    q.textureRect = Rect(0, 0, static_cast<float>(b.width), static_cast<float>(b.height));
    q.size = Size(static_cast<float>(b.width), static_cast<float>(b.height));
    q.blend = BlendFunc::disable();
    return q;
}

TEST(PixelCanvas, UprightPictureLandsWithItsTopRowUp) {
    Bitmap pic = quadrants();
    struct Case {
        const char* name;
        bool flipX, flipY, rotated;
        std::vector<std::uint8_t> topLeft, topRight, bottomLeft, bottomRight;
    };
    // For the rotated case the stored rows are red green / blue white; a quarter turn back,
    // counterclockwise, makes them green white / red blue.
    const Case cases[] = {
        {"plain", false, false, false, kRed, kGreen, kBlue, kWhite},
        {"flipped x", true, false, false, kGreen, kRed, kWhite, kBlue},
        {"flipped y", false, true, false, kBlue, kWhite, kRed, kGreen},
        // Stored a quarter turn clockwise: the upright picture's top-left is
        // the stored top-right.
        {"rotated", false, false, true, kGreen, kWhite, kRed, kBlue},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case, so no pixel of an earlier draw can pass for a result.
        PixelCanvas canvas(2, 2);
        QuadDraw q = whole(pic);
        q.flippedX = c.flipX;
        q.flippedY = c.flipY;
        q.rotated = c.rotated;
        canvas.draw(q);
        // Canvas row 1 is the top.
        EXPECT_EQ(px(canvas, 0, 1), c.topLeft) << c.name;
        EXPECT_EQ(px(canvas, 1, 1), c.topRight) << c.name;
        EXPECT_EQ(px(canvas, 0, 0), c.bottomLeft) << c.name;
        EXPECT_EQ(px(canvas, 1, 0), c.bottomRight) << c.name;
    }
}

TEST(PixelCanvas, TransformPlacesAndScalesTheQuad) {
    Bitmap pic = quadrants();
    PixelCanvas canvas(6, 6);
    QuadDraw q = whole(pic);
    // Without blending between texels, the enlarged ones keep flat colours that can be compared
    // exactly.
    q.linear = false;
    // The 2 × 2 quad now covers pixels 1 to 4 on both axes, two for each texel: blue takes x and y
    // 1 to 2, green x and y 3 to 4. Pixels 0 and 5 stay clear.
    q.transform = AffineTransform::make(2, 0, 0, 2, 1, 1);  // scale 2, then move by (1, 1)
    canvas.draw(q);
    EXPECT_EQ(px(canvas, 0, 0), kClear);
    EXPECT_EQ(px(canvas, 1, 1), kBlue);
    EXPECT_EQ(px(canvas, 2, 2), kBlue);
    EXPECT_EQ(px(canvas, 4, 4), kGreen);
    EXPECT_EQ(px(canvas, 1, 4), kRed);
    EXPECT_EQ(px(canvas, 5, 5), kClear);
}

TEST(PixelCanvas, BlendFactorsCombineSourceAndDestination) {
    Bitmap half(1, 1);
    std::uint8_t* p = half.at(0, 0);
    p[0] = 200; p[1] = 100; p[2] = 0; p[3] = 128;
    struct Case {
        const char* name;
        BlendFunc blend;
        std::vector<std::uint8_t> expected;  // over opaque black
    };
    // Straight over: 200 × 128 / 255 is about 100, and alpha is 128 × 128 / 255 + 127, about 191.
    // Premultiplied over adds the colour unscaled, and alpha is 128 + 127 = 255. The destination's
    // alpha is 255, a factor of 1, so the last case leaves the source as it was.
    const Case cases[] = {
        {"replace", BlendFunc::disable(), {200, 100, 0, 128}},
        {"premultiplied over", BlendFunc::alphaPremultiplied(), {200, 100, 0, 255}},
        {"straight over", BlendFunc::alphaNonPremultiplied(), {100, 50, 0, 191}},
        {"times destination alpha", {BlendFactor::DST_ALPHA, BlendFactor::ZERO}, {200, 100, 0, 128}},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(1, 1);
        canvas.clear(Color4B(0, 0, 0, 255));
        QuadDraw q = whole(half);
        q.blend = c.blend;
        canvas.draw(q);
        EXPECT_EQ(px(canvas, 0, 0), c.expected) << c.name;
    }
}

TEST(PixelCanvas, StretchingBlendsNeighbourTexelsAndTheOverBlendKeepsWhatShowsThrough) {
    // Black to white, two texels spread over eight pixels: texel centres
    // land on pixels 1.5 and 5.5, the ends keep the end texels.
    Bitmap ramp(2, 1);
    std::fill(ramp.pixels.begin(), ramp.pixels.end(), 255);
    // Three bytes, not four: the first texel turns black but keeps its alpha of 255.
    std::fill(ramp.pixels.begin(), ramp.pixels.begin() + 3, 0);
    struct Case {
        const char* name;
        Color4F tint;
        std::uint8_t under;  // an opaque grey below
        std::uint8_t expected[8];
    };
    // Pixel 2 has its centre at 2.5 / 4 - 0.5 = 0.125 of the way from black to white, which is 32.
    // Half faded over grey 100, it becomes 16 + 50 = 66.
    const Case cases[] = {
        {"over black", Color4F(1, 1, 1, 1), 0, {0, 0, 32, 96, 159, 223, 255, 255}},
        // Half faded (premultiplied): half of each value, and half the grey.
        {"half faded over grey", Color4F(0.5f, 0.5f, 0.5f, 0.5f), 100, {50, 50, 66, 98, 130, 162, 178, 178}},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(8, 1);
        canvas.clear(Color4B(c.under, c.under, c.under, 255));
        QuadDraw q = whole(ramp);
        q.size = Size(8, 1);
        q.color = c.tint;
        q.blend = BlendFunc::alphaPremultiplied();
        canvas.draw(q);
        for (int x = 0; x < 8; ++x) {
            // One step of slack for rounding in the colour; alpha is exact, since an opaque ground
            // must stay opaque.
            EXPECT_NEAR(px(canvas, x, 0)[0], c.expected[x], 1) << c.name << " at " << x;
            EXPECT_EQ(px(canvas, x, 0)[3], 255) << c.name << " at " << x;
        }
    }
}

TEST(PixelCanvas, MasksLimitDrawsAndIntersect) {
    Bitmap pic(1, 1);
    std::fill(pic.pixels.begin(), pic.pixels.end(), 255);
    PixelCanvas canvas(3, 1);
    // One entry a pixel, where 1 lets the draw through. Together they leave {0, 1, 0}, the middle
    // pixel.
    PixelCanvas::Mask left{1, 1, 0}, right{0, 1, 1};
    canvas.pushMask(left);
    canvas.pushMask(right);
    QuadDraw q;
    q.source = &pic;
    q.textureRect = Rect(0, 0, 1, 1);
    // The single texel is stretched over the whole canvas, so nothing but the masks can keep a
    // pixel clear.
    q.size = Size(3, 1);
    q.blend = BlendFunc::disable();
    canvas.draw(q);
    EXPECT_EQ(px(canvas, 0, 0), kClear);
    EXPECT_EQ(px(canvas, 1, 0), kWhite);
    EXPECT_EQ(px(canvas, 2, 0), kClear);
    canvas.popMask();
    canvas.popMask();
    EXPECT_FALSE(canvas.hasMask());
}

TEST(PixelCanvas, CoverageHonoursTheAlphaThreshold) {
    Bitmap ramp(4, 1);
    const std::uint8_t alphas[4] = {0, 80, 90, 255};
    for (int x = 0; x < 4; ++x) ramp.at(x, 0)[3] = alphas[x];
    PixelCanvas canvas(4, 1);
    QuadDraw q = whole(ramp);
    q.linear = false;
    PixelCanvas::Mask mask;
    // Alpha 80 falls below the limit and 90 above it, so the cut lies between the two middle
    // pixels. The mask goes in empty and comes back with one entry for each canvas pixel.
    canvas.coverInto(q, 0.35f, mask);  // 0.35 × 255 = 89.25
    EXPECT_EQ(mask, (PixelCanvas::Mask{0, 0, 1, 1}));
    PixelCanvas::Mask all;
    // A threshold of 1 counts as no alpha test: even the texel with alpha 0 is covered.
    canvas.coverInto(q, 1.f, all);
    EXPECT_EQ(all, (PixelCanvas::Mask{1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine
