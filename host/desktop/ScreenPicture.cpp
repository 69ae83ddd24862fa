/*
 * Renders a scene in software into a bitmap and can store it as a PNG. `save` goes through `draw`,
 * then encodes in memory and writes the file last, so a failed encoding leaves a file already at
 * the path untouched.
 */
#include "host/desktop/ScreenPicture.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/PixelCanvas.h"
#include "platform/engine/PixelRenderer.h"
#include "platform/engine/PngCodec.h"

namespace desktop {
namespace picture {

engine::Bitmap draw(engine::Node* scene) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::PixelCanvas canvas(static_cast<int>(std::lround(visible.width)),
                               static_cast<int>(std::lround(visible.height)));
    canvas.clear(engine::Color4B(0, 0, 0, 255));
    // Shifting by the negated origin puts the visible area's lower left corner at canvas 0,0.
    // Without a scene the picture stays black.
    if (scene != nullptr)
        engine::PixelRenderer::visit(scene, canvas, engine::AffineTransform::make(1, 0, 0, 1, -origin.x, -origin.y));
    // A screen has no transparency: what blending left in alpha is not shown.
    std::vector<std::uint8_t>& bytes = canvas.pixels().pixels;
    for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;  // (vectorised)
    return canvas.pixels().flippedVertically();
}

bool save(engine::Node* scene, const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!engine::png::encode(draw(scene), bytes, &error)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream buffers, so a full disk may show only when closing flushes it; the state is
    // therefore tested again afterwards.
    file.close();
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace picture
}  // namespace desktop
