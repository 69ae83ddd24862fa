#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/OnlineTypes.h"
#include "platform/engine/KeyCode.h"
#include "ui/ScreenBindings.h"
#include "ui/VNScene.h"

namespace engine {
class EventListenerCustom;
namespace ui {
class Text;
}
}  // namespace engine
class BuddyDetail;
class SocketServerHandler;
class WaitingRoomPlayer;
class card_played_response;

// The room an online game passes through (scene type 9): the room the
// opener obtained is polled every 0.5 s, each joined player takes a seat
// tile, the remaining time counts down, the seats nobody took get computer
// identities seeded by the room id, the room is joined on its game-room
// channel, and the first game state opens the table with the channel.
class WaitingRoom : public VNScene {
public:
    // What the screen is doing.
    enum RoomStatus : int {
        RoomStatusPolling = 0,
        RoomStatusReady = 1,    // the channel is to be connected and the room joined
        RoomStatusClosed = 2,
        RoomStatusJoining = 3,  // join sent, waiting for the first game state
    };
    using DetailPtr = std::shared_ptr<BuddyDetail>;

    static constexpr const char* kLayout = "WaitingRoom.csb";
    static constexpr const char* kBaseLayout = "CommonBlueBaseScreen.csb";
    static constexpr float kTickInterval = 0.5f;
    static constexpr int kClosedTicks = 80;   // 40 s
    static constexpr int kJoiningTicks = 40;  // 20 s
    static constexpr int kFailuresAllowed = 3;
    static constexpr float kTitleWidth = 1000.f;
    static constexpr int kTipCount = 16;

    // Null when the screen cannot be made. Records scene type 9 first.
    static WaitingRoom* createScene(const std::string& title, int playerCount);
    ~WaitingRoom() override;

    // The room-status request's callbacks.
    void onWaitingRoomStatusCallback(WaitingRoomStatus status);
    void onRemainingTimeCallback(int seconds);
    void updatePlayerStatusJoined(const DetailPtr& detail);
    // The channel's connect callback and the join's one-shot reply.
    void onSocketConnected();
    void joinRoomCallback(std::shared_ptr<card_played_response> record);
    // "EVENT_SOCKET_FAILED".
    void onSocketErrorConnection();
    void backAction();
    // The 0.5 s tick.
    void updateRoomStatus(float dt);

    // The tile showing that room player id, else the first free one (which
    // takes the id), else null.
    WaitingRoomPlayer* getBuddyDetailsForRoomID(int roomPlayerId);

    int getPlayerCount() const { return playerCount_; }
    RoomStatus getRoomState() const { return roomState_; }
    int getTickCounter() const { return tickCounter_; }
    int getFailureCount() const { return failureCount_; }
    const std::vector<WaitingRoomPlayer*>& getTiles() const { return tiles_; }
    SocketServerHandler* getChannel() const { return channel_.get(); }
    std::weak_ptr<SocketServerHandler> getChannelHandle() const { return channel_; }
    engine::ui::Text* getTimerText() const { return timerText_; }
    engine::ui::Text* getTipsText() const { return tipsText_; }
    engine::ui::Text* getTitleText() const { return titleText_; }
    engine::Node* getBackButton() const { return backButton_; }
    int getTipIndex() const { return tipIndex_; }

protected:
    explicit WaitingRoom(int playerCount) : playerCount_(playerCount) {}
    using VNScene::init;
    virtual bool init(const std::string& title);
    void onExit() override;

private:
    bool buildLayout(const std::string& title);
    void makeTiles(engine::Node* arrangement);
    void createAndInitializeGameScene();
    void doJoinToRoom();
    void doSocketConnect();
    void showRetryPopup(const std::string& text, const char* from);
    void backButtonPressed();
    // The channel stays with the screen unless the table took it: it is
    // closed and let go, its callbacks with it, so that nothing of it
    // reaches a later waiting room.
    void closeChannel();
    bool showing() const;

    const int playerCount_;
    RoomStatus roomState_ = RoomStatusPolling;
    int tickCounter_ = 0;
    int tipIndex_ = 0;
    engine::ui::Text* tipsText_ = nullptr;
    engine::ui::Text* timerText_ = nullptr;
    engine::ui::Text* titleText_ = nullptr;
    std::vector<WaitingRoomPlayer*> tiles_;  // retained
    std::shared_ptr<SocketServerHandler> channel_;
    engine::Node* backButton_ = nullptr;
    int failureCount_ = 0;
    bool backLatch_ = false;
    bool handedToTable_ = false;
    engine::EventListenerCustom* socketFailedListener_ = nullptr;  // owned by the dispatcher
    screen::Lifeline lifeline_;
};
