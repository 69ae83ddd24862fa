#pragma once

#include <functional>
#include <string>

#include "online/SavedRoom.h"
#include "platform/engine/Layer.h"

class CommonPopup;
class LoadingIndicatorLayer;
class SavedGameRooms;
namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
class TextField;
class Widget;
}  // namespace ui
}  // namespace engine

// Asks for the name of a new saved room, or a new name for a saved one.
// A name needs at least 4 bytes and may not be another saved room's
// (compared byte for byte). The room is not changed here: the accepted
// name goes to the callbacks with the room, and is written into the room
// once the server has saved it.
class GameRoomNamePopup : public engine::Layer {
public:
    using NameCallback = std::function<void(const SavedRoomPtr&, const std::string&)>;
    static constexpr const char* kLayout = "GameRoomNamePopup.csb";
    static constexpr std::size_t kLeastLength = 4;

    // Hidden when made; `rooms` (not owned, the pop-up's parent) holds the
    // names already taken. Null when the layout cannot be loaded.
    static GameRoomNamePopup* create(LoadingIndicatorLayer* indicator, CommonPopup* popup, NameCallback next,
                                     NameCallback update, const SavedGameRooms* rooms);

    // For a saved room (rename), or for none (a new room).
    void show(const SavedRoomPtr& room);
    void hide();
    // True when the typed name may be used; shows the refusal otherwise.
    bool validateRoomName();
    void onNextButtonPressed();
    void onCancelButtonPressed();

    const SavedRoomPtr& getRoom() const { return room_; }
    engine::ui::TextField* getNameField() const { return input_; }
    engine::ui::Text* getTitleText() const { return title_; }
    engine::ui::Text* getCancelLabel() const { return cancelLabel_; }

protected:
    GameRoomNamePopup() = default;
    ~GameRoomNamePopup() override;

private:
    bool initPopup(LoadingIndicatorLayer* indicator, CommonPopup* popup, NameCallback next, NameCallback update,
                   const SavedGameRooms* rooms);
    std::string typedName() const;
    void refuse(const std::string& title, const std::string& text);

    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::ui::TextField* input_ = nullptr;
    LoadingIndicatorLayer* indicator_ = nullptr;  // the screen's
    CommonPopup* popup_ = nullptr;                // the screen's
    const SavedGameRooms* rooms_ = nullptr;
    SavedRoomPtr room_;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Widget* next_ = nullptr;
    engine::ui::Widget* cancel_ = nullptr;
    engine::ui::Text* cancelLabel_ = nullptr;
    std::string previousName_;
    NameCallback onNext_;
    NameCallback onUpdate_;
};
