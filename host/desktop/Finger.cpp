/*
 * Turns gestures into touch events on the director's dispatcher and runs at least one frame after
 * each, so the game gets time to react before the next event. Every gesture keeps a Down alive for
 * its whole length, so down() is true during the frames it runs.
 */
#include "host/desktop/Finger.h"

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace desktop {

namespace {
constexpr int kTouchId = 1;
constexpr int kMoves = 4;
constexpr int kDoubleTapGapFrames = 6;

engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }
}  // namespace

void Finger::frames(int n) {
    for (int i = 0; i < n; ++i) frame_();
}

// Marks a gesture as under way for as long as it lives.
class Finger::Down {
public:
    explicit Down(bool& flag) : flag_(flag) { flag_ = true; }
    ~Down() { flag_ = false; }

private:
    bool& flag_;
};

void Finger::tap(const engine::Vec2& at) {
    const Down down(down_);
    events()->injectTap(kTouchId, at);
    frames(1);
}

void Finger::drag(const engine::Vec2& from, const engine::Vec2& to) {
    const Down down(down_);
    events()->injectTouchBegan(kTouchId, from);
    frames(1);
    for (int i = 1; i <= kMoves; ++i) {
        // The cast keeps the division from being a whole-number one, which would give 0 until the
        // last step. A drag from x 0 to 100 moves through 25, 50, 75 and 100, so the finger is at
        // its goal before it lifts.
        events()->injectTouchMoved(kTouchId, from + (to - from) * (static_cast<float>(i) / kMoves));
        frames(1);
    }
    events()->injectTouchEnded(kTouchId, to);
    frames(1);
}

void Finger::hold(const engine::Vec2& at, double seconds) {
    const Down down(down_);
    events()->injectTouchBegan(kTouchId, at);
    frames(1);
    pass_(seconds);
    events()->injectTouchEnded(kTouchId, at);
    frames(1);
}

void Finger::doubleTap(const engine::Vec2& at) {
    const Down down(down_);
    events()->injectTap(kTouchId, at);
    frames(kDoubleTapGapFrames);
    events()->injectTap(kTouchId, at);
    frames(1);
}

}  // namespace desktop
