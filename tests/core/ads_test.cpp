/*
 * Checks when advertisements are requested and shown, by reading the calls that the recording host
 * has logged. VNAdManager keeps a ready state for each slot, and for the interstitial also a
 * counter of played tables that lives in the settings store. A second fixture checks that network
 * availability comes from the installed host.
 */
#include <gtest/gtest.h>

#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "tests/core/CoreFixture.h"

namespace {

class Ads : public CoreFixture {
protected:
    // Fetches the instance anew each time, because restart() destroys the old one.
    VNAdManager* a() { return VNAdManager::getInstance(); }
};

TEST_F(Ads, CreationPreloadsBothSlots) {
    a();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadCacheAds BannerAd", "loadCacheAds InteristialAd"}));
}

TEST_F(Ads, BannerShowsOnlyWhenReady) {
    a()->showAdAt("BannerAd");
    EXPECT_TRUE(host.callsStartingWith("showAdAt").empty());
    // Two requests come from creating the manager, two more from the refused show.
    EXPECT_EQ(host.callsStartingWith("loadCacheAds").size(), 4u);
    a()->setBannerAdReady();
    a()->showAdAt("BannerAd");
    a()->showAdAt("BannerAd");
    // Showing the banner does not use up its ready state, unlike the interstitial.
    EXPECT_EQ(host.callsStartingWith("showAdAt").size(), 2u);
    a()->hideAdAt("BannerAd");
    EXPECT_EQ(host.calls.back(), "hideAdAt BannerAd");
    a()->showAdAt("Other");
    EXPECT_EQ(host.calls.back(), "hideAdAt BannerAd");
}

TEST_F(Ads, InterstitialEveryFiveTablesAndAReloadAfterEach) {
    a()->setInterstitialAdReady();
    a()->increaseInteristialAdCounter(4);
    host.calls.clear();
    a()->showAdAt("InteristialAd");
    // At 4 of 5 tables nothing happens, not even a reload, and the counter keeps its value.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(a()->getInteristialAdCounter(), 4);
    a()->increaseInteristialAdCounter(1);
    a()->showAdAt("InteristialAd");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"showAdAt InteristialAd", "loadCacheAds InteristialAd"}));
    EXPECT_EQ(UserDefaultManager::getInstance()->getInteristialAdsCounter(), 0);
    EXPECT_FALSE(a()->isInterstitialAdReady());
    // The shown ad is used up: the next request asks for both slots again.
    a()->increaseInteristialAdCounter(5);
    host.calls.clear();
    a()->showAdAt("InteristialAd");
    EXPECT_TRUE(host.callsStartingWith("showAdAt").empty());
    EXPECT_EQ(host.callsStartingWith("loadCacheAds").size(), 2u);
}

TEST_F(Ads, CounterSurvivesARestart) {
    a()->increaseInteristialAdCounter(3);
    restart();
    // The manager is a new one here, so the 3 must have come from the store.
    EXPECT_EQ(a()->getInteristialAdCounter(), 3);
}

}  // namespace

#include "core/VNGameUtility.h"

namespace {

class Network : public CoreFixture {};

TEST_F(Network, AvailabilityIsTheHostsAnswer) {
    host.network = false;
    EXPECT_FALSE(VNGameUtility::checkIsNetworkAvailable());
    host.network = true;
    EXPECT_TRUE(VNGameUtility::checkIsNetworkAvailable());
    EXPECT_TRUE(VNGameUtility::checkIsNetworkReachable());
    HostBridge::install(nullptr);  // no host at all: no network
    EXPECT_FALSE(VNGameUtility::checkIsNetworkAvailable());
}

}  // namespace
