/*
 * Builds a grouping node sized to the director's window at initialisation.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The size is read once; code here does not follow later window changes.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Layer::getDescription() const {
    return "<Layer | name = " + getName() + ">";
}

}  // namespace engine
