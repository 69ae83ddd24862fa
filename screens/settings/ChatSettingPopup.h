#pragma once

#include <vector>

#include "platform/engine/Layer.h"

namespace engine {
class Node;
namespace timeline {
class ActionTimeline;
}
namespace ui {
class CheckBox;
}
}  // namespace engine

// Who may chat with the player: nobody, friends only or everybody. Each of
// its three check boxes carries its choice as its tag (0, 1, 2); a tap
// stores the choice at once, OK only closes the pop-up.
class ChatSettingPopup : public engine::Layer {
public:
    static constexpr const char* kLayout = "ChatSettingsPopup.csb";

    static ChatSettingPopup* create();
    bool init() override;

    void showPopup();
    void hidePopup();
    void onOKButtonPressed();
    void checkBoxCallBack(engine::ui::CheckBox* touched);
    // Clears every box and stores the value (nothing calls it).
    void toggleOptions(int value);

    const std::vector<engine::ui::CheckBox*>& getCheckBoxes() const { return checkBoxes_; }

protected:
    ChatSettingPopup() = default;
    ~ChatSettingPopup() override;

private:
    void clearSelection();

    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    std::vector<engine::ui::CheckBox*> checkBoxes_;         // retained, no chat / buddy chat / all chat
};
