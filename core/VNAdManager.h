#pragma once

#include <atomic>
#include <string>

// Shows and hides the host's two ad slots, a banner and an interstitial.
// The host loads the ads and reports each slot ready; an interstitial is
// shown at most once every five opened tables (the count survives
// restarts). showAdAt and hideAdAt run on the main thread; the ready flags
// may be set from any thread.
class VNAdManager {
public:
    static constexpr const char* kBannerSlot = "BannerAd";
    static constexpr const char* kInterstitialSlot = "InteristialAd";
    static constexpr int kTablesPerInterstitial = 5;

    static VNAdManager* getInstance();
    // Drops the singleton (tests).
    static void destroyInstance();

    void showAdAt(const std::string& slot);
    void hideAdAt(const std::string& slot);
    void increaseInteristialAdCounter(int tables);
    int getInteristialAdCounter() const { return counter_; }

    // The host's readiness notices.
    void setBannerAdReady() { bannerReady_.store(true); }
    void setInterstitialAdReady() { interstitialReady_.store(true); }
    bool isBannerAdReady() const { return bannerReady_.load(); }
    bool isInterstitialAdReady() const { return interstitialReady_.load(); }

    VNAdManager(const VNAdManager&) = delete;
    VNAdManager& operator=(const VNAdManager&) = delete;

private:
    VNAdManager();
    void loadBothSlots();

    std::atomic<bool> bannerReady_{false};
    std::atomic<bool> interstitialReady_{false};
    int counter_ = 0;
};
