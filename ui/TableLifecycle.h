#pragma once

// What the application object asks of the table screen when the app goes
// to the background and comes back. The table screen (VNSceneType 0)
// implements it beside VNScene.
class TableLifecycle {
public:
    virtual ~TableLifecycle() = default;
    // The table's GameMode: 0 bot, 1 online, 3 tutorial.
    virtual int getGameMode() const = 0;
    virtual void deleteServerCallbacks() = 0;
    virtual void scheduleServerCallbacks() = 0;
    virtual void scheduleServerCallbacksForBelow3Seconds() = 0;
    // Leaves the online room: the leave request on a connected channel,
    // else the channel is let go.
    virtual void leavingGame() = 0;
};
