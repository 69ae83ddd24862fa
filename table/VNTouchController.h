#pragma once

#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Vec2.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class Touch;
}  // namespace engine

enum TouchState : int {
    TouchStateBegan = 0,
    TouchStateMoving = 1,
};

// Where the table's single tracked finger goes (the table screen, which
// passes it to the local player's seat).
class TableTouchTarget {
public:
    virtual ~TableTouchTarget() = default;
    virtual void touchBeganAtLocation(const engine::Vec2& location, TouchState state) = 0;
    virtual void touchMovingAtLocation(const engine::Vec2& location, TouchState state) = 0;
    virtual void touchEndedAtLocation(const engine::Vec2& location, TouchState state) = 0;
};

// An invisible node of the table that follows exactly one finger at a time;
// a second finger is ignored until the first one lifts.
class VNTouchController : public engine::Node {
public:
    struct TouchTracking {
        int touchId = -1;
        bool tracking = false;
    };

    static VNTouchController* createTouchController();
    ~VNTouchController() override;

    void initialiseVariables();
    void setTarget(TableTouchTarget* target) { target_ = target; }
    const TouchTracking& getTouchState() const { return state_; }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches);

private:
    VNTouchController() = default;
    // The tracked finger wherever it is in the event's list (a second finger
    // may come first), or null.
    engine::Touch* trackedTouch(const std::vector<engine::Touch*>& touches) const;

    TouchTracking state_;
    TableTouchTarget* target_ = nullptr;
    engine::EventListenerTouchAllAtOnce* listener_ = nullptr;  // retained while registered
};
