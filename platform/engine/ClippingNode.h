#pragma once

#include "platform/engine/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1 only the stencil's
// pixels whose picture alpha is above the threshold count; the stencil's own
// opacity plays no part, so an invisible-looking stencil still cuts. The
// stencil is drawn in this node's space and is not one of its children.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return stencil_; }
    // Retained.
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onExit() override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    // The stencil runs with this node unless it lives in a tree of its own.
    bool ownsStencilLife() const;

    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace engine
