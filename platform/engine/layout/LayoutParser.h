#pragma once

#include <string>

#include "platform/engine/layout/LayoutDesc.h"

namespace engine {
namespace layout {

// Reads the text of one layout file (format in assets/layouts/README.md)
// into a LayoutDesc. Outside files may be damaged: every field is checked,
// and any fault makes the whole file unreadable with a message saying where.
class LayoutParser {
public:
    static constexpr int kMaxDepth = 48;
    static constexpr int kMaxFrame = 1000000;

    // True and `out` filled, or false with `error` set (`out` then unspecified).
    static bool parse(const std::string& text, LayoutDesc& out, std::string& error);
};

}  // namespace layout
}  // namespace engine
