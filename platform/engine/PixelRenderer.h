#pragma once

#include <memory>
#include <vector>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/PixelCanvas.h"

namespace engine {

class Node;

// Draws a node tree into a software canvas, as a frame would: each node
// under its parent's transform, children of negative z-order behind the
// node, the rest in front, invisible subtrees skipped; then every draw in
// the order of its node's global z-order (equal ones in tree order), as the
// engine's render queue sorts them. Clipping nodes cut their children to
// their stencil, clipping panels (scroll views) to their rectangle, wherever
// those children land in the order.
class PixelRenderer {
public:
    // Draws the node with its own transform applied after `parent`.
    static void visit(Node* node, PixelCanvas& canvas,
                      const AffineTransform& parent = AffineTransform::identity());
    // The tree drawn on a transparent canvas of the given size, row 0 at
    // the top (as an image).
    static Bitmap snapshot(Node* root, int width, int height);

    // The draws of a tree, in the order they are drawn.
    static std::vector<QuadDraw> collect(Node* node, const PixelCanvas& canvas,
                                         const AffineTransform& parent = AffineTransform::identity());

private:
    struct Pending;
    static void gather(Node* node, const PixelCanvas& canvas, const AffineTransform& parent,
                       const std::shared_ptr<const PixelClip>& clip, std::vector<Pending>& out,
                       std::vector<QuadDraw>& scratch);
    static std::shared_ptr<const PixelClip> clipFor(Node* node, const PixelCanvas& canvas,
                                                    const AffineTransform& transform,
                                                    const std::shared_ptr<const PixelClip>& outer);
    // A stencil's quads, as its test sees them.
    static void stencilQuads(Node* node, const AffineTransform& parent,
                             const std::shared_ptr<const PixelClip>& outer, std::vector<QuadDraw>& out);
};

}  // namespace engine
