/*
 * Fades to opacity 255 from whatever the target has at the start; the reverse is a FadeOut of
 * equal duration.
 */
#include "platform/engine/FadeIn.h"

#include "platform/engine/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

}  // namespace engine
