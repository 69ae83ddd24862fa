#pragma once

#include "ui/UIMangaer.h"

// "MainBackground.png" is drawn at a third of the size the layout fitter's
// background scale is worked out for (fewer pixels to decode): every screen
// that shows it scales it three times as much.
constexpr float kMainBackgroundArtScale = 3.0f;

inline float mainBackgroundScale(const UIMangaer& fitter) {
    return fitter.getScaleForBackground() * kMainBackgroundArtScale;
}
