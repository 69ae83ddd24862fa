#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// The turn clock's ring as the seat asks for it. The requested percentage is
// kept as asked (a 5 s turn starts at 106 %); the drawn ring clamps it.
struct TurnRingState {
    double percent = 100.0;
    int red = 255, green = 255, blue = 255;
    bool visible = false;
};

// Drives a seat icon's clips (whose turn it is, who played this round, who
// won or lost) and the turn clock's ring. Owned by its seat; it holds its
// timelines and nodes without references (the seat's icon keeps them). Every
// part may be missing: a seat without its icon layout still keeps the state.
class PlayerTurnIndicator {
public:
    static constexpr const char* kIndicate = "Indicate";
    static constexpr const char* kDeindicate = "Deindicate";
    static constexpr const char* kReset = "Reset";
    static constexpr const char* kWinner = "Winner";
    static constexpr const char* kLooser = "Looser";
    static constexpr const char* kShowRank = "ShowRank";
    static constexpr const char* kWaiting = "Waiting";
    static constexpr const char* kTimerClip = "StarAnimationWith2Min";

    using RingView = std::function<void(const TurnRingState&)>;

    PlayerTurnIndicator(engine::timeline::ActionTimeline* iconTimeline,
                        engine::timeline::ActionTimeline* timerTimeline, RingView ring,
                        engine::Node* timerNode);

    void indicate();
    void showTimer();
    void setPlayedForCurrentRound();
    void reset();
    void setWinMark();
    void setLooserMark();
    void showRank();
    void popIcon();
    void waitingState();

    // The seat's clock sets the ring every frame of its turn.
    void setRing(double percent, int tintLevel);
    const TurnRingState& ring() const { return ring_; }

    bool isPlayedThisRound() const { return played_; }
    // The clip asked for last; kept even without a timeline.
    const std::string& lastClip() const { return lastClip_; }
    bool hasLastFrameCall() const { return pending_ != PendingCall::None; }
    // The icon clip reached its last frame (the timeline calls it).
    void iconClipFinished();

private:
    enum class PendingCall { None, ShowTimer, Played };
    void playIcon(const char* clip, bool loop, PendingCall onLastFrame);
    void showRing();

    engine::timeline::ActionTimeline* iconTimeline_;
    engine::timeline::ActionTimeline* timerTimeline_;
    RingView ringView_;
    engine::Node* timerNode_;
    TurnRingState ring_;
    bool played_ = false;
    PendingCall pending_ = PendingCall::None;
    std::string lastClip_;
};
