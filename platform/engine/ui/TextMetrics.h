#pragma once

#include <string>

#include "platform/engine/Size.h"

namespace engine {
namespace ui {

// The size a text takes in a font: lines broken at '\n' and, when maxWidth is
// above 0, before the word that would pass it.
struct TextMetrics {
    static Size measure(const std::string& utf8, const std::string& fontName, float fontSize,
                        float maxWidth = 0.0f);
};

}  // namespace ui
}  // namespace engine
