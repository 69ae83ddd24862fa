#pragma once

#include <memory>

#include "platform/kit/Analytics.h"
#include "platform/kit/GamesAccount.h"
#include "platform/kit/Share.h"
#include "platform/kit/SocialNetwork.h"

namespace kit {

// The social services the app uses: games account, social network, share
// and analytics. The desktop implementations are installed on first use; a
// test may install its own (install(nullptr) brings back the desktop one).
// Main thread.
class PluginKit {
public:
    static PluginKit* getInstance();

    GamesAccount* gamesAccount();
    SocialNetwork* socialNetwork();
    Share* share();
    Analytics* analytics();

    void install(std::unique_ptr<GamesAccount> part);
    void install(std::unique_ptr<SocialNetwork> part);
    void install(std::unique_ptr<Share> part);
    void install(std::unique_ptr<Analytics> part);

private:
    PluginKit() = default;

    std::unique_ptr<GamesAccount> gamesAccount_;
    std::unique_ptr<SocialNetwork> socialNetwork_;
    std::unique_ptr<Share> share_;
    std::unique_ptr<Analytics> analytics_;
};

}  // namespace kit
