/*
 * Builds one seat from the icon layout in a running scene and checks which nodes show, where they
 * hang and how pictures are cut. makeSeat turns a Who into a player record and a seat; part and
 * shown then find nodes by name below its icon root. Settings, search paths and the picture server
 * must be ready before makeSeat, because making the seat already loads its art and starts the
 * download. Two tests also read single pixels, since node properties alone don't show what a mask
 * removes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/PixelRenderer.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/Text.h"
#include "platform/network/HttpClient.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestServer.h"
#include "table/PlayerCardCounter.h"
#include "table/PlayerTurnIndicator.h"
#include "tests/table/FirstCardSeat.h"
#include "tests/table/Pictures.h"
#include "ui/SocialPictureAddress.h"
#include "ui/SpriteFromUrl.h"

namespace {

// One seat built from the icon layout of assets/, in a running scene, with
// its own settings and writable folder (the picture cache).
class SeatIconTest : public ::testing::Test {
protected:
    // The settings instance is dropped before its path changes, so that the next use opens the
    // file in dir and not one from an earlier test. The final step runs a first frame with the new
    // scene.
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::network::HttpClient::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDatabasePath(dir.file("settings.sqlite"));
        engine::FileUtils::getInstance()->setWritablePath(dir.path() + "/");
        scene = engine::Scene::create();
        scene->retain();
        director->runWithScene(scene);
        director->advance(0.02f);
    }
    // The Director is reset first, while the other singletons its nodes may use still exist. dir
    // is a member, so its folder goes only after this method has let go of the settings and the
    // client.
    void TearDown() override {
        engine::Director::getInstance()->reset();
        if (scene) scene->release();
        engine::network::HttpClient::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDatabasePath("");
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // The defaults describe a local male player without a social id. Tests fill the fields by
    // position, so their order matters.
    struct Who {
        PlayerType type = PlayerTypeLocal;
        std::uint64_t socialId = 0;
        bool pictureVisible = true;
        bool male = true;
    };
    // The scene keeps the seat once it is added, so a test holds a plain pointer and releases
    // nothing. The result is null if create fails.
    FirstCardSeat* makeSeat(const Who& who) {
        PlayerProperties* record = PlayerProperties::create();
        record->buddyDetail.name = "Ann";
        record->buddyDetail.facebookId = who.socialId;
        record->buddyDetail.isPictureVisible = who.pictureVisible;
        record->buddyDetail.isMale = who.male;
        FirstCardSeat* seat = FirstCardSeat::create(GameModeBot, record, who.type == PlayerTypeLocal ? 0 : 1,
                                                    who.type, scene, nullptr);
        if (seat) scene->addChild(seat);
        return seat;
    }
    static engine::Node* part(const VNPlayer* seat, const std::string& name) {
        return seat->getIconRoot() ? seat->getIconRoot()->findDescendantByName(name) : nullptr;
    }
    // A missing node counts as hidden, so only a true result proves that the layout has it.
    static bool shown(const VNPlayer* seat, const std::string& name) {
        engine::Node* node = part(seat, name);
        return node && node->isVisible();
    }

    testsupport::TempDir dir;
    engine::Scene* scene = nullptr;
};

TEST_F(SeatIconTest, TheIconLayoutGivesNameMarkerAndCounterPlace) {
    FirstCardSeat* seat = makeSeat({});
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(seat->getIconRoot(), nullptr) << "the seat icon layout did not load";
    auto* name = dynamic_cast<engine::ui::Text*>(part(seat, "Player_Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Ann");
    EXPECT_FALSE(shown(seat, "roundStartIndicator"));
    // The local seat's counter sits on its own place-holder.
    ASSERT_NE(seat->getCardCounter(), nullptr);
    EXPECT_EQ(seat->getCardCounter()->getParent(), part(seat, "cardCounter_PH_MP"));
}

TEST_F(SeatIconTest, AFinishedSeatShowsTheBadgeOfItsRankOnly) {
    FirstCardSeat* seat = makeSeat({PlayerTypeComputer, 0, false, true});
    // No badge may show before a rank is set. Rank 2 then lights rank_2 alone, and the finished
    // seat's card counter disappears.
    for (int rank = 1; rank <= 5; ++rank) EXPECT_FALSE(shown(seat, "rank_" + std::to_string(rank)));
    seat->setPlayerRank(2, 4);
    for (int rank = 1; rank <= 5; ++rank) EXPECT_EQ(shown(seat, "rank_" + std::to_string(rank)), rank == 2) << rank;
    EXPECT_FALSE(seat->getCardCounter()->isVisible());
}

// The picture flag says whether the seat holds a picture object. The computer seat with id 77 has
// one, yet its clip stays hidden and the AI icon shows instead.
struct IconCase {
    const char* what;
    PlayerType type;
    std::uint64_t socialId;
    bool pictureVisible;
    bool male;
    bool picture;       // the social-network picture is shown
    const char* icon;   // the icon shown in its place, or ""
};

class SeatIconChoiceTest : public SeatIconTest, public testing::WithParamInterface<IconCase> {};

TEST_P(SeatIconChoiceTest, ShowsThePictureOrTheIconThatFits) {
    const IconCase& c = GetParam();
    FirstCardSeat* seat = makeSeat({c.type, c.socialId, c.pictureVisible, c.male});
    ASSERT_NE(seat, nullptr);
    const std::vector<std::string> icons = {"Player_icon_Male", "Player_icon_Female", "Player_icon_AI_Male",
                                            "Player_icon_AI_Female"};
    for (const std::string& icon : icons) EXPECT_EQ(shown(seat, icon), icon == c.icon) << icon;
    EXPECT_EQ(seat->getPicture() != nullptr, c.picture);
    ASSERT_NE(seat->getPictureClip(), nullptr);
    EXPECT_EQ(seat->getPictureClip()->isVisible(), c.picture && c.type != PlayerTypeComputer);
    if (c.picture) {
        // With no picture service set, the placeholder stands in and nothing is asked.
        EXPECT_EQ(seat->getPicture()->getPlaceholder(), "Assets/Sample_300.png");
        EXPECT_NE(seat->getPicture()->getTexture(), nullptr) << "the placeholder picture is an asset";
        EXPECT_FLOAT_EQ(seat->getPicture()->getScale(), 0.53f);
        EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingCount(), 0u);
    }

    // A seat whose player left shows the computer icon in place of either.
    seat->setPlayerDisconnected();
    EXPECT_FALSE(seat->getPictureClip()->isVisible());
    EXPECT_FALSE(shown(seat, c.male ? "Player_icon_Male" : "Player_icon_Female"));
    EXPECT_TRUE(shown(seat, c.male ? "Player_icon_AI_Male" : "Player_icon_AI_Female"));
}

INSTANTIATE_TEST_SUITE_P(
    Seats, SeatIconChoiceTest,
    testing::Values(IconCase{"social", PlayerTypeLocal, 1234, true, true, true, ""},
                    IconCase{"hidden picture", PlayerTypeLocal, 1234, false, false, false, "Player_icon_Female"},
                    IconCase{"no social id", PlayerTypeLocal, 0, true, true, false, "Player_icon_Male"},
                    IconCase{"computer", PlayerTypeComputer, 0, false, false, false, "Player_icon_AI_Female"},
                    IconCase{"computer with a picture", PlayerTypeComputer, 77, true, true, true,
                             "Player_icon_AI_Male"}),
    [](const testing::TestParamInfo<IconCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "no social
        // id" becomes no_social_id.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(SeatIconTest, ThePictureIsDownloadedFromThePictureServiceAndCutToACircle) {
    testsupport::TestCertificates certs;
    testsupport::TestServer server;
    ASSERT_TRUE(certs.make(dir.path())) << certs.error;
    ASSERT_TRUE(server.start(certs)) << server.error();
    // The CA file and the address must be set before makeSeat, which sends the request at once, as
    // the pending count of 1 below shows. The client needs this CA to accept the local server's
    // certificate.
    engine::network::HttpClient::getInstance()->setCaFile(certs.caFile);
    engine::UserDefault::getInstance()->setStringForKey(kSocialPictureAddressSetting, server.url("/pictures/"));
    const std::string address = socialPictureAddress(987654321012ull);
    EXPECT_EQ(address, server.url("/pictures/987654321012/picture?height=300&width=300"));

    FirstCardSeat* seat = makeSeat({PlayerTypeLocal, 987654321012ull, true, true});
    ASSERT_NE(seat->getPicture(), nullptr);
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingCount(), 1u);
    // The answer is handled while the main loop is pumped, so the cached file and the cut sprite
    // can be checked only after this wait.
    ASSERT_TRUE(testsupport::pumpUntil(
        [] { return engine::network::HttpClient::getInstance()->pendingCount() == 0; }));

    // The service was asked for 300 x 300 and its answer was cached.
    engine::Image* cached = new engine::Image();
    // The cache name is derived from the full address, size query included, so this must be the
    // same string the seat asked for.
    ASSERT_TRUE(cached->initWithImageFile(dir.file(SpriteFromUrl::cacheFileName(address))));
    EXPECT_EQ(cached->getWidth(), 300);
    EXPECT_EQ(cached->getHeight(), 300);
    cached->release();

    // The served blue picture, cut to the round placeholder: blue in the
    // middle, clear in the corners.
    engine::Sprite* cut = seat->getPicture()->getCutSprite();
    ASSERT_NE(cut, nullptr);
    const engine::Bitmap& pixels = cut->getTexture()->getBitmap();
    const auto at = [&pixels](int x, int y) { return tablepictures::pixelAt(pixels, x, y); };
    EXPECT_EQ(at(150, 150), (engine::Color4B{0, 0, 255, 255}));
    // The centre of pixel (2, 2) lies 147.5 from the middle on both axes, about 208.6 in a
    // straight line, well outside a radius of 150. Pixel (297, 297) mirrors it.
    EXPECT_EQ(at(2, 2).a, 0);
    EXPECT_EQ(at(297, 297).a, 0);

    // And the seat's clip keeps it to the inner frame.
    auto* clip = dynamic_cast<engine::ClippingNode*>(seat->getPictureClip());
    ASSERT_NE(clip, nullptr);
    // The nesting from outside in is place-holder, clip, picture, cut sprite. The circle is part
    // of the sprite's own pixels, and the clip masks the result once more with inner_frame.
    EXPECT_EQ(cut->getParent(), seat->getPicture());
    EXPECT_EQ(seat->getPicture()->getParent(), clip);
    EXPECT_EQ(clip->getParent(), part(seat, "Player_Profile_PH"));
    ASSERT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getStencil()->getName(), "inner_frame");
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.35f);
}

TEST(SocialPictureAddressTest, NeedsAServiceAndAnId) {
    testsupport::TempDir dir;
    // An instance left by an earlier test would keep its own settings, so it is dropped before the
    // path changes. The one used here is dropped at the end, while dir still exists.
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setDatabasePath(dir.file("settings.sqlite"));
    struct Case {
        const char* service;
        std::uint64_t id;
        const char* address;
    };
    // Trailing slashes of the service are removed before the path is added, so none and two give
    // the same form. The last id is 2^64 - 1, which a signed or 32-bit conversion would spoil.
    const std::vector<Case> cases = {
        {"", 5, ""},
        {"https://graph.example", 0, ""},
        {"https://graph.example", 5, "https://graph.example/5/picture?height=300&width=300"},
        {"https://graph.example//", 18446744073709551615ull,
         "https://graph.example/18446744073709551615/picture?height=300&width=300"},
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey(kSocialPictureAddressSetting, c.service);
        EXPECT_EQ(socialPictureAddress(c.id), c.address) << c.service << " " << c.id;
    }
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setDatabasePath("");
}

// The turn ring is drawn only inside the icon's frame: with pictures for
// the timer (larger than the frame) and the frame, the clip under the
// timer place-holder shows the ring up to the frame's edge and no further.
TEST_F(SeatIconTest, TheTurnRingIsCutToTheSeatsFrame) {
    testsupport::TempDir art;
    ASSERT_TRUE(tablepictures::writePng(art.file("PlayerIcon/Timer.png"),
                                        tablepictures::solid(60, 60, engine::Color4B(255, 255, 255, 255))));
    ASSERT_TRUE(tablepictures::writePng(art.file("PlayerIcon/PlayerFrame.png"), tablepictures::disc(40)));
    // The seat loads both pictures while it is built, so the path has to be added first. TearDown
    // destroys the FileUtils instance and the added path with it.
    engine::FileUtils::getInstance()->addSearchPath(art.path(), true);
    FirstCardSeat* seat = makeSeat({PlayerTypeComputer, 0, false, true});
    engine::Node* place = part(seat, "timerPlaceholder");
    ASSERT_NE(place, nullptr);
    engine::ClippingNode* clip = nullptr;
    for (engine::Node* child : place->getChildren())
        if (auto* c = dynamic_cast<engine::ClippingNode*>(child)) clip = c;
    ASSERT_NE(clip, nullptr) << "the ring is not clipped";
    ASSERT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getStencil()->getName(), "PlayerFrame");
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    auto* ring = dynamic_cast<engine::ProgressTimer*>(clip->getChildren().at(0));
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());

    // The ring starts hidden and would leave the snapshot blank.
    ring->setVisible(true);
    // Puts the ring's centre in the middle of the 60 x 60 snapshot; from there the frame reaches
    // 20 and the timer picture 30 to each side.
    clip->setPosition(engine::Vec2(30, 30));
    const engine::Bitmap drawn = engine::PixelRenderer::snapshot(clip, 60, 60);
    const engine::Color4B white(255, 255, 255, 255);
    EXPECT_EQ(tablepictures::pixelAt(drawn, 30, 30), white);
    // Pixel 12 is 17.5 from the centre, inside the frame. Pixel 5 is 24.5 away, beyond the frame
    // but still on the timer picture, so only the clip can leave it clear; pixel 55 of the last
    // check is 25.5 away.
    EXPECT_EQ(tablepictures::pixelAt(drawn, 12, 30), white);
    EXPECT_EQ(tablepictures::pixelAt(drawn, 5, 30).a, 0) << "the timer picture shows outside the frame";
    EXPECT_EQ(tablepictures::pixelAt(drawn, 30, 55).a, 0);
}

// The clock tells the ring its state every frame; the ring and its picture
// show the latest tint, also after someone else tinted the picture.
TEST_F(SeatIconTest, TheTurnRingFollowsEveryTintItIsTold) {
    testsupport::TempDir art;
    ASSERT_TRUE(tablepictures::writePng(art.file("PlayerIcon/Timer.png"),
                                        tablepictures::solid(60, 60, engine::Color4B(255, 255, 255, 255))));
    engine::FileUtils::getInstance()->addSearchPath(art.path(), true);
    FirstCardSeat* seat = makeSeat({PlayerTypeComputer, 0, false, true});
    engine::ProgressTimer* ring = nullptr;
    if (engine::Node* place = part(seat, "timerPlaceholder")) {
        // The ring may sit at any depth. The callback assigns ring at each node it visits, so
        // returning true must stop the walk at the first match, or a later node would set it back
        // to null.
        place->enumerateDescendants([&ring](engine::Node* node) {
            ring = dynamic_cast<engine::ProgressTimer*>(node);
            return ring != nullptr;
        });
    }
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->getSprite(), nullptr);
    PlayerTurnIndicator& indicator = seat->getTurnIndicator();

    // Level 200 gives {255, 200, 200} and 90 gives {255, 90, 90}, while -1 brings no new tint and
    // keeps the last one. The repeated 200 checks that an unchanged level leaves the tint as it
    // was.
    const struct {
        int level;
        engine::Color3B tint;
    } frames[] = {{200, {255, 200, 200}}, {200, {255, 200, 200}}, {90, {255, 90, 90}}, {-1, {255, 90, 90}}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.level);
        indicator.setRing(50, frame.level);
        EXPECT_EQ(ring->getColor(), frame.tint);
        EXPECT_EQ(ring->getSprite()->getColor(), frame.tint);
    }
    // Turns the picture black without telling the indicator. The next call, though it names no new
    // tint, must write the remembered {255, 90, 90} again; skipping it as unchanged would leave
    // the picture black.
    ring->getSprite()->setColor(engine::Color3B{0, 0, 0});
    indicator.setRing(40, -1);
    EXPECT_EQ(ring->getSprite()->getColor(), (engine::Color3B{255, 90, 90}));
}

}  // namespace
