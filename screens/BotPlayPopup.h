#pragma once

#include <functional>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayoutClips.h"

namespace engine {
class Ref;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// The main menu's level choice: three levels of computer players and a
// blanket that closes it without a choice. It only reports the choice, to
// the callbacks the menu hands over, once its "Disappear" clip has played.
class BotPlayPopup : public engine::Layer {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "BotPlayPopup.csb";

    // Null when the layout cannot be loaded.
    static BotPlayPopup* create(Callback basic, Callback intermediate, Callback advance, Callback blanket);

    // Opens it: the blanket answers at once, the level buttons once the
    // first "Appear" has played.
    void show();

    void onBalnketPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBasicButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void onIntermediateButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAdvanceButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::Widget* getBlanket() const { return blanket_; }
    engine::ui::Widget* getBasicButton() const { return btnBasic_; }
    engine::ui::Widget* getIntermediateButton() const { return btnIntermidiate_; }
    engine::ui::Widget* getAdvanceButton() const { return btnAdvance_; }
    engine::timeline::ActionTimeline* getTimeline() const { return clips_.timeline(); }

protected:
    BotPlayPopup() = default;
    bool initWith(Callback basic, Callback intermediate, Callback advance, Callback blanket);

private:
    // The touched widget goes off, "Disappear" plays, then `action`.
    void choose(engine::ui::Widget* touched, Callback action);
    // The same without the click (the back key closes it by the blanket).
    void close(engine::ui::Widget* touched, Callback action);
    // Hides the pop-up and runs the callback when there is one.
    void closeAndRun(const Callback& callback, bool needsCallback);

    Callback blanketCallback_;
    Callback basicCallback_;
    Callback intermediateCallback_;
    Callback advanceCallback_;
    LayoutClips clips_;
    engine::Node* buttons_ = nullptr;
    engine::ui::Widget* blanket_ = nullptr;
    engine::ui::Widget* btnBasic_ = nullptr;
    engine::ui::Widget* btnIntermidiate_ = nullptr;
    engine::ui::Widget* btnAdvance_ = nullptr;
    bool choosing_ = false;  // "Disappear" of a choice is playing
};
