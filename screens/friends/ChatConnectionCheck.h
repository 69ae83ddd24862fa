#pragma once

class VNScene;

// The friends' screens keep the chat channel joined while they show: every
// 3 s, when the device is online (VNScene::isConnected, with its one
// no-internet pop-up) and, where the screen asks for it, the player is
// signed in to the social network, a chat channel that is not connected is
// asked to reconnect. The check runs on the screen and ends with it.
namespace chatcheck {

constexpr float kInterval = 3.0f;
constexpr const char* kKey = "scheduleForChatConnectionCheck";

void check(VNScene& screen, bool needsSocialLogin);
void start(VNScene& screen, bool needsSocialLogin);

}  // namespace chatcheck
