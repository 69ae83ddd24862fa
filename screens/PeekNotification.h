#pragma once

#include "online/PeekNotificationWithType.h"
#include "platform/engine/Node.h"
#include "platform/engine/Vector.h"
#include "ui/LayoutClips.h"

namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine
class PeekNotificationHandler;

// The main menu's friend-activity strip: the notices the friend-activity
// handler has queued ("- A friend just logged in"), one line at a time,
// rolling on to the next every 5 s while two or more are queued. It also
// carries the place of the menu's tip box.
class PeekNotification : public engine::Node {
public:
    static constexpr const char* kLayout = "PeekNotification.csb";
    static constexpr float kTickInterval = 5.0f;

    // The strip with its own copy of the given notices.
    static PeekNotification* create(const engine::Vector<PeekNotificationWithType*>& notices);

    // Shows the first queued notice with "Appear" (nothing with an empty queue).
    void show();
    // "Disappear"; not showing once it has played.
    void hide();
    // The 5 s tick: rolls on to the next notice, or hides the strip.
    void showNextMessage(float dt);
    // The first two queued notices into the two lines; the first leaves the queue.
    void setTexts();
    void swapTexts() { setTexts(); }
    // Kept for the menu's calls; the strip reads the handler's queue itself.
    void addNotification(PeekNotificationWithType*) {}
    void removePeekNotification() {}

    bool isShowing() const { return showing_; }
    // "Appear" is playing (showing from its end).
    bool isAppearing() const { return appearing_; }
    const engine::Vector<PeekNotificationWithType*>& getNotices() const { return notices_; }
    engine::Node* getClippingPanel() const { return clippingPanel_; }
    engine::Node* getTipPlaceHolder() const { return tipPlaceHolder_; }
    engine::ui::Text* getFirstText() const { return txtMsg1_; }
    engine::ui::Text* getSecondText() const { return txtMsg2_; }
    engine::timeline::ActionTimeline* getTimeline() const { return clips_.timeline(); }

protected:
    PeekNotification() = default;
    ~PeekNotification() override;
    bool initWith(const engine::Vector<PeekNotificationWithType*>& notices);

private:
    void copyQueue();

    engine::ui::Text* txtMsg1_ = nullptr;
    engine::ui::Text* txtMsg2_ = nullptr;
    LayoutClips clips_;
    PeekNotificationHandler* handler_ = nullptr;
    engine::Vector<PeekNotificationWithType*> notices_;
    bool showing_ = false;
    bool appearing_ = false;
    bool rolled_ = false;  // "updateMsg" played since "Appear": the second line shows
    engine::Node* clippingPanel_ = nullptr;
    engine::Node* tipPlaceHolder_ = nullptr;
};
