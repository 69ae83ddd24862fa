/*
 * Fades to opacity 0 from whatever the target has at the start; the reverse is a FadeIn of equal
 * duration.
 */
#include "platform/engine/FadeOut.h"

#include "platform/engine/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

}  // namespace engine
