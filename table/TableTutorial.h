#pragma once

#include <functional>

// What the game controller asks of the guided first game: whether a step was
// shown, and to show one (running the follow-up when the player closes it).
class TableTutorial {
public:
    virtual ~TableTutorial() = default;
    virtual bool isStepShown(int step) const = 0;
    // Shows the step; the follow-up (may be empty) runs when it is closed.
    virtual void showStep(int step, std::function<void()> followUp) = 0;
    // The bubble layer exists (the table screen made it).
    virtual bool hasBubbleLayer() const = 0;
};
