#pragma once

#include <string>

#include "platform/engine/Bitmap.h"
#include "platform/engine/Color.h"

// Small pictures for the drawing tests (straight alpha, row 0 on top).
namespace tablepictures {

engine::Bitmap solid(int width, int height, engine::Color4B colour);
// Opaque white inside the circle touching the edges, clear outside.
engine::Bitmap disc(int size);
// Writes the picture as a PNG file (folders made as needed); false on failure.
bool writePng(const std::string& path, const engine::Bitmap& picture);
engine::Color4B pixelAt(const engine::Bitmap& picture, int x, int y);

}  // namespace tablepictures
