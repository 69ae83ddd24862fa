#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/HostBridge.h"
#include "core/VNAdManager.h"
#include "table/GameScene.h"
#include "tests/support/SilentHost.h"
#include "tests/table/screens/TableScreenFixture.h"

namespace {

// A host that keeps the ad requests it is asked for.
class AdHost : public testsupport::SilentHost {
public:
    std::vector<std::string> calls;
    void loadCacheAds(const std::string& slot) override { calls.push_back("load " + slot); }
    void showAdAt(const std::string& slot) override { calls.push_back("show " + slot); }
    void hideAdAt(const std::string& slot) override { calls.push_back("hide " + slot); }
};

class TableAdsTest : public TableScreenFixture {
protected:
    void SetUp() override {
        TableScreenFixture::SetUp();
        HostBridge::install(&ads);
        VNAdManager::getInstance()->setBannerAdReady();
        ads.calls.clear();
    }
    AdHost ads;
};

struct BannerCase {
    GameMode mode;
    const char* expected;
};

void PrintTo(const BannerCase& c, std::ostream* os) { *os << "mode " << c.mode << ": " << c.expected; }

class TableBannerTest : public TableAdsTest, public testing::WithParamInterface<BannerCase> {};

// The banner is the host's: a bot table asks it to show the banner, every
// other table (tutorial, online) asks it to take the banner away.
TEST_P(TableBannerTest, TheTableAsksTheHostForTheBannerOnlyInBotGames) {
    GameScene* table = GameScene::createScene(GetParam().mode, BotLevelBasic, 4, nullptr, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(ads.calls, std::vector<std::string>{GetParam().expected});
    show(table);
}

INSTANTIATE_TEST_SUITE_P(Modes, TableBannerTest,
                         testing::Values(BannerCase{GameModeBot, "show BannerAd"},
                                         BannerCase{GameModeTutorial, "hide BannerAd"}));

}  // namespace
