/*
 * Each run tests the connection, then the sign-in if asked for, then the socket flag; a failed
 * test ends that run and the next one starts afresh.
 */
#include "screens/friends/ChatConnectionCheck.h"

#include "core/UserDefaultManager.h"
#include "online/ChatSocketServerHandler.h"
#include "ui/VNScene.h"

namespace chatcheck {

void check(VNScene& screen, bool needsSocialLogin) {
    if (!screen.isConnected()) return;
    if (needsSocialLogin && !UserDefaultManager::getInstance()->isFacbookLogin()) return;
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    if (!chat->socketConnected) chat->reconnectChat(nullptr);
}

void start(VNScene& screen, bool needsSocialLogin) {
    // The callback keeps a pointer because it outlives this call.
    VNScene* owner = &screen;
    screen.schedule([owner, needsSocialLogin](float) { check(*owner, needsSocialLogin); }, kInterval, kKey);
}

}  // namespace chatcheck
