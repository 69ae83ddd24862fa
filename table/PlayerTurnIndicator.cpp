/*
 * Plays the seat icon's clips and keeps the state of the turn clock's ring. Icon clips go through
 * playIcon, which records the name and replaces the call waiting for the last frame. A turn runs
 * from indicate, whose finished clip shows the clock, to setPlayedForCurrentRound, which hides it
 * and marks the seat as played until reset. Ring changes are passed to the view whole, as one
 * state.
 */
#include "table/PlayerTurnIndicator.h"

#include "platform/engine/Node.h"
#include "table/TableClips.h"

PlayerTurnIndicator::PlayerTurnIndicator(engine::timeline::ActionTimeline* iconTimeline,
                                         engine::timeline::ActionTimeline* timerTimeline,
                                         RingView ring, engine::Node* timerNode)
    : iconTimeline_(iconTimeline), timerTimeline_(timerTimeline), ringView_(std::move(ring)),
      timerNode_(timerNode) {}

void PlayerTurnIndicator::playIcon(const char* clip, bool loop, PendingCall onLastFrame) {
    lastClip_ = clip;
    // Only the clip that asked for it gets the last-frame call: a badge clip
    // played during a turn must not show the clock at its end.
    pending_ = onLastFrame;
    if (onLastFrame == PendingCall::None) {
        TableClips::clearLastFrameCall(iconTimeline_);
    } else {
        TableClips::setLastFrameCall(iconTimeline_, [this] { iconClipFinished(); });
    }
    TableClips::play(iconTimeline_, clip, loop);
}

void PlayerTurnIndicator::iconClipFinished() {
    // Copied and cleared before acting, because setPlayedForCurrentRound calls playIcon, which
    // sets the pending call anew.
    const PendingCall call = pending_;
    pending_ = PendingCall::None;
    TableClips::clearLastFrameCall(iconTimeline_);
    if (call == PendingCall::ShowTimer) showTimer();
    if (call == PendingCall::Played) setPlayedForCurrentRound();
}

void PlayerTurnIndicator::indicate() { playIcon(kIndicate, false, PendingCall::ShowTimer); }

void PlayerTurnIndicator::showTimer() {
    showRing();
    TableClips::play(timerTimeline_, kTimerClip, false);
}

void PlayerTurnIndicator::showRing() {
    ring_.visible = true;
    if (timerNode_) timerNode_->setVisible(true);
    if (ringView_) ringView_(ring_);
}

void PlayerTurnIndicator::setRing(double percent, int tintLevel) {
    ring_.percent = percent;
    // A negative level keeps the current colour. Level 100 gives 255, 100, 100, so lower levels
    // are a stronger red.
    if (tintLevel >= 0) {
        ring_.red = 255;
        ring_.green = tintLevel;
        ring_.blue = tintLevel;
    }
    if (ringView_) ringView_(ring_);
}

void PlayerTurnIndicator::setPlayedForCurrentRound() {
    // Back to 100 percent, white and hidden, so the next turn doesn't start with this turn's tint.
    ring_ = TurnRingState{};
    if (timerNode_) timerNode_->setVisible(false);
    if (ringView_) ringView_(ring_);
    played_ = true;
    playIcon(kDeindicate, false, PendingCall::None);
}

void PlayerTurnIndicator::reset() {
    // A seat that hasn't played keeps its current clip.
    if (!played_) return;
    played_ = false;
    playIcon(kReset, false, PendingCall::None);
}

void PlayerTurnIndicator::setWinMark() { playIcon(kWinner, false, PendingCall::None); }
void PlayerTurnIndicator::setLooserMark() { playIcon(kLooser, false, PendingCall::None); }
void PlayerTurnIndicator::showRank() { playIcon(kShowRank, false, PendingCall::None); }
// Same clip as indicate, but its last frame marks the seat as played instead of showing the clock.
void PlayerTurnIndicator::popIcon() { playIcon(kIndicate, false, PendingCall::Played); }
void PlayerTurnIndicator::waitingState() { playIcon(kWaiting, true, PendingCall::None); }
