/*
 * Gates the host's ad slots behind readiness flags and a persisted table count. A request for a
 * slot that is not ready shows nothing and asks the host to load both slots instead; the host's
 * notice then sets the flag for a later request.
 */
#include "core/VNAdManager.h"

#include <memory>

#include "core/HostBridge.h"
#include "core/UserDefaultManager.h"
#include "platform/engine/NoDestructor.h"

namespace {

std::unique_ptr<VNAdManager>& holder() {
    static engine::NoDestructor<std::unique_ptr<VNAdManager>> instance;
    return *instance;
}

}  // namespace

VNAdManager* VNAdManager::getInstance() {
    if (!holder()) holder().reset(new VNAdManager());
    return holder().get();
}

void VNAdManager::destroyInstance() { holder().reset(); }

VNAdManager::VNAdManager() {
    counter_ = UserDefaultManager::getInstance()->getInteristialAdsCounter();
    loadBothSlots();
}

void VNAdManager::loadBothSlots() {
    HostBridge::get()->loadCacheAds(kBannerSlot);
    HostBridge::get()->loadCacheAds(kInterstitialSlot);
}

void VNAdManager::showAdAt(const std::string& slot) {
    if (slot == kBannerSlot) {
        if (isBannerAdReady()) {
            HostBridge::get()->showAdAt(kBannerSlot);
        } else {
            loadBothSlots();
        }
        return;
    }
    if (slot != kInterstitialSlot) return;
    // Tested before the count, so loading starts even while too few tables were opened.
    if (!isInterstitialAdReady()) {
        loadBothSlots();
        return;
    }
    // With four tables counted nothing is shown; at seven the ad shows and the count restarts at
    // 0, dropping the surplus.
    if (counter_ < kTablesPerInterstitial) return;
    // Showing uses the loaded interstitial up: ask for the next one, and
    // wait for the host's notice before showing again.
    interstitialReady_.store(false);
    HostBridge::get()->showAdAt(kInterstitialSlot);
    counter_ = 0;
    UserDefaultManager::getInstance()->setInteristialAdsCounter(0);
    // Asked after the flag was cleared, so a prompt notice is not lost.
    HostBridge::get()->loadCacheAds(kInterstitialSlot);
}

void VNAdManager::hideAdAt(const std::string& slot) { HostBridge::get()->hideAdAt(slot); }

void VNAdManager::increaseInteristialAdCounter(int tables) {
    counter_ += tables;
    UserDefaultManager::getInstance()->setInteristialAdsCounter(counter_);
}
