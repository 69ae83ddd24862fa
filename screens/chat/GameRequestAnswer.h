#pragma once

#include <cstdint>
#include <functional>

#include "online/Notification.h"
#include "online/OnlineTypes.h"
#include "ui/ScreenBindings.h"

namespace engine {
class Node;
}
class CommonPopup;
class LoadingIndicatorLayer;

// What a chat screen does with the player's answer to a game-room request:
// sends it (buddyRoom.respond), and for an acceptance asks for the room's
// status and opens the room's waiting room; stores the answer in the chat
// history. The busy indicator is up from the acceptance to the outcome; an
// outcome that never comes (a failed status request, a reply the server
// client drops) ends it after kAnswerWait with a message, so the screen is
// never left blocked. A screen that goes takes its callbacks with it.
class GameRequestAnswer {
public:
    static constexpr float kAnswerWait = 30.0f;  // seconds
    static constexpr const char* kWaitingRoomName = "Saved Buddy Room";
    static constexpr const char* kWaitKey = "gameRequestAnswerWait";

    struct Screen {
        engine::Node* owner = nullptr;  // runs the wait
        CommonPopup* popup = nullptr;
        LoadingIndicatorLayer* indicator = nullptr;
        // Also hide the running screen's indicator through the game data.
        bool relayHide = false;
        // Where the waiting room's back key returns (a scene type).
        int previousSceneType = 0;
        // Runs before the waiting room opens (the chat slots are given up).
        std::function<void()> leaving;
    };

    explicit GameRequestAnswer(Screen screen) : screen_(std::move(screen)) {}

    // `request` as the card hands it (its new state and text); `partner`
    // sent it.
    void answer(const Notification& request, bool accepted, std::uint64_t partner);
    bool isWaiting() const { return waiting_; }

    void roomIdSetCallback();
    void playerCountSetCallback(int playerCount);

private:
    void onRoomStatus(WaitingRoomStatus status);
    void startWait();
    // Ends the wait with the indicators hidden, and a message when given.
    void finish(const char* title, const char* text);
    void hideIndicators();

    Screen screen_;
    bool waiting_ = false;
    screen::Lifeline lifeline_;
};
