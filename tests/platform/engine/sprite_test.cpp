/*
 * Checks sprites from picture files and sprite sheets, down to single drawn pixels. A test writes
 * small pictures and plists, loads them directly or through the shared frame cache, and draws
 * sprites with PixelRenderer to compare colours. Sheet frames are looked up by name, so the plist
 * has to be added to the cache before a sprite is made from one. Broken, missing and extreme input
 * is covered as well, along with the removal of cached frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/AutoreleasePool.h"

#include "platform/engine/PixelRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

using SpriteTest = NodesTest;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kYellow(255, 255, 0, 255), kClear(0, 0, 0, 0);

// A 4 × 2 sheet: a 2 × 2 red/green/blue/yellow block on the left, and on the
// right the same block stored a quarter turn clockwise.
const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>upright.png</key><dict>
      <key>frame</key><string>{{0,0},{2,2}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{6,6}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{2,0},{2,2}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{2,2}</string>
    </dict>
    <key>broken.png</key><dict>
      <key>frame</key><string>nonsense</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict></plist>)";

Bitmap sheet() {
    // Left block upright; right block holds the upright block turned a
    // quarter clockwise: its top row is (blue, red), bottom row (yellow, green).
    Bitmap b(4, 2);
    // Each row holds two pixels of the left block and then two of the right. Turning the left
    // block clockwise makes its left column, read from the bottom up, the new top row: blue, red.
    // Its right column becomes yellow, green in the same way.
    const Color4B cells[2][4] = {{kRed, kGreen, kBlue, kRed}, {kBlue, kYellow, kYellow, kGreen}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = b.at(x, y);
            p[0] = cells[y][x].r; p[1] = cells[y][x].g; p[2] = cells[y][x].b; p[3] = cells[y][x].a;
        }
    }
    return b;
}

TEST_F(SpriteTest, FromAFileTakesThePictureSize) {
    writePng("pic.png", quadrants(6, 4));
    Sprite* sprite = Sprite::create("pic.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 6, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, DrawsUprightFlippedAndTinted) {
    writePng("pic.png", quadrants(2, 2));
    struct Case {
        const char* name;
        bool flipX, flipY;
        Color3B colour;
        std::uint8_t opacity;
        Color4B topLeft, bottomRight;
    };
    // A tint multiplies each channel: yellow (255, 255, 0) by (128, 255, 0) gives (128, 255, 0).
    // Opacity scales the colour along with the alpha, so red at 128 comes out as (128, 0, 0, 128),
    // that is, premultiplied.
    const Case cases[] = {
        {"plain", false, false, Color3B::white(), 255, kRed, kYellow},
        {"flipped x", true, false, Color3B::white(), 255, kGreen, kBlue},
        {"flipped y", false, true, Color3B::white(), 255, kBlue, kGreen},
        {"tinted", false, false, Color3B(128, 255, 0), 255, Color4B(128, 0, 0, 255),
         Color4B(128, 255, 0, 255)},
        {"half opaque", false, false, Color3B::white(), 128, Color4B(128, 0, 0, 128),
         Color4B(128, 128, 0, 128)},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("pic.png");
        ASSERT_NE(sprite, nullptr);
        // The default anchor is the centre, which would put the sprite's middle on the canvas
        // corner and leave three quarters of it outside. A zero anchor makes the picture fill the
        // 2 × 2 canvas.
        sprite->setAnchorPoint(Vec2::zero());
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setColor(c.colour);
        sprite->setOpacity(c.opacity);
        Bitmap out = PixelRenderer::snapshot(sprite, 2, 2);
        // Bitmap rows count from the top, while node positions count from the bottom.
        EXPECT_EQ(pixelAt(out, 0, 0), c.topLeft) << c.name;
        EXPECT_EQ(pixelAt(out, 1, 1), c.bottomRight) << c.name;
    }
}

TEST_F(SpriteTest, SheetFramesAreNamedTrimmedAndTurned) {
    writePng("sheet.png", sheet());
    writeText("sheet.plist", kSheetPlist);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheet.plist");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);  // the broken frame is skipped
    EXPECT_EQ(cache->getSpriteFrameByName("broken.png"), nullptr);

    SpriteFrame* upright = cache->getSpriteFrameByName("upright.png");
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->getRect(), Rect(0, 0, 2, 2));
    EXPECT_EQ(upright->getOffset(), Vec2(1, -1));
    EXPECT_EQ(upright->getOriginalSize(), Size(6, 6));

    // Trimmed: the 2 × 2 block sits at the centre of 6 × 6, moved by (1, -1).
    Sprite* trimmed = Sprite::createWithSpriteFrameName("upright.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getContentSize(), Size(6, 6));
    trimmed->setAnchorPoint(Vec2::zero());
    Bitmap t = PixelRenderer::snapshot(trimmed, 6, 6);
    // Lower-left of the block at x = 2 + 1, y = 2 - 1 (from the bottom):
    // rows from the top 3..4, columns 3..4.
    EXPECT_EQ(pixelAt(t, 3, 3), kRed);
    EXPECT_EQ(pixelAt(t, 4, 4), kYellow);
    // Just outside the block: the trimmed margin belongs to the content size but draws nothing.
    EXPECT_EQ(pixelAt(t, 2, 2), kClear);

    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    // The stored block is square, so its size would not reveal a missing turn. The four pixels
    // below do, because they must match the upright block and not the order stored in the sheet.
    EXPECT_TRUE(turned->isTextureRectRotated());
    turned->setAnchorPoint(Vec2::zero());
    Bitmap r = PixelRenderer::snapshot(turned, 2, 2);
    EXPECT_EQ(pixelAt(r, 0, 0), kRed);
    EXPECT_EQ(pixelAt(r, 1, 0), kGreen);
    EXPECT_EQ(pixelAt(r, 0, 1), kBlue);
    EXPECT_EQ(pixelAt(r, 1, 1), kYellow);

    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
}

TEST_F(SpriteTest, SettingAFrameSwapsPictureAndSize) {
    writePng("sheet.png", sheet());
    writeText("sheet.plist", kSheetPlist);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    SpriteFrame* upright = SpriteFrameCache::getInstance()->getSpriteFrameByName("upright.png");
    EXPECT_FALSE(sprite->isFrameDisplayed(upright));
    sprite->setSpriteFrame("upright.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(upright));
    // The size comes from the new frame's untrimmed 6 × 6 source, not from its 2 × 2 rectangle or
    // the old frame's size.
    EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    sprite->setSpriteFrame("missing.png");  // logged, nothing changes
    EXPECT_TRUE(sprite->isFrameDisplayed(upright));
}

TEST_F(SpriteTest, SheetWithoutItsPictureStillNamesItsFrames) {
    // The picture named in the plist is not written here. The frames still register with their
    // sizes, so a sprite can be made and laid out, but the pixel that is red when the sheet is
    // present stays clear.
    writeText("sheet.plist", kSheetPlist);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("upright.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
    sprite->setAnchorPoint(Vec2::zero());
    EXPECT_EQ(pixelAt(PixelRenderer::snapshot(sprite, 6, 6), 3, 3), kClear);
}

TEST_F(SpriteTest, MalformedSheetsAddNothing) {
    // In turn: text that is not a plist, a frames entry that is a string instead of a dictionary,
    // and a format number of 9. The count at the end is taken over all of them plus a file that
    // does not exist.
    const char* cases[] = {
        "garbage",
        "<plist version=\"1.0\"><dict><key>frames</key><string>x</string></dict></plist>",
        "<plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key>"
        "<dict><key>format</key><integer>9</integer></dict></dict></plist>",
    };
    int i = 0;
    for (const char* text : cases) {
        std::string name = "bad" + std::to_string(i++) + ".plist";
        writeText(name, text);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name);
    }
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteTest, AbsurdFrameNumbersAreRefusedOrDrawnSafely) {
    // Format 0 gives x, y, width and height as separate numbers. The first two frames hold values
    // that are not finite and are refused. The third is extreme but still fits a float, whose
    // limit is about 3.4e38, so it is accepted.
    const char* text = R"(<plist version="1.0"><dict><key>frames</key><dict>
      <key>nan.png</key><dict><key>x</key><real>nan</real><key>y</key><real>0</real>
        <key>width</key><real>2</real><key>height</key><real>2</real></dict>
      <key>inf.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real>
        <key>width</key><real>inf</real><key>height</key><real>2</real></dict>
      <key>huge.png</key><dict><key>x</key><real>-3e38</real><key>y</key><real>0</real>
        <key>width</key><real>3e38</real><key>height</key><real>3e38</real></dict>
    </dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict></plist>)";
    writeText("odd.plist", text);
    writePng("odd.png", solid(2, 2, kRed));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("odd.plist");
    EXPECT_EQ(cache->findSpriteFrame("nan.png"), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("inf.png"), nullptr);
    Sprite* huge = Sprite::createWithSpriteFrameName("huge.png");
    ASSERT_NE(huge, nullptr);
    // This scale brings 3e38 down to about 3 units, near the canvas size, whereas 1e30 below
    // pushes the product past the float range. No pixels are compared; the test is that both
    // snapshots return.
    huge->setScale(1e-38f);
    PixelRenderer::snapshot(huge, 4, 4);  // bounded by the canvas, whatever the numbers
    huge->setScale(1e30f);
    PixelRenderer::snapshot(huge, 4, 4);
}

TEST_F(SpriteTest, FrameCacheRemovesByFileAndUnused) {
    writePng("sheet.png", sheet());
    writeText("sheet.plist", kSheetPlist);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* kept = cache->getSpriteFrameByName("turned.png");
    kept->retain();
    // Looking a frame up may leave references waiting in the pool, and these would make it seem in
    // use. Once they are released, "turned.png" has the reference taken above, while "upright.png"
    // has no user outside the cache and is removed.
    AutoreleasePool::getInstance()->clear();  // a frame ends
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache->findSpriteFrame("turned.png"), kept);
    // Removal by file takes out the retained frame too. The object itself lives on through the
    // test's own reference until the release below.
    cache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    kept->release();
}

}  // namespace
}  // namespace enginetest
