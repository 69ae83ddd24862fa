#include "host/desktop/NetworkPace.h"

#include <algorithm>
#include <thread>

#include "online/SocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/network/HttpClient.h"
#include "screens/WaitingRoom.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"

namespace desktop {

namespace {
constexpr float kFrame = 1.f / 60.f;
}

bool NetworkPace::awaitingNetwork() {
    if (engine::network::HttpClient::getInstance()->pendingCount() > 0) return true;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The room's status and its first game state come from the server.
    if (dynamic_cast<WaitingRoom*>(running) != nullptr) return true;
    auto* table = dynamic_cast<GameScene*>(running);
    if (table == nullptr || !isOnlineMode(static_cast<GameMode>(table->getGameMode()))) return false;
    VNGameManager* game = table->getGameManager();
    if (game == nullptr || game->isGameOver()) return false;
    if (table->getSocket() == nullptr || !table->getSocket()->socketConnected) return true;
    // Records already here play out on the table's own time; the next
    // move, the local seat's too (the server plays it when its turn runs
    // out), comes from the server.
    return game->isSettled();
}

void NetworkPace::frame() {
    engine::Director* director = engine::Director::getInstance();
    const auto now = std::chrono::steady_clock::now();
    if (!awaitingNetwork()) {
        director->fastForward(kFrame);
        next_ = now;
        return;
    }
    if (next_ > now) std::this_thread::sleep_until(next_);
    director->mainLoop();
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    // A stall is not caught up: the next frame comes one interval later.
    next_ = std::max(next_, now) + interval;
}

}  // namespace desktop
