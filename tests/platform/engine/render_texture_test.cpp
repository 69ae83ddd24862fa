/*
 * Draws sprites into render textures and through clipping nodes, then checks single pixels of the
 * result. The pictures come from quadrants(): red and green on top, blue and yellow below, so a
 * flip on either axis changes the colour found. Drawing into a texture goes begin, drawNode, end,
 * and only then is the texture read, shown or saved. Row order matters throughout: texture rows
 * count from the bottom, while images and snapshots count from the top.
 */
#include <gtest/gtest.h>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/PixelRenderer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

using RenderTextureTest = NodesTest;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kYellow(255, 255, 0, 255), kClear(0, 0, 0, 0);

// The avatar cut: a picture of any size scaled onto the mask, kept where the
// mask is opaque. Mask drawn replacing (one, zero), picture times the
// destination alpha (dst alpha, zero); the result's texture is shown flipped.
Sprite* cutToMask(Sprite* picture, Sprite* mask) {
    // Scale, position and blend function are set on the nodes passed in and stay changed
    // afterwards. The positions assume that both sprites are anchored at their centres.
    const Size m = mask->getContentSize();
    const Size p = picture->getContentSize();
    // Width and height scale separately, so a picture of other proportions is stretched to the
    // mask. A 32 x 32 picture on a 16 x 16 mask gets 0.5.
    picture->setScale(m.width / p.width, m.height / p.height);
    mask->setPosition(m.width / 2, m.height / 2);
    // Must follow the scaling and the placing of the mask, as it reads both. With the mask centred
    // the last two terms cancel: 32 * 0.5 / 2 + 8 - 8 = 8, the centre of the texture.
    picture->setPosition(p.width * picture->getScaleX() / 2 + m.width / 2 - mask->getPositionX(),
                         p.height * picture->getScaleY() / 2 + m.height / 2 - mask->getPositionY());
    RenderTexture* rt = RenderTexture::create(static_cast<int>(m.width), static_cast<int>(m.height));
    mask->setBlendFunc({BlendFactor::ONE, BlendFactor::ZERO});
    picture->setBlendFunc({BlendFactor::DST_ALPHA, BlendFactor::ZERO});
    rt->begin();
    // The mask has to come first: the picture is multiplied by the alpha it leaves, and a mask
    // drawn second would replace the picture.
    rt->drawNode(mask);
    rt->drawNode(picture);
    rt->end();
    Sprite* cut = Sprite::createWithTexture(rt->getSprite()->getTexture());
    // The new sprite uses the raw texture, whose first row is the bottom one, so it would stand on
    // its head unflipped.
    cut->setFlippedY(true);
    return cut;
}

TEST_F(RenderTextureTest, CircleCutKeepsTheCentreAndClearsTheCorners) {
    writePng("picture.png", quadrants(32, 32));
    writePng("mask.png", disc(16));
    Sprite* picture = Sprite::create("picture.png");
    Sprite* mask = Sprite::create("mask.png");
    ASSERT_TRUE(picture && mask);

    Sprite* cut = cutToMask(picture, mask);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getContentSize(), Size(16, 16));
    cut->setAnchorPoint(Vec2::zero());
    Bitmap out = PixelRenderer::snapshot(cut, 16, 16);

    // (1,1) and (14,14) lie outside the disc too, so a cut that only trims the outermost pixels
    // fails.
    for (auto corner : {std::pair<int, int>{0, 0}, {15, 0}, {0, 15}, {15, 15}, {1, 1}, {14, 14}}) {
        EXPECT_EQ(pixelAt(out, corner.first, corner.second), kClear)
            << corner.first << "," << corner.second;
    }
    // Inside the circle the picture is upright and unchanged.
    EXPECT_EQ(pixelAt(out, 5, 5), kRed);
    EXPECT_EQ(pixelAt(out, 10, 5), kGreen);
    EXPECT_EQ(pixelAt(out, 5, 10), kBlue);
    EXPECT_EQ(pixelAt(out, 10, 10), kYellow);
    // 7 and 8 are the pixels either side of the middle, so a shift of one pixel shows as a wrong
    // colour.
    EXPECT_EQ(pixelAt(out, 7, 7), kRed);
    EXPECT_EQ(pixelAt(out, 8, 8), kYellow);
    // The circle's edge: the middle of each side is inside.
    EXPECT_EQ(pixelAt(out, 0, 7), kRed);
    EXPECT_EQ(pixelAt(out, 15, 8), kYellow);
}

TEST_F(RenderTextureTest, TextureRowsRunBottomUpAndImagesTopDown) {
    writePng("picture.png", quadrants(2, 2));
    Sprite* picture = Sprite::create("picture.png");
    picture->setAnchorPoint(Vec2::zero());
    RenderTexture* rt = RenderTexture::create(2, 2);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(picture);
    rt->end();
    // Row 0 of the texture is the bottom: blue, yellow.
    EXPECT_EQ(pixelAt(rt->getTexture()->getBitmap(), 0, 0), kBlue);
    // getPixel counts rows from the bottom as well: (1, 1) is the top right, green.
    EXPECT_EQ(rt->getPixel(1, 1), kGreen);
    Image* image = rt->newImage();
    EXPECT_EQ(pixelAt(image->getBitmap(), 0, 0), kRed);
    // The caller owns what newImage() returns and has to release it.
    image->release();
    // Its own sprite shows it upright.
    Bitmap shown = PixelRenderer::snapshot(rt, 2, 2);
    EXPECT_EQ(pixelAt(shown, 0, 0), kRed);
    EXPECT_EQ(pixelAt(shown, 1, 1), kYellow);
}

TEST_F(RenderTextureTest, SavesAPngIntoTheWritableFolder) {
    // saveToFile() gets a bare file name and writes it below this path, here the test's own
    // folder.
    FileUtils::getInstance()->setWritablePath(dir_.path() + "/");
    writePng("picture.png", quadrants(4, 4));
    Sprite* picture = Sprite::create("picture.png");
    // The centre of the 4 x 4 texture, as this sprite keeps its default anchor.
    picture->setPosition(2, 2);
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->begin();
    rt->drawNode(picture);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    Image* saved = Image::create();
    ASSERT_TRUE(saved->initWithImageFile(dir_.file("shot.png")));
    // Comparing all pixels also proves the row order: the saved file is upright although the
    // texture is stored bottom up.
    EXPECT_EQ(saved->getBitmap().pixels, quadrants(4, 4).pixels);
    // An extension other than PNG can be refused, and the caller learns it from the return value.
    EXPECT_FALSE(rt->saveToFile("shot.bmp"));
}

TEST_F(RenderTextureTest, MisuseIsRefused) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    writePng("p.png", solid(2, 2, kRed));
    RenderTexture* rt = RenderTexture::create(2, 2);
    rt->drawNode(Sprite::create("p.png"));  // not begun: nothing drawn
    rt->end();
    EXPECT_EQ(rt->getPixel(0, 0), kClear);
    // Outside the 2 x 2 texture getPixel gives the clear colour.
    EXPECT_EQ(rt->getPixel(5, 5), kClear);
}

class ClippingTest : public NodesTest {
protected:
    // A 16 × 16 picture inside a clipping node cut by a disc stencil.
    Bitmap render(float threshold, bool inverted, std::uint8_t stencilOpacity) {
        // Picture and stencil are both 16 x 16 with their corners at the origin, so they overlap
        // exactly and the stencil alone decides which pixels remain.
        writePng("picture.png", quadrants(16, 16));
        writePng("mask.png", disc(16));
        Sprite* stencil = Sprite::create("mask.png");
        stencil->setAnchorPoint(Vec2::zero());
        stencil->setOpacity(stencilOpacity);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        Sprite* picture = Sprite::create("picture.png");
        picture->setAnchorPoint(Vec2::zero());
        clip->addChild(picture);
        return PixelRenderer::snapshot(clip, 16, 16);
    }
};

TEST_F(ClippingTest, StencilAlphaCutsTheChildrenToACircle) {
    Bitmap out = render(0.35f, false, 255);
    EXPECT_EQ(pixelAt(out, 0, 0), kClear);
    EXPECT_EQ(pixelAt(out, 15, 15), kClear);
    EXPECT_EQ(pixelAt(out, 4, 4), kRed);
    EXPECT_EQ(pixelAt(out, 12, 12), kYellow);
}

TEST_F(ClippingTest, AFadedStencilStillCuts) {
    // The stencil's opacity is 0, yet the cut is the same: the threshold is compared with the
    // picture's own alpha, not the faded one.
    Bitmap out = render(0.35f, false, 0);
    EXPECT_EQ(pixelAt(out, 0, 0), kClear);
    EXPECT_EQ(pixelAt(out, 4, 4), kRed);
}

TEST_F(ClippingTest, NoAlphaTestUsesTheWholeStencilAndInvertFlips) {
    // A threshold of 1 turns the alpha test off, so the transparent corners of the stencil let the
    // picture through as well.
    Bitmap whole = render(1.f, false, 255);
    EXPECT_EQ(pixelAt(whole, 0, 0), kRed);  // the stencil's square counts
    // Inverting swaps the two areas: the corners show and the inside of the disc is cleared.
    Bitmap inverted = render(0.35f, true, 255);
    EXPECT_EQ(pixelAt(inverted, 0, 0), kRed);
    EXPECT_EQ(pixelAt(inverted, 15, 15), kYellow);
    EXPECT_EQ(pixelAt(inverted, 4, 4), kClear);
}

}  // namespace
}  // namespace enginetest
