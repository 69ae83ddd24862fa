/*
 * Checks SpriteFromUrl from its cache file names to the finished round picture, with downloads
 * served by a local TestServer. A sprite starts with its placeholder; a picture from disk, the
 * cache or a reply then takes over its texture or, when a cut is asked for, goes into a child
 * sprite. Tests that download call startServer before they build an address, then waitIdle until
 * no request is pending. The placeholder is 40 pixels wide and the picture 20, so a texture's
 * width tells which of them is shown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/Bitmap.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PngCodec.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Texture2D.h"
#include "platform/network/Base64.h"
#include "platform/network/HttpClient.h"
#include "tests/platform/engine/LogCapture.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestServer.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/SpriteFromUrl.h"

namespace {

// A failed encoding marks the test as failed but does not stop it; the caller then gets whatever
// bytes there are.
std::string pngOf(const engine::Bitmap& bitmap) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(engine::png::encode(bitmap, bytes, nullptr));
    return std::string(bytes.begin(), bytes.end());
}

engine::Bitmap filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    engine::Bitmap bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = bitmap.at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    return bitmap;
}

// An opaque disc on a transparent square: the round avatar placeholder.
engine::Bitmap disc(int size) {
    // Only pixels inside the disc are written, so the transparent rest relies on a new bitmap
    // starting out at zero.
    engine::Bitmap bitmap(size, size);
    // For a size of 40 the centre is 19.5, between the two middle pixels, and the radius is 19.
    // Pixel (20, 20) is therefore inside, while the corner (0, 0) is about 27.6 away and stays
    // clear.
    const float c = (size - 1) / 2.0f, r = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - c) * (x - c) + (y - c) * (y - c) <= r * r) {
                std::uint8_t* p = bitmap.at(x, y);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    return bitmap;
}

// Base64 in its address-safe form, which the peer reads too.
std::string urlBase64(const std::string& bytes) {
    std::string text = engine::network::Base64::encode(bytes);
    // '+', '/' and '=' have meanings of their own in an address. The first two are swapped and the
    // padding is dropped, so the single byte "A" gives "QQ" instead of "QQ==".
    for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line-end translation away from the PNG bytes, and the temporary stream
    // closes here, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, so a comparison with the expected bytes
// simply fails.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SpriteFromUrlCache, EveryAddressHasItsOwnPlainFileName) {
    const std::string a = SpriteFromUrl::cacheFileName("http://h/1/23.png");
    const std::string b = SpriteFromUrl::cacheFileName("http://h/12/3.png");
    // Without their slashes both addresses read the same, so a name made by dropping separators
    // would show one player's picture for another's.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, SpriteFromUrl::cacheFileName("http://h/1/23.png"));
    EXPECT_EQ(a.substr(a.size() - 4), ".png");
    const std::string odd = SpriteFromUrl::cacheFileName(
        "https://x/p?id=1&s=%2F../../" + std::string(400, 'a') + ".JPG?x=1");
    // The address has over 400 characters, but the name must stay short enough for a file system.
    EXPECT_LT(odd.size(), 80u);
    // The first special character has to be the last dot, so no slash, escape or "../" comes
    // before the extension.
    EXPECT_EQ(odd.find_first_of("/:?&%=."), odd.rfind('.'));
    // An address without an extension gets a name without a dot, not a made-up ending.
    EXPECT_EQ(SpriteFromUrl::cacheFileName("https://x/picture").find('.'), std::string::npos);
}

class SpriteFromUrlTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        placeholder = dir.file("placeholder.png");
        writeFile(placeholder, pngOf(disc(40)));
        picture = pngOf(filled(20, 10, 255, 0, 0));
    }
    // The order matters: the certificates are made first, the server starts with them, and the
    // client is then told which CA file to accept. On false, the tests print the error texts of
    // both helpers.
    bool startServer() {
        if (!certs.make(dir.path())) return false;
        if (!server.start(certs)) return false;
        engine::network::HttpClient::getInstance()->setCaFile(certs.caFile);
        return true;
    }
    // The picture itself travels in the address and the server sends it back. The salt changes the
    // path, and so the cache file name, without changing the bytes, which keeps one picture usable
    // for several separate downloads.
    std::string pictureUrl(const std::string& bytes, const std::string& salt = "") {
        return server.url("/raw/" + salt + "pic.png?type=image%2Fpng&b64=" +
                          urlBase64(bytes));
    }
    std::string cachePath(const std::string& url) {
        return engine::FileUtils::getInstance()->getWritablePath() + SpriteFromUrl::cacheFileName(url);
    }
    // Runs the main loop until the client has nothing pending. The result is false when pumpUntil
    // gives up, so callers assert it before they look at a sprite.
    static bool waitIdle() {
        return testsupport::pumpUntil([] { return engine::network::HttpClient::getInstance()->pendingCount() == 0; });
    }

    std::string placeholder;
    std::string picture;
    testsupport::TestCertificates certs;
    testsupport::TestServer server;
};

TEST_F(SpriteFromUrlTest, AMissingPlaceholderGivesAnEmptySpriteAndNoRequest) {
    SpriteFromUrl* sprite = SpriteFromUrl::create("https://127.0.0.1:1/x.png", "nothing-here.png", false, false, false);
    // A missing placeholder still yields an object, so callers have to expect a sprite without a
    // texture rather than null.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingCount(), 0u);
}

TEST_F(SpriteFromUrlTest, AnEmptyAddressShowsThePlaceholderOnly) {
    SpriteFromUrl* sprite = SpriteFromUrl::create("", placeholder.c_str(), true, false, false);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 40));
    // The cut was asked for, but without a picture there is nothing to cut and no child is added.
    EXPECT_EQ(sprite->getCutSprite(), nullptr);
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingCount(), 0u);
    // A null address is treated like an empty one.
    SpriteFromUrl* none = SpriteFromUrl::create(nullptr, placeholder.c_str(), true, false, false);
    EXPECT_NE(none->getTexture(), nullptr);
}

TEST_F(SpriteFromUrlTest, ALocalFileIsFittedToThePlaceholder) {
    const std::string file = dir.file("local.png");
    writeFile(file, picture);
    // The last flag is true here because the address is a path on disk, so no server is needed.
    SpriteFromUrl* sprite = SpriteFromUrl::create(file.c_str(), placeholder.c_str(), false, false, true);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 20);
    // Each axis is scaled on its own: a 20 by 10 picture needs 2 across and 4 up to fill 40 by 40,
    // so its proportions are not kept.
    EXPECT_NEAR(sprite->getContentSize().width * sprite->getScaleX(), 40, 1e-4);
    EXPECT_NEAR(sprite->getContentSize().height * sprite->getScaleY(), 40, 1e-4);
    SpriteFromUrl* missing = SpriteFromUrl::create(dir.file("none.png").c_str(), placeholder.c_str(), false, false, true);
    EXPECT_EQ(missing->getTexture()->getPixelsWide(), 40);  // the placeholder stays
}

TEST_F(SpriteFromUrlTest, DownloadsOnceThenUsesTheCache) {
    ASSERT_TRUE(startServer()) << certs.error << server.error();
    const std::string url = pictureUrl(picture);
    SpriteFromUrl* first = SpriteFromUrl::create(url.c_str(), placeholder.c_str(), false, false, false);
    SpriteFromUrl* second = SpriteFromUrl::create(url.c_str(), placeholder.c_str(), false, false, false);
    // Both must outlive the frames that pass while their replies are on the way.
    first->retain();
    second->retain();
    // Both asked before any reply came.
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingCount(), 2u);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 20);
    EXPECT_EQ(second->getTexture()->getPixelsWide(), 20);
    // The cache holds the bytes just as they were received, not a picture encoded again.
    EXPECT_EQ(readFile(cachePath(url)), picture);

    SpriteFromUrl* third = SpriteFromUrl::create(url.c_str(), placeholder.c_str(), false, false, false);
    // The cached picture is used within create itself: no request is pending, and the texture is
    // right without pumping the loop.
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_EQ(third->getTexture()->getPixelsWide(), 20);
    first->release();
    second->release();
}

TEST_F(SpriteFromUrlTest, FailedOrNonPictureRepliesKeepThePlaceholderAndCacheNothing) {
    ASSERT_TRUE(startServer()) << certs.error << server.error();
    enginetest::LogCapture log;
    // At four bytes a pixel, 16384 by 16384 would need 1 GiB, so this picture has to be refused by
    // its claimed size and not after decoding.
    const std::string huge = pictureUrl(testsupport::pngClaiming(16384, 16384), "huge");
    // Four kinds of failure: an error status, bytes that are no picture, a refused connection and
    // a picture that is too large.
    for (const std::string& url : {server.url("/status/404"), server.url("/bytes/300"),
                                   std::string("https://127.0.0.1:1/refused.png"), huge}) {
        SCOPED_TRACE(url);
        SpriteFromUrl* sprite = SpriteFromUrl::create(url.c_str(), placeholder.c_str(), false, false, false);
        sprite->retain();
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 40);
        // A bad reply in the cache would be taken for the picture the next time, so nothing may be
        // written.
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(cachePath(url)));
        sprite->release();
    }
    EXPECT_TRUE(log.contains("PNG of 16384x16384 pixels refused"));
}

TEST_F(SpriteFromUrlTest, AReplyArrivesForASpriteNobodyHoldsAnyMore) {
    ASSERT_TRUE(startServer()) << certs.error << server.error();
    const std::string url = pictureUrl(picture, "orphan");
    SpriteFromUrl::create(url.c_str(), placeholder.c_str(), true, false, false);
    advance(0.1f);  // the autorelease pool lets go of it
    ASSERT_TRUE(waitIdle());
    // The reply is still worth keeping: it reaches the cache although no sprite is left to show
    // it.
    EXPECT_EQ(readFile(cachePath(url)), picture);
}

TEST_F(SpriteFromUrlTest, TheCutKeepsThePicturesColourInsideTheShapeOnly) {
    ASSERT_TRUE(startServer()) << certs.error << server.error();
    const std::string url = pictureUrl(picture, "round");
    SpriteFromUrl* sprite = SpriteFromUrl::create(url.c_str(), placeholder.c_str(), true, false, false);
    sprite->retain();
    ASSERT_TRUE(waitIdle());
    engine::Sprite* cut = sprite->getCutSprite();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    // The cut takes the placeholder's size, not the picture's 20 by 10, and sits at its middle,
    // (20, 20).
    EXPECT_EQ(cut->getContentSize(), engine::Size(40, 40));
    EXPECT_EQ(cut->getPosition(), engine::Vec2(20, 20));
    EXPECT_EQ(sprite->getScaleX(), 1.0f);  // the placeholder itself is left as it is

    const engine::Bitmap& pixels = cut->getTexture()->getBitmap();
    ASSERT_EQ(pixels.width, 40);
    const std::uint8_t* centre = pixels.at(20, 20);
    // The red comes from the picture and the opacity from the disc, whose own colour is white; a
    // green value of 0 shows that no white is left.
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[3], 255);
    // These corners lie outside the disc, so a picture laid over the whole square would make them
    // opaque and fail here.
    EXPECT_EQ(pixels.at(0, 0)[3], 0);
    EXPECT_EQ(pixels.at(39, 39)[3], 0);
    EXPECT_EQ(pixels.at(0, 39)[3], 0);

    // A later picture replaces the cut rather than piling on it.
    sprite->createCircleImage(engine::Sprite::createWithTexture(cut->getTexture()));
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    sprite->release();
}

}  // namespace
