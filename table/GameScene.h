#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/EventKeyboard.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/ui/Widget.h"
#include "table/GameTypes.h"
#include "table/VNTouchController.h"
#include "ui/TableLifecycle.h"
#include "ui/VNScene.h"

namespace engine {
class Event;
class EventListenerCustom;
class Sprite;
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine

class GroupChatNode;
class Player;
class ProblemReport;
class RoundResult;
class SocketServerHandler;
class TableConnectionWatch;
struct TableHooks;
class TutorialLayer;
class VNGameManager;
class VNPlayer;
class VNTutorialManager;
class card_played_response;

// The table screen: one per game. It builds the table for the game's mode,
// deals, makes the game controller and its seats, wires the table's buttons
// and passes the single tracked finger to the local player's seat.
class GameScene : public VNScene, public TableTouchTarget, public TableLifecycle {
public:
    static constexpr float kCoinLabelWidth = 118.f;
    static constexpr int kDoubleTapMs = 299;

    // Online tables take the joined room's channel and its join reply; the
    // table shares both with the waiting room.
    static GameScene* createScene(GameMode mode, BotLevel level, int playerCount,
                                  std::shared_ptr<SocketServerHandler> socket,
                                  std::shared_ptr<card_played_response> joinReply);
    ~GameScene() override;
    // The base screen's init(VNSceneType) stays reachable beside this one.
    using VNScene::init;
    bool init() override;

    // TableTouchTarget
    void touchBeganAtLocation(const engine::Vec2& location, TouchState state) override;
    void touchMovingAtLocation(const engine::Vec2& location, TouchState state) override;
    void touchEndedAtLocation(const engine::Vec2& location, TouchState state) override;

    void backAction();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void delayedGamePausedAction();
    void createWinParticleForPlayer(VNPlayer* seat);
    void createCutHappenParticleForPlayer(VNPlayer* seat);
    void sendAudioRecordedFile();
    void groupChatButtonPressedAction();

    // TableLifecycle: the app going to the background and coming back. In
    // bot and tutorial games they do nothing.
    int getGameMode() const override { return mode_; }
    void deleteServerCallbacks() override;
    void scheduleServerCallbacks() override;
    void scheduleServerCallbacksForBelow3Seconds() override;

    // The online connection watch (null in bot and tutorial games).
    void showInternetErrorPopup();
    // Stops the rejoin attempt; the leave request when the channel is up,
    // else the channel is let go.
    void leavingGame() override;
    // Stops the server check, the internet check and the rejoin attempt.
    void unscheduleAllForGameScene();
    TableConnectionWatch* getConnectionWatch() const { return watch_.get(); }
    SocketServerHandler* getSocket() const { return socket_.get(); }
    bool hasSocketFailedListener() const { return socketFailedListener_ != nullptr; }

    VNGameManager* getGameManager() const { return manager_.get(); }
    VNTutorialManager* getTutorialManager() const { return tutorial_.get(); }
    TutorialLayer* getTutorialLayer() const { return tutorialLayer_; }
    Player* getMainPlayer() const;
    VNTouchController* getTouchTracker() const { return tracker_; }
    engine::Node* getLayoutRoot() const { return layoutRoot_; }
    BotLevel getLevel() const { return level_; }
    int getPlayerCount() const { return playerCount_; }
    engine::ui::Text* getTransactionLabel() const { return transactionLabel_; }
    int getEffectSeatIndex() const { return effectSeatIndex_; }
    GroupChatNode* getChatNode() const { return chatNode_; }
    bool isChatOpen() const { return chatOpen_; }
    bool isChatBadgeShown() const { return chatBadgeShown_; }
    // A voice message is being recorded by the host (not yet stopped).
    bool isRecordingVoice() const { return recording_; }
    // The voice message's countdown over the record button (online; null otherwise).
    engine::ui::Text* getVoiceCountdown() const { return timeCounter_; }

    // Voice messages: the record button's seconds and the countdown.
    static constexpr int kVoiceSeconds = 10;
    static constexpr double kVoiceShortest = 2.0;
    static constexpr double kVoiceLongest = 11.0;

private:
    GameScene() = default;

    bool buildTable();
    bool buildBotGame(bool tutorial);
    bool buildOnlineGame();
    void fillTableHooks(TableHooks& hooks);
    void startConnectionWatch();
    void removeSocketFailedListener();
    // Leaves an online table for the main menu (the watch's QUIT, the
    // lost-connection pop-up, the "out of GAME" pop-up).
    void quitOnlineTable(bool restartPolling);
    void attachButtons();
    void layoutCoins();
    void problemReport();
    // Online: the chat panel under "bottomCenter", its button and badge,
    // tied to the controller and the channel.
    void attachTableChat();
    void leaveConfirmed();
    // Voice messages (online): the broadcast and record buttons.
    void attachVoiceButtons();
    void broadcastButtonPressed();
    void recordTouch(engine::ui::TouchEventType type);
    void startRecording();
    void voiceTick(float dt);
    void stopVoiceTick();
    // Plays the release clip with the record button disabled; `atEnd` runs
    // when the clip ends, then the button takes touches again.
    void playReleaseClip(std::function<void()> atEnd);
    void stopRecording(bool send);
    // A recording that is still running when the table goes is dropped, and
    // the music it lowered comes back.
    void dropRecording();
    // Marks the table as being left (its exit button off, the tracker gone);
    // false when it already was.
    bool beginLeaving();
    void openResult(int position, int seatCount, int gameMode);
    void bindButton(engine::Node* node, std::function<void()> action, bool click = true);
    engine::Node* find(const std::string& name) const;

    int playerCount_ = 4;
    BotLevel level_ = BotLevelBasic;
    engine::Node* autoArrange_ = nullptr;
    engine::Node* exit_ = nullptr;
    VNTouchController* tracker_ = nullptr;  // child of the screen
    std::shared_ptr<SocketServerHandler> socket_;
    std::shared_ptr<card_played_response> joinReply_;
    engine::Sprite* background_ = nullptr;
    GroupChatNode* chatNode_ = nullptr;  // in the layout, online only
    bool chatBadgeShown_ = false;
    bool chatOpen_ = false;
    engine::Node* chatBadge_ = nullptr;
    engine::Node* tableNode_ = nullptr;
    engine::Node* layoutRoot_ = nullptr;
    engine::Node* recorderNode_ = nullptr;
    engine::ui::Widget* recordButton_ = nullptr;
    engine::ui::Widget* broadcastButton_ = nullptr;
    engine::Sprite* soundIcon_ = nullptr;
    RoundResult* roundResult_ = nullptr;
    engine::ui::Text* transactionLabel_ = nullptr;
    double recordingStart_ = 0.0;  // engine clock, seconds
    bool recording_ = false;
    engine::ui::Text* timeCounter_ = nullptr;
    std::unique_ptr<VNTutorialManager> tutorial_;
    TutorialLayer* tutorialLayer_ = nullptr;
    engine::timeline::ActionTimeline* tableTimeline_ = nullptr;  // retained
    engine::timeline::ActionTimeline* recorderTimeline_ = nullptr;  // retained
    std::int64_t lastTouchEnd_ = 0;
    int effectSeatIndex_ = 0;
    GameMode mode_ = GameModeBot;
    std::unique_ptr<VNGameManager> manager_;
    std::unique_ptr<TableConnectionWatch> watch_;
    engine::EventListenerCustom* socketFailedListener_ = nullptr;  // owned by the dispatcher
    bool leaving_ = false;
    std::unique_ptr<ProblemReport> report_;
    // Replies that arrive after the screen is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
