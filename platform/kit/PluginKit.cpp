/*
 * Hands out the kit's services from one process-wide object, building a desktop implementation
 * when a getter finds its slot empty. An installed part fills the same slot, so the getter then
 * returns it and builds nothing.
 */
#include "platform/kit/PluginKit.h"

#include "platform/kit/DesktopAnalytics.h"
#include "platform/kit/DesktopGamesAccount.h"
#include "platform/kit/DesktopShare.h"
#include "platform/kit/DesktopSocialNetwork.h"

namespace kit {

PluginKit* PluginKit::getInstance() {
    static PluginKit instance;
    return &instance;
}

// The kit keeps ownership; the returned pointer is good until install replaces this part.
GamesAccount* PluginKit::gamesAccount() {
    if (!gamesAccount_) gamesAccount_ = std::make_unique<DesktopGamesAccount>();
    return gamesAccount_.get();
}

SocialNetwork* PluginKit::socialNetwork() {
    if (!socialNetwork_) socialNetwork_ = std::make_unique<DesktopSocialNetwork>();
    return socialNetwork_.get();
}

Share* PluginKit::share() {
    if (!share_) share_ = std::make_unique<DesktopShare>();
    return share_.get();
}

Analytics* PluginKit::analytics() {
    if (!analytics_) analytics_ = std::make_unique<DesktopAnalytics>();
    return analytics_.get();
}

// The old part is destroyed on replacement, so pointers taken from its getter earlier must not be
// used again.
void PluginKit::install(std::unique_ptr<GamesAccount> part) { gamesAccount_ = std::move(part); }
void PluginKit::install(std::unique_ptr<SocialNetwork> part) { socialNetwork_ = std::move(part); }
void PluginKit::install(std::unique_ptr<Share> part) { share_ = std::move(part); }
void PluginKit::install(std::unique_ptr<Analytics> part) { analytics_ = std::move(part); }

}  // namespace kit
