#pragma once

#include "platform/engine/FadeTo.h"

namespace engine {

// Fades the target up to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

}  // namespace engine
