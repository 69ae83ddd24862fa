#include "platform/engine/PixelRenderer.h"

#include <vector>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"

namespace engine {

void PixelRenderer::drawSelf(Node* node, PixelCanvas& canvas, const AffineTransform& transform) {
    const PixelDrawable* drawable = dynamic_cast<const PixelDrawable*>(node);
    if (!drawable) return;
    std::vector<QuadDraw> quads;
    drawable->appendQuads(transform, quads);
    for (const QuadDraw& q : quads) canvas.draw(q);
}

void PixelRenderer::visit(Node* node, PixelCanvas& canvas, const AffineTransform& parent) {
    if (!node || !node->isVisible()) return;
    const AffineTransform transform = parent.concat(node->getNodeToParentTransform());

    ClippingNode* clip = dynamic_cast<ClippingNode*>(node);
    bool masked = false;
    if (clip) {
        Node* stencil = clip->getStencil();
        if (stencil) {  // without a stencil nothing is cut
            PixelCanvas::Mask mask = canvas.fullMask(0);
            cover(stencil, canvas, transform, clip->getAlphaThreshold(), mask);
            if (clip->isInverted()) {
                for (auto& m : mask) m = m ? 0 : 1;
            }
            canvas.pushMask(std::move(mask));
            masked = true;
        }
    }

    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        visit(children.at(i), canvas, transform);
    }
    drawSelf(node, canvas, transform);
    for (; i < children.size(); ++i) visit(children.at(i), canvas, transform);

    if (masked) canvas.popMask();
}

void PixelRenderer::cover(Node* node, PixelCanvas& canvas, const AffineTransform& parent,
                          float alphaThreshold, PixelCanvas::Mask& mask) {
    if (!node || !node->isVisible()) return;
    const AffineTransform transform = parent.concat(node->getNodeToParentTransform());
    if (const PixelDrawable* drawable = dynamic_cast<const PixelDrawable*>(node)) {
        std::vector<QuadDraw> quads;
        drawable->appendQuads(transform, quads);
        for (QuadDraw& q : quads) {
            // The stencil test looks at the picture's own alpha, not at the
            // node's opacity: a fully faded stencil still cuts.
            q.color = Color4F(1.f, 1.f, 1.f, 1.f);
            canvas.coverInto(q, alphaThreshold, mask);
        }
    }
    for (Node* child : node->getChildren()) cover(child, canvas, transform, alphaThreshold, mask);
}

Bitmap PixelRenderer::snapshot(Node* root, int width, int height) {
    PixelCanvas canvas(width, height);
    visit(root, canvas);
    return canvas.pixels().flippedVertically();
}

}  // namespace engine
