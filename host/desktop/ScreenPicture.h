#pragma once

#include <string>

#include "platform/engine/Bitmap.h"

namespace engine {
class Node;
}

namespace desktop {

// The running screen as a phone shows it: the scene drawn by the engine's
// software renderer over the frame buffer's black, one pixel a design unit,
// across the part of the design area the frame shows (the visible area the
// layouts are fitted to), row 0 on top and every pixel opaque.
namespace picture {

engine::Bitmap draw(engine::Node* scene);
// Draws the scene and writes it as a PNG at `path` (from the working folder
// when relative); false with the reason in `error`.
bool save(engine::Node* scene, const std::string& path, std::string& error);

}  // namespace picture
}  // namespace desktop
