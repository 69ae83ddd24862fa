#pragma once

#include "platform/engine/KeyCode.h"
#include "platform/engine/Vec2.h"
#include "ui/ScreenBindings.h"
#include "ui/VNScene.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
namespace ui {
class ScrollView;
}
}  // namespace engine
class PlayerSelectionNode;

// The room-size chooser (scene type 2): random rooms of 3 to 7 players, one
// tile each; a tap on a tile joins a random room of that size and opens the
// waiting room.
class RoomSelection : public VNScene {
public:
    static constexpr const char* kLayout = "RoomSelectionScreen.csb";
    static constexpr const char* kEntryFee = "1000";
    static constexpr const char* kRoomTitle = "Random Player";
    static constexpr int kSmallestRoom = 3;
    static constexpr int kLargestRoom = 7;
    static constexpr float kDragSlack = 2.f;

    static RoomSelection* createScene();
    ~RoomSelection() override;
    using VNScene::init;
    bool init() override;

    // The tiles' select callback.
    void roomIconPressed(int playerCount);
    // The main menu, unless the busy indicator shows. Nothing binds it: the
    // screen has no back-key listener.
    void backAction();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // Whether the current touch has moved (a drag, not a tap).
    bool hasMoved() const { return moved_; }
    int getChosenPlayerCount() const { return chosenPlayerCount_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    PlayerSelectionNode* getTile(int playerCount) const;

protected:
    RoomSelection() = default;
    void onExit() override;

private:
    void joined(bool ok, int playerCount);
    void stopListeningToTouches();

    int chosenPlayerCount_ = 0;
    bool moved_ = false;
    engine::Vec2 touchStart_;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::EventListenerTouchOneByOne* touches_ = nullptr;  // owned by the dispatcher
    screen::Lifeline lifeline_;
};
