#pragma once

#include <string>
#include <vector>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Color.h"
#include "platform/engine/PixelCanvas.h"
#include "platform/engine/Rect.h"

namespace engine {

class Node;
class Texture2D;

// A picture as the renderer draws it: a texture and the piece of it shown
// (a sprite frame of a sheet, or a whole picture file).
struct PictureRef {
    Texture2D* texture = nullptr;
    Rect rect;  // texture pixels, origin top-left, upright size
    bool rotated = false;
    Vec2 offset;        // a trimmed frame's centre from the untrimmed centre
    Size originalSize;  // untrimmed
};

// The quads that nodes without a sprite of their own (colour layers,
// panels, widgets) give the software renderer.
namespace pixelquads {

// What a widget names as its picture: the sprite frame of that name, else
// the picture file. False when neither exists (logged once a name: a
// missing picture is drawn as nothing, as on a phone).
bool findPicture(const std::string& name, PictureRef& out);

// A rectangle of one colour over `box` (local units); the colour
// premultiplied, as drawn over premultiplied pixels.
QuadDraw fill(const Rect& box, const AffineTransform& toCanvas, const Color4F& premultiplied);
// A colour running from `top` to `bottom` across the box.
QuadDraw verticalGradient(const Rect& box, const AffineTransform& toCanvas, const Color4F& top,
                          const Color4F& bottom);

// The picture spread over `box`, tinted by the colour and opacity (0-1).
void picture(const PictureRef& pic, const Rect& box, const AffineTransform& toCanvas, const Color3B& color,
             float opacity, std::vector<QuadDraw>& out);
// The picture stretched over `box` by nine slices: the corners keep their
// size (shrunk alike when the box is smaller than they are), the edges and
// the middle stretch. `capInsets` names the middle slice in the picture's
// pixels (origin top-left); an empty one takes the middle third.
void nineSlice(const PictureRef& pic, const Rect& capInsets, const Rect& box, const AffineTransform& toCanvas,
               const Color3B& color, float opacity, std::vector<QuadDraw>& out);

// Turns the quads from `first` on grey (the luminance of each texel), as a
// disabled widget without a picture of its own for that state is shown.
void greyed(std::vector<QuadDraw>& quads, std::size_t first);

// Where a widget shows its picture: its content box, or, for a widget of no
// size, the picture's own size around the widget's anchor.
Rect pictureBox(const Node& node, const PictureRef& pic);
// The named picture over the node's picture box, in the node's displayed
// colour and opacity; false when there is no such picture.
bool namedPicture(const Node& node, const std::string& name, const AffineTransform& toCanvas,
                  std::vector<QuadDraw>& out);

// The node's displayed colour times `own` (a text colour, say), at the
// node's displayed opacity times own's alpha, premultiplied.
Color4F premultiplied(const Node& node, const Color4B& own);

// Nodes of a kind the software renderer cannot draw (particles, 3D models)
// draw nothing; each kind is said once in the log.
void reportNotDrawn(const char* kind);

}  // namespace pixelquads
}  // namespace engine
