#pragma once

#include <string>

#include "platform/engine/KeyCode.h"
#include "platform/engine/ui/Widget.h"
#include "platform/kit/Share.h"
#include "table/GameTypes.h"
#include "ui/VNScene.h"

// The screen after a game: finished or lost, the finishing place, the
// game's coins (paid here for online games), the analytics and the
// achievements, play again and share (the first successful share pays 10).
class GameResultScene : public VNScene, public kit::ShareListener {
public:
    static constexpr int kShareReward = 10;

    static GameResultScene* createScene(int position, int playerCount, GameMode mode);
    ~GameResultScene() override;

    void backButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void playAgainButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void fbShareButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void onShareResult(bool ok, const std::string& message) override;
    // The share plug-in's state: 3 is success.
    void shareStateChanged(int state);

    bool isLost() const { return position_ < 0 || position_ >= playerCount_; }
    bool isShareRewarded() const { return shareRewarded_; }
    engine::Node* getLayout() const { return layout_; }

    // How the server is told of coins won: the server client's player update
    // with the coins (bot games report through it too). Tests may replace it.
    static std::function<void(int coins)>& coinReport();

private:
    GameResultScene() = default;
    bool initResult(BotLevel level);
    void leaveToMenu(bool withSound);
    void stopListeningToShares();

    int position_ = -1;
    int playerCount_ = 0;
    GameMode mode_ = GameModeBot;
    bool shareRewarded_ = false;
    bool leaving_ = false;
    engine::Node* layout_ = nullptr;
};
