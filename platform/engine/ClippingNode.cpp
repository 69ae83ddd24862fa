/*
 * Keeps one retained stencil node outside the list of children and forwards onEnter() and onExit()
 * to it by hand. setStencil(), onEnter(), onExit() and the destructor all ask ownsStencilLife()
 * first, so a stencil that has a parent is left to that parent. The isRunning() checks keep a
 * stencil from being entered or exited twice.
 */
#include "platform/engine/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = new ClippingNode();
    if (!node->init(stencil)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    alphaThreshold_ = 1.f;
    inverted_ = false;
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_) {
        if (ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
}

bool ClippingNode::ownsStencilLife() const {
    return stencil_ && stencil_->getParent() == nullptr;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old stencil is released, since that release could otherwise free the new
    // one too.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (ownsStencilLife() && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLife() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

}  // namespace engine
