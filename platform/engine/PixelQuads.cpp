/*
 * Turns pictures, flat colours and gradients into QuadDraw records for a canvas to draw later; no
 * canvas pixel is touched here. A name goes through findPicture to a PictureRef, pictureBox
 * chooses the local rectangle, and picture or nineSlice appends quads placed through toCanvas.
 * greyed rewrites the tail of such a list, so a caller notes the list's size before appending and
 * passes it on afterwards. Picture quads borrow the texture's bitmap by pointer, so the texture
 * must outlive them, while gradients and grey copies are kept alive by the quad's ownedSource.
 */
#include "platform/engine/PixelQuads.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {
namespace pixelquads {

namespace {

// Says `what` about `name` in the log the first time only.
void once(const char* what, const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> lock(mutex);
    // The newline separates text from name in the key, so two different pairs cannot run together
    // into one entry. The set is never emptied: a message is said once in the life of the process.
    if (said.insert(std::string(what) + "\n" + name).second) log("%s%s", what, name.c_str());
}

// A single opaque white texel, so a quad's colour comes out unchanged when multiplied by it. It is
// static because quads keep a bare pointer to it.
const Bitmap& white() {
    static const Bitmap pixel = [] {
        Bitmap b(1, 1);
        std::fill(b.pixels.begin(), b.pixels.end(), 255);
        return b;
    }();
    return pixel;
}

// Picks the tint and the blend together, since they must agree. Premultiplied texels need opacity
// in all four channels; straight ones take it in alpha alone, as the blend multiplies by alpha
// itself. White at opacity 0.5 becomes (0.5, 0.5, 0.5, 0.5) in the first case and (1, 1, 1, 0.5)
// in the second.
Color4F pictureColor(const Texture2D& texture, const Color3B& color, float opacity, BlendFunc& blend) {
    const float k = texture.hasPremultipliedAlpha() ? opacity : 1.f;
    blend = texture.hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied();
    return Color4F(color.r / 255.f * k, color.g / 255.f * k, color.b / 255.f * k, opacity);
}

// One piece of the picture (texture pixels, top-left origin) over a local
// rectangle.
void piece(const PictureRef& pic, const Rect& source, const Rect& target, const AffineTransform& toCanvas,
           const Color4F& color, const BlendFunc& blend, std::vector<QuadDraw>& out) {
    // Slices of no width or height are ordinary input from nineSlice, for instance when a cap
    // inset is zero, and add no quad.
    if (source.size.width <= 0 || source.size.height <= 0 || target.size.width <= 0 || target.size.height <= 0)
        return;
    QuadDraw q;
    q.source = &pic.texture->getBitmap();
    q.textureRect = source;
    q.size = target.size;
    // The shift to the target's corner is in local units and so applies before toCanvas; the
    // quad's own rectangle can then start at (0, 0).
    q.transform = toCanvas.concat(AffineTransform::make(1, 0, 0, 1, target.origin.x, target.origin.y));
    q.color = color;
    q.blend = blend;
    q.linear = pic.texture->isAntialiased();
    out.push_back(std::move(q));
}

}  // namespace

bool findPicture(const std::string& name, PictureRef& out) {
    if (name.empty()) return false;
    // A sprite frame wins over a file of the same name, and a frame without a texture ends the
    // search. On every false return `out` is left as it was.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
        if (!frame->getTexture()) return false;
        out.texture = frame->getTexture();
        out.rect = frame->getRect();
        out.rotated = frame->isRotated();
        out.offset = frame->getOffset();
        out.originalSize = frame->getOriginalSize();
        return true;
    }
    // Asked only of files that exist: the texture cache logs every miss.
    Texture2D* texture = FileUtils::getInstance()->isFileExist(name) ? TextureCache::getInstance()->addImage(name)
                                                                     : nullptr;
    if (!texture) {
        once("picture not found, not drawn: ", name);
        return false;
    }
    out.texture = texture;
    // A whole file counts as an untrimmed frame: with a zero offset and equal sizes, the placement
    // in picture comes out as the full box.
    out.rect = Rect(Vec2::zero(), texture->getContentSize());
    out.rotated = false;
    out.offset = Vec2::zero();
    out.originalSize = texture->getContentSize();
    return true;
}

// The quad keeps the default premultiplied blend, so the colour must arrive premultiplied:
// half-transparent red is (0.5, 0, 0, 0.5).
QuadDraw fill(const Rect& box, const AffineTransform& toCanvas, const Color4F& premultiplied) {
    QuadDraw q;
    q.source = &white();
    q.textureRect = Rect(0, 0, 1, 1);
    q.size = box.size;
    q.transform = toCanvas.concat(AffineTransform::make(1, 0, 0, 1, box.origin.x, box.origin.y));
    q.color = premultiplied;
    return q;
}

QuadDraw verticalGradient(const Rect& box, const AffineTransform& toCanvas, const Color4F& top,
                          const Color4F& bottom) {
    // A column of texels, one a step, sampled from its first centre to its
    // last so the ends are the colours themselves.
    constexpr int kSteps = 256;
    auto column = std::make_shared<Bitmap>(1, kSteps);
    for (int i = 0; i < kSteps; ++i) {
        const float t = static_cast<float>(i) / (kSteps - 1);
        const float c[4] = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        // Row 0 is the top of a bitmap, so t = 0 gives the top colour. Adding 0.5 before the cast
        // rounds to nearest: 0.5 is stored as 128. Both end colours must be premultiplied, as the
        // quad comes from fill.
        std::uint8_t* p = column->at(0, i);
        for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.f, 1.f) * 255.f + 0.5f);
    }
    QuadDraw q = fill(box, toCanvas, Color4F(1, 1, 1, 1));
    q.source = column.get();
    q.ownedSource = std::move(column);
    // Spans y 0.5 to 255.5, the centres of rows 0 and 255.
    q.textureRect = Rect(0.f, 0.5f, 1.f, kSteps - 1.f);
    return q;
}

void picture(const PictureRef& pic, const Rect& box, const AffineTransform& toCanvas, const Color3B& color,
             float opacity, std::vector<QuadDraw>& out) {
    if (!pic.texture || box.size.width <= 0 || box.size.height <= 0) return;
    const Size whole = pic.originalSize.width > 0 && pic.originalSize.height > 0 ? pic.originalSize : pic.rect.size;
    const float sx = box.size.width / whole.width, sy = box.size.height / whole.height;
    // A trimmed frame sits at its offset inside the untrimmed size.
    const float x = (whole.width - pic.rect.size.width) * 0.5f + pic.offset.x;
    // The offset is measured between centres with y up. A 60x40 piece of a 100x100 picture with
    // offset (10, -5) starts at (30, 25); in a 200x200 box it lands at (60, 50), sized 120x80.
    const float y = (whole.height - pic.rect.size.height) * 0.5f + pic.offset.y;
    BlendFunc blend;
    const Color4F tint = pictureColor(*pic.texture, color, opacity, blend);
    const std::size_t first = out.size();
    piece(pic, pic.rect,
          Rect(box.origin.x + x * sx, box.origin.y + y * sy, pic.rect.size.width * sx, pic.rect.size.height * sy),
          toCanvas, tint, blend, out);
    // piece may have added nothing, so this loops from `first` instead of touching the last quad,
    // which could belong to someone else.
    for (std::size_t i = first; i < out.size(); ++i) out[i].rotated = pic.rotated;
}

void nineSlice(const PictureRef& pic, const Rect& capInsets, const Rect& box, const AffineTransform& toCanvas,
               const Color3B& color, float opacity, std::vector<QuadDraw>& out) {
    if (!pic.texture || box.size.width <= 0 || box.size.height <= 0) return;
    const Rect& r = pic.rect;
    // Slices of a turned frame are not worked out: it stretches whole.
    if (pic.rotated || r.size.width < 3 || r.size.height < 3) {
        picture(pic, box, toCanvas, color, opacity, out);
        return;
    }
    Rect middle = capInsets;
    if (middle.size.width <= 0 || middle.size.height <= 0) {
        middle = Rect(r.size.width / 3, r.size.height / 3, r.size.width / 3, r.size.height / 3);
    }
    // Source columns and rows, from the picture's left and top.
    const float left = std::clamp(middle.origin.x, 0.f, r.size.width);
    // Clamped to what `left` leaves over, so the two caps together never exceed the picture. With
    // a width of 30 and a middle slice from 10 to 20, both are 10.
    const float right = std::clamp(r.size.width - middle.getMaxX(), 0.f, r.size.width - left);
    const float top = std::clamp(middle.origin.y, 0.f, r.size.height);
    const float bottom = std::clamp(r.size.height - middle.getMaxY(), 0.f, r.size.height - top);
    const float srcX[4] = {0, left, r.size.width - right, r.size.width};
    const float srcY[4] = {0, top, r.size.height - bottom, r.size.height};
    // Target columns from the left, rows from the bottom.
    const float kx = std::min(1.f, box.size.width / std::max(left + right, 1e-3f));
    // Caps shrink only when they don't fit: caps of 10 and 10 in a box 10 high give 0.5, so each
    // becomes 5 and the middle band vanishes. The 1e-3 floor avoids dividing by zero when there
    // are no caps.
    const float ky = std::min(1.f, box.size.height / std::max(top + bottom, 1e-3f));
    const float dstX[4] = {0, left * kx, box.size.width - right * kx, box.size.width};
    const float dstY[4] = {0, bottom * ky, box.size.height - top * ky, box.size.height};
    BlendFunc blend;
    const Color4F tint = pictureColor(*pic.texture, color, opacity, blend);
    for (int row = 0; row < 3; ++row) {      // from the top of the picture
        // Texture rows count down while local y counts up, so picture row 0 goes to band 2, the
        // top of the box.
        const int band = 2 - row;             // from the bottom of the box
        for (int col = 0; col < 3; ++col) {
            const Rect source(r.origin.x + srcX[col], r.origin.y + srcY[row], srcX[col + 1] - srcX[col],
                              srcY[row + 1] - srcY[row]);
            const Rect target(box.origin.x + dstX[col], box.origin.y + dstY[band], dstX[col + 1] - dstX[col],
                              dstY[band + 1] - dstY[band]);
            piece(pic, source, target, toCanvas, tint, blend, out);
        }
    }
}

void greyed(std::vector<QuadDraw>& quads, std::size_t first) {
    for (std::size_t i = first; i < quads.size(); ++i) {
        QuadDraw& q = quads[i];
        if (!q.source || q.source->empty()) continue;
        // Only the texels the quad reads are copied (a frame of a big sheet).
        const Rect& tr = q.textureRect;
        // A turned frame takes up swapped sides in the sheet: an upright 40x20 piece covers 20x40
        // texels there.
        const float w = q.rotated ? tr.size.height : tr.size.width;
        const float h = q.rotated ? tr.size.width : tr.size.height;
        const int x0 = std::max(0, static_cast<int>(std::floor(tr.origin.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(tr.origin.y)));
        const int x1 = std::min(q.source->width, static_cast<int>(std::ceil(tr.origin.x + w)));
        const int y1 = std::min(q.source->height, static_cast<int>(std::ceil(tr.origin.y + h)));
        // A rectangle wholly outside the bitmap has nothing to copy, and its quad stays as it is.
        if (x0 >= x1 || y0 >= y1) continue;
        auto grey = std::make_shared<Bitmap>(x1 - x0, y1 - y0);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* s = q.source->at(x, y);
                std::uint8_t* d = grey->at(x - x0, y - y0);
                // The weights add up to 1, so white stays 255 and pure red becomes 76. For
                // premultiplied texels this also keeps the grey from exceeding the alpha.
                const auto l = static_cast<std::uint8_t>(std::lround(0.299f * s[0] + 0.587f * s[1] + 0.114f * s[2]));
                d[0] = d[1] = d[2] = l;
                d[3] = s[3];
            }
        }
        // The copy starts at texel (x0, y0), so the rectangle moves by as much: an origin of 10.5
        // becomes 0.5. `tr` refers to this same rectangle, so both coordinates are worked out
        // before the assignment.
        q.textureRect.origin = Vec2(tr.origin.x - static_cast<float>(x0), tr.origin.y - static_cast<float>(y0));
        q.source = grey.get();
        // This may release the bitmap the quad owned before, so it has to come after the copying
        // loop.
        q.ownedSource = std::move(grey);
    }
}

Rect pictureBox(const Node& node, const PictureRef& pic) {
    const Size& size = node.getContentSize();
    if (size.width > 0 && size.height > 0) return Rect(Vec2::zero(), size);
    const Size whole = pic.originalSize.width > 0 ? pic.originalSize : pic.rect.size;
    const Vec2& anchor = node.getAnchorPoint();
    // Places the anchor at the local origin: an 80x40 picture anchored at its middle gets a box
    // starting at (-40, -20).
    return Rect(-anchor.x * whole.width, -anchor.y * whole.height, whole.width, whole.height);
}

bool namedPicture(const Node& node, const std::string& name, const AffineTransform& toCanvas,
                  std::vector<QuadDraw>& out) {
    PictureRef pic;
    if (!findPicture(name, pic)) return false;
    picture(pic, pictureBox(node, pic), toCanvas, node.getDisplayedColor(), node.getDisplayedOpacity() / 255.f, out);
    return true;
}

// Alpha is the product of both alphas, and each colour channel is scaled by it. A white node at
// opacity 51 with an opaque red `own` gives (0.2, 0, 0, 0.2).
Color4F premultiplied(const Node& node, const Color4B& own) {
    const Color3B& c = node.getDisplayedColor();
    const float a = node.getDisplayedOpacity() / 255.f * (own.a / 255.f);
    return Color4F(c.r / 255.f * own.r / 255.f * a, c.g / 255.f * own.g / 255.f * a,
                   c.b / 255.f * own.b / 255.f * a, a);
}

void reportNotDrawn(const char* kind) {
    once("the software renderer draws no ", kind);
}

}  // namespace pixelquads
}  // namespace engine
