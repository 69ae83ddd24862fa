#pragma once

#include <functional>

#include "platform/engine/Node.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayoutClips.h"

namespace engine {
class Ref;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// The drop-down under the main menu's menu button: buddies, leaderboard,
// achievements and settings. It only reports the item touched, to the
// callbacks the menu hands over; it opens and closes by toggleShow alone.
class MenuPopup : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "MenuPopup.csb";

    // Null when the layout cannot be loaded.
    static MenuPopup* create(Callback buddies, Callback leaderboard, Callback achievements, Callback settings);

    // "Appear" when closed, "Disappear" when open.
    void toggleShow();
    // Empties the sign-in manager's signed-out callback and closes the
    // drop-down when it is open.
    void hide();
    bool isShown() const { return shown_; }

    void buddiesButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void leaderboardButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void achievementButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    void settingButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::timeline::ActionTimeline* getTimeline() const { return clips_.timeline(); }

protected:
    MenuPopup() = default;
    bool initWith(Callback buddies, Callback leaderboard, Callback achievements, Callback settings);

private:
    static void run(engine::ui::TouchEventType type, const Callback& callback);

    bool shown_ = false;
    LayoutClips clips_;
    Callback buddiesCallback_;
    Callback leaderboardCallback_;
    Callback achievementsCallback_;
    Callback settingsCallback_;
};
