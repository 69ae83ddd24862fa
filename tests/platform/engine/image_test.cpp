/*
 * Follows a picture from file to Image to Texture2D to TextureCache, checking the pixels at each
 * stop. The tests share the fixture's folder dir_, where writePng and writeText put their files
 * and where bare file names are expected to be found. An Image keeps the colours it was given, a
 * Texture2D made from it holds premultiplied ones, and the cache hands out textures by name. The
 * cache tests work on objects reached through getInstance, so the order of steps inside them
 * matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/AutoreleasePool.h"

#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

using ImageTest = NodesTest;

TEST_F(ImageTest, LoadsThroughTheSearchPathsAndSavesBack) {
    writePng("q.png", quadrants(4, 2));
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile("q.png"));
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_TRUE(image->hasAlpha());
    // The bare name was resolved, so the path reported is that of the file found, not the name
    // asked for.
    EXPECT_EQ(image->getFilePath(), dir_.file("q.png"));
    EXPECT_EQ(pixelAt(image->getBitmap(), 3, 0), Color4B(0, 255, 0, 255));

    ASSERT_TRUE(image->saveToFile(dir_.file("copy.png"), false));
    Image* copy = Image::create();
    ASSERT_TRUE(copy->initWithImageFile(dir_.file("copy.png")));
    // PNG is lossless, so every byte must survive the round trip.
    EXPECT_EQ(copy->getBitmap().pixels, image->getBitmap().pixels);
}

TEST_F(ImageTest, SavingWritesStraightColourAndCanDropAlpha) {
    const std::uint8_t premultiplied[4] = {100, 50, 0, 128};
    Image* image = Image::create();
    // The last argument marks the bytes as already multiplied by alpha.
    ASSERT_TRUE(image->initWithRawData(premultiplied, 4, 1, 1, true));

    ASSERT_TRUE(image->saveToFile(dir_.file("straight.png"), false));
    Image* straight = Image::create();
    ASSERT_TRUE(straight->initWithImageFile(dir_.file("straight.png")));
    // Saving divides by alpha again and rounds to nearest: 100 * 255 / 128 = 199.2 gives 199, and
    // 50 * 255 / 128 = 99.6 gives 100.
    EXPECT_EQ(pixelAt(straight->getBitmap(), 0, 0), Color4B(199, 100, 0, 128));

    ASSERT_TRUE(image->saveToFile(dir_.file("rgb.png"), true));
    Image* rgb = Image::create();
    ASSERT_TRUE(rgb->initWithImageFile(dir_.file("rgb.png")));
    // Without a stored alpha the picture loads as fully opaque, although the source pixel had 128.
    EXPECT_EQ(pixelAt(rgb->getBitmap(), 0, 0).a, 255);
}

TEST_F(ImageTest, FailuresAreLoggedNotThrown) {
    std::vector<std::string> lines;
    // The observer writes to a local vector by reference, so it must be taken off again before the
    // test returns.
    setLogObserver([&](const std::string& line) { lines.push_back(line); });
    writeText("fake.png", "not a picture at all");
    Image* image = Image::create();
    EXPECT_FALSE(image->initWithImageFile("missing.png"));
    // The name ends in .png, but the content decides.
    EXPECT_FALSE(image->initWithImageFile("fake.png"));
    EXPECT_FALSE(image->initWithRawData(nullptr, 0, 2, 2));
    // Three failed loads leave the image without pixels, which is also why the save below must
    // fail.
    EXPECT_TRUE(image->isEmpty());
    EXPECT_FALSE(image->saveToFile(dir_.file("empty.png")));
    writePng("ok.png", solid(1, 1, Color4B(1, 2, 3, 255)));
    ASSERT_TRUE(image->initWithImageFile("ok.png"));
    // The image holds a pixel by now, so what is refused here is the .jpg name.
    EXPECT_FALSE(image->saveToFile(dir_.file("picture.jpg")));
    setLogObserver(nullptr);
    // Five calls failed above: two files, the null data, the empty save and the .jpg. A failure
    // may log more than one line, hence the lower bound.
    EXPECT_GE(lines.size(), 5u);
}

TEST_F(ImageTest, TexturesPremultiplyPicturesWithAlpha) {
    Image* image = Image::create();
    const std::uint8_t straight[8] = {200, 100, 0, 128, 10, 20, 30, 255};
    ASSERT_TRUE(image->initWithRawData(straight, 8, 2, 1));
    Texture2D* texture = Texture2D::createWithImage(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    // 200 * 128 / 255 = 100.4 gives 100 and 100 * 128 / 255 = 50.2 gives 50. The second pixel has
    // alpha 255 and so keeps its colour.
    EXPECT_EQ(pixelAt(texture->getBitmap(), 0, 0), Color4B(100, 50, 0, 128));
    EXPECT_EQ(pixelAt(texture->getBitmap(), 1, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(texture->getContentSize(), Size(2, 1));
    EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
}

TEST_F(ImageTest, CacheLoadsEachFileOnceAndForgetsFailures) {
    TextureCache* cache = TextureCache::getInstance();
    writePng("a.png", solid(2, 2, Color4B(9, 9, 9, 255)));
    Texture2D* first = cache->addImage("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), first);
    // The full path and the bare name lead to one file, so they must share one texture.
    EXPECT_EQ(cache->addImage(dir_.file("a.png")), first);
    EXPECT_EQ(cache->getTextureForKey("a.png"), first);

    EXPECT_EQ(cache->addImage("later.png"), nullptr);
    writePng("later.png", solid(1, 1, Color4B(1, 1, 1, 255)));
    EXPECT_NE(cache->addImage("later.png"), nullptr);  // a miss is not remembered

    // A file replaced on disk shows its new pixels once reloaded.
    writePng("a.png", solid(2, 2, Color4B(200, 0, 0, 255)));
    // Writing the file does not touch the loaded texture. The reload then fills the same object,
    // so pointers held elsewhere stay good.
    EXPECT_EQ(pixelAt(first->getBitmap(), 0, 0), Color4B(9, 9, 9, 255));
    ASSERT_TRUE(cache->reloadTexture("a.png"));
    EXPECT_EQ(pixelAt(first->getBitmap(), 0, 0), Color4B(200, 0, 0, 255));

    // This reference marks the texture as in use. The one from later.png has only the pool and the
    // cache behind it, so once the pool is drained it counts as unused and goes, leaving a count
    // of 1.
    first->retain();
    AutoreleasePool::getInstance()->clear();  // a frame ends
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("a.png"), first);
    first->release();
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
}

// A name found inside the built-in assets keeps its texture, and gives what
// a fresh look-up would once its texture or the search paths change.
TEST_F(ImageTest, ANameKeepsItsTextureOnlyWhileItWouldBeFoundTheSame) {
    const std::string assets = DONKEY_ASSETS_DIR;
    const std::string name = "PlayerIcon/rank_1.png";
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({assets});
    // A generation other than 0 means that the look-up of this name is kept; 0, as for the outside
    // folder further down, means that it is not.
    ASSERT_NE(files->keptLookupGeneration(name), 0u);
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(name), first);

    // The texture goes: the name loads the file again.
    cache->removeTexture(first);
    // The name must not go on pointing at the removed texture, so the next addImage has to load
    // the file anew.
    ASSERT_EQ(cache->getTextureCount(), 0u);
    ASSERT_NE(cache->addImage(name), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // Other folders searched, still kept: a name leads elsewhere, or nowhere.
    files->setSearchResolutionsOrder({"PlayerIcon"});
    // With PlayerIcon in the resolution order the bare name is found inside that folder of the
    // assets.
    ASSERT_NE(files->keptLookupGeneration("rank_1.png"), 0u);
    EXPECT_NE(cache->addImage("rank_1.png"), nullptr);
    files->setSearchResolutionsOrder({""});
    EXPECT_EQ(cache->addImage("rank_1.png"), nullptr);

    // A folder outside the assets in front: looked up each time, and its
    // own picture of that name wins.
    writePng("rank_1.png", solid(1, 1, Color4B(3, 4, 5, 255)));
    // Both folders offer a rank_1.png, and the first in the list wins.
    files->setSearchPaths({dir_.path(), assets + "/PlayerIcon"});
    EXPECT_EQ(files->keptLookupGeneration("rank_1.png"), 0u);
    Texture2D* own = cache->addImage("rank_1.png");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(pixelAt(own->getBitmap(), 0, 0), Color4B(3, 4, 5, 255));
}

}  // namespace
}  // namespace enginetest
