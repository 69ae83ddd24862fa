/*
 * Flattens a node tree into a list of draws and plays it on a canvas. collect has gather walk the
 * tree depth first, handing each node's transform and clip down to its children, and then sorts
 * the result by global z; visit draws that list, and snapshot does so on a fresh canvas. Sorting
 * can move a draw away from its parent's other draws, so the clip travels inside the quad instead
 * of being set on the canvas around a subtree. A null clip means no limit, while an empty one
 * means nothing can show.
 */
#include "platform/engine/PixelRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/ui/Layout.h"

namespace engine {

// A draw paired with its sort key, as the quad itself knows nothing of z.
struct PixelRenderer::Pending {
    float globalZ = 0.f;
    QuadDraw quad;
};

namespace {

// A draw that cannot change a pixel under the usual blends: fully faded.
bool drawsNothing(const QuadDraw& q) {
    // With premultiplied blending, zero alpha is not enough: colour left in the other channels
    // would still be added to the canvas.
    if (q.blend == BlendFunc::alphaPremultiplied()) {
        return q.color.a <= 0.f && q.color.r <= 0.f && q.color.g <= 0.f && q.color.b <= 0.f;
    }
    if (q.blend == BlendFunc::alphaNonPremultiplied()) return q.color.a <= 0.f;
    // Under other blends even a zero colour may change pixels, a multiplying one for example, so
    // the draw is kept.
    return false;
}

PixelClip boxOf(const PixelCanvas& canvas, const std::shared_ptr<const PixelClip>& outer) {
    PixelClip box = outer ? *outer : canvas.wholeClip();
    // Leaves the old mask position fields in place; they mean nothing without a mask, and
    // stencilClip sets them anew.
    box.mask = nullptr;
    return box;
}

// The pixels whose centres a rectangle of the node's space covers, when the
// node is neither turned nor flipped on the canvas; false otherwise.
bool uprightBox(const AffineTransform& t, const Size& size, const PixelCanvas& canvas, PixelClip& out) {
    // The negated comparisons also turn away NaN scales, which `t.a <= 0.f` would let through.
    if (t.b != 0.f || t.c != 0.f || !(t.a > 0.f) || !(t.d > 0.f)) return false;
    const float minX = t.tx, maxX = t.tx + t.a * size.width;
    const float minY = t.ty, maxY = t.ty + t.d * size.height;
    auto first = [](float edge, int limit) {
        // The first pixel whose centre is at or past the edge: 2.5 gives 2, 2.6 gives 3. Using it
        // for both sides makes the box half-open, so panels that share an edge share no pixel.
        const float v = std::ceil(edge - 0.5f);
        return v <= 0.f ? 0 : v >= static_cast<float>(limit) ? limit : static_cast<int>(v);
    };
    out = PixelClip::box(first(minX, canvas.width()), first(minY, canvas.height()), first(maxX, canvas.width()),
                         first(maxY, canvas.height()));
    return true;
}

// A clip of the stencil quads' pixels (or, inverted, of the rest of what
// `outer` lets through): its mask only as large as the box they can touch.
std::shared_ptr<const PixelClip> stencilClip(const std::vector<QuadDraw>& stencil, float alphaThreshold,
                                             bool inverted, const PixelCanvas& canvas,
                                             const std::shared_ptr<const PixelClip>& outer) {
    const PixelClip limit = boxOf(canvas, outer);
    PixelClip box = limit;
    if (!inverted) {
        // Only where a stencil quad reaches can its pixels be let through.
        box = PixelClip::box(limit.x1, limit.y1, limit.x0, limit.y0);
        // The box starts inside out and grows with each quad. A stencil without quads leaves it
        // so, which counts as empty.
        for (const QuadDraw& q : stencil) {
            const Rect r = q.transform.apply(Rect(0, 0, q.size.width, q.size.height));
            // A NaN differs from itself, so this skips quads whose bounds can't be computed.
            if (!(r.size.width == r.size.width) || !(r.size.height == r.size.height)) continue;
            box.x0 = std::min(box.x0, static_cast<int>(std::max(std::floor(r.getMinX()), -1.f)));
            box.y0 = std::min(box.y0, static_cast<int>(std::max(std::floor(r.getMinY()), -1.f)));
            box.x1 = std::max(box.x1, static_cast<int>(std::min(std::ceil(r.getMaxX()), 1e6f)));
            box.y1 = std::max(box.y1, static_cast<int>(std::min(std::ceil(r.getMaxY()), 1e6f)));
        }
        // Cut back to what the outer clip's box allows, so the mask never has bytes for pixels
        // outside it.
        box.x0 = std::max(box.x0, limit.x0);
        box.y0 = std::max(box.y0, limit.y0);
        box.x1 = std::min(box.x1, limit.x1);
        box.y1 = std::min(box.y1, limit.y1);
    }
    // Returns an empty clip rather than null, since null would let everything through; gather
    // drops the subtree on seeing it.
    if (box.isEmpty()) return std::make_shared<const PixelClip>();
    // The mask begins at the box's own corner: a 30x20 box needs 600 bytes, however large the
    // canvas.
    box.maskX = box.x0;
    box.maskY = box.y0;
    box.maskStride = box.x1 - box.x0;
    auto mask = std::make_shared<std::vector<std::uint8_t>>(
        static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(box.y1 - box.y0), 0);
    // The quads carry the outer clip themselves, so the marks already respect it. Inverting loses
    // that, because pixels outside the outer mask are unmarked too, and so the loop below asks
    // `outer` again.
    for (const QuadDraw& q : stencil) canvas.coverInto(q, alphaThreshold, box, *mask);
    if (inverted) {
        // What the stencil leaves, inside what was already let through.
        std::size_t i = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x, ++i)
                (*mask)[i] = !(*mask)[i] && (!outer || outer->lets(x, y)) ? 1 : 0;
    }
    box.mask = std::move(mask);
    return std::make_shared<const PixelClip>(std::move(box));
}

}  // namespace

// Gives the clip for a node's own draws and its children. When the node cuts nothing, `outer`
// itself is returned and shared; otherwise the new clip lies within it.
std::shared_ptr<const PixelClip> PixelRenderer::clipFor(Node* node, const PixelCanvas& canvas,
                                                        const AffineTransform& transform,
                                                        const std::shared_ptr<const PixelClip>& outer) {
    if (auto* clipping = dynamic_cast<ClippingNode*>(node)) {
        Node* stencil = clipping->getStencil();
        if (!stencil) return outer;  // without a stencil nothing is cut
        std::vector<QuadDraw> quads;
        // The stencil hangs under the clipping node, so it takes that node's transform as its
        // parent.
        stencilQuads(stencil, transform, outer, quads);
        return stencilClip(quads, clipping->getAlphaThreshold(), clipping->isInverted(), canvas, outer);
    }
    auto* panel = dynamic_cast<ui::Layout*>(node);
    if (!panel || !panel->isClippingEnabled()) return outer;
    PixelClip box;
    if (uprightBox(transform, panel->getContentSize(), canvas, box)) {
        if (outer) {
            box.x0 = std::max(box.x0, outer->x0);
            box.y0 = std::max(box.y0, outer->y0);
            box.x1 = std::min(box.x1, outer->x1);
            box.y1 = std::min(box.y1, outer->y1);
            // The outer mask is shared, not copied. Its position fields refer to canvas pixels, so
            // they stay right for the smaller box.
            box.mask = outer->mask;
            box.maskX = outer->maskX;
            box.maskY = outer->maskY;
            box.maskStride = outer->maskStride;
        }
        return std::make_shared<const PixelClip>(std::move(box));
    }
    // Turned: the rectangle's own pixels, as a stencil.
    static const Bitmap white = [] {
        Bitmap b(1, 1);
        std::fill(b.pixels.begin(), b.pixels.end(), 255);
        return b;
    }();
    QuadDraw rect;
    rect.source = &white;
    rect.textureRect = Rect(0, 0, 1, 1);
    rect.size = panel->getContentSize();
    rect.transform = transform;
    rect.clip = outer;
    // A threshold of 1 takes the rectangle's whole area, whatever its alpha.
    return stencilClip({rect}, 1.f, false, canvas, outer);
}

void PixelRenderer::gather(Node* node, const PixelCanvas& canvas, const AffineTransform& parent,
                           const std::shared_ptr<const PixelClip>& outer, std::vector<Pending>& out,
                           std::vector<QuadDraw>& scratch) {
    if (!node || !node->isVisible()) return;
    const AffineTransform transform = parent.concat(node->getNodeToParentTransform());
    const std::shared_ptr<const PixelClip> clip = clipFor(node, canvas, transform, outer);
    if (clip && clip->isEmpty()) return;  // nothing inside can show

    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being ordered by local z: the loop stops at the first one that is not
    // negative, and the last loop goes on from there.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        gather(children.at(i), canvas, transform, clip, out, scratch);
    }
    if (const auto* drawable = dynamic_cast<const PixelDrawable*>(node)) {
        // One buffer serves the whole walk. That works because it is filled and emptied between
        // the two child loops, with no recursion in between.
        scratch.clear();
        drawable->appendQuads(transform, scratch);
        for (QuadDraw& q : scratch) {
            if (drawsNothing(q)) continue;
            // A clip the drawable has set itself takes precedence over the node's.
            if (!q.clip) q.clip = clip;
            out.push_back(Pending{node->getGlobalZOrder(), std::move(q)});
        }
    }
    for (; i < children.size(); ++i) gather(children.at(i), canvas, transform, clip, out, scratch);
}

// Child z-order is ignored here, since the quads only add marks to one mask and their order makes
// no difference.
void PixelRenderer::stencilQuads(Node* node, const AffineTransform& parent,
                                 const std::shared_ptr<const PixelClip>& outer, std::vector<QuadDraw>& out) {
    if (!node || !node->isVisible()) return;
    const AffineTransform transform = parent.concat(node->getNodeToParentTransform());
    if (const PixelDrawable* drawable = dynamic_cast<const PixelDrawable*>(node)) {
        // `out` already holds quads from nodes visited earlier, so only the new ones are changed.
        const std::size_t first = out.size();
        drawable->appendQuads(transform, out);
        for (std::size_t i = first; i < out.size(); ++i) {
            // The stencil test looks at the picture's own alpha, not at the
            // node's opacity: a fully faded stencil still cuts.
            out[i].color = Color4F(1.f, 1.f, 1.f, 1.f);
            out[i].clip = outer;
        }
    }
    for (Node* child : node->getChildren()) stencilQuads(child, transform, outer, out);
}

std::vector<QuadDraw> PixelRenderer::collect(Node* node, const PixelCanvas& canvas,
                                             const AffineTransform& parent) {
    std::vector<Pending> pending;
    std::vector<QuadDraw> scratch;
    gather(node, canvas, parent, nullptr, pending, scratch);
    // The render queue's order: by global z, the tree's order among equals.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.globalZ < b.globalZ; });
    std::vector<QuadDraw> quads;
    quads.reserve(pending.size());
    // Moving hands over the shared sources and clips without copying them. Draws A, B, C with
    // global z 0, 1, 0 come out as A, C, B.
    for (Pending& p : pending) quads.push_back(std::move(p.quad));
    return quads;
}

void PixelRenderer::visit(Node* node, PixelCanvas& canvas, const AffineTransform& parent) {
    // The whole list is built before the first draw. Quads may hold bare bitmap pointers, so the
    // textures must stay alive until the loop ends.
    for (const QuadDraw& q : collect(node, canvas, parent)) canvas.draw(q);
}

Bitmap PixelRenderer::snapshot(Node* root, int width, int height) {
    PixelCanvas canvas(width, height);
    visit(root, canvas);
    // The canvas keeps row 0 at the bottom, an image at the top. A null or invisible root adds no
    // draws and gives a blank picture.
    return canvas.pixels().flippedVertically();
}

}  // namespace engine
