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

class Player;
class RoundResult;
class SocketServerHandler;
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

    static GameScene* createScene(GameMode mode, BotLevel level, int playerCount, SocketServerHandler* socket,
                                  card_played_response* joinReply);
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

    // TableLifecycle (the online connection watch fills these in).
    int getGameMode() const override { return mode_; }
    void deleteServerCallbacks() override {}
    void scheduleServerCallbacks() override {}
    void scheduleServerCallbacksForBelow3Seconds() override {}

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

private:
    GameScene() = default;

    bool buildTable();
    bool buildBotGame(bool tutorial);
    void attachButtons();
    void layoutCoins();
    void problemReport();
    void leaveConfirmed();
    void openResult(int position, int seatCount, int gameMode);
    void bindButton(engine::Node* node, std::function<void()> action, bool click = true);
    engine::Node* find(const std::string& name) const;

    int playerCount_ = 4;
    BotLevel level_ = BotLevelBasic;
    engine::Node* autoArrange_ = nullptr;
    engine::Node* exit_ = nullptr;
    VNTouchController* tracker_ = nullptr;  // child of the screen
    SocketServerHandler* socket_ = nullptr;
    card_played_response* joinReply_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Node* chatBadge_ = nullptr;
    engine::Node* tableNode_ = nullptr;
    engine::Node* layoutRoot_ = nullptr;
    engine::Node* recorderNode_ = nullptr;
    RoundResult* roundResult_ = nullptr;
    engine::ui::Text* transactionLabel_ = nullptr;
    std::unique_ptr<VNTutorialManager> tutorial_;
    TutorialLayer* tutorialLayer_ = nullptr;
    engine::timeline::ActionTimeline* tableTimeline_ = nullptr;  // retained
    std::int64_t lastTouchEnd_ = 0;
    int effectSeatIndex_ = 0;
    GameMode mode_ = GameModeBot;
    std::unique_ptr<VNGameManager> manager_;
    bool leaving_ = false;
    bool reportPending_ = false;
    // Replies that arrive after the screen is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
