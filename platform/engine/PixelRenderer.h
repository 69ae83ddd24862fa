#pragma once

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/PixelCanvas.h"

namespace engine {

class Node;

// Draws a node tree into a software canvas, as a frame would: each node
// under its parent's transform, children of negative z-order behind the
// node, the rest in front, invisible subtrees skipped; clipping nodes cut
// their children to their stencil.
class PixelRenderer {
public:
    // Draws the node with its own transform applied after `parent`.
    static void visit(Node* node, PixelCanvas& canvas,
                      const AffineTransform& parent = AffineTransform::identity());
    // The tree drawn on a transparent canvas of the given size, row 0 at
    // the top (as an image).
    static Bitmap snapshot(Node* root, int width, int height);

private:
    static void drawSelf(Node* node, PixelCanvas& canvas, const AffineTransform& transform);
    static void cover(Node* node, PixelCanvas& canvas, const AffineTransform& parent,
                      float alphaThreshold, PixelCanvas::Mask& mask);
};

}  // namespace engine
