#include "screens/PlayerSelectionNode.h"

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widget.h"
#include "screens/RoomSelection.h"
#include "ui/ScreenBindings.h"

PlayerSelectionNode* PlayerSelectionNode::create(RoomSelection* owner, int playerCount, const std::string& entryFee,
                                                 SelectCallback onSelect) {
    auto* tile = new PlayerSelectionNode();
    tile->owner_ = owner;
    tile->onSelect_ = std::move(onSelect);
    if (tile->init(playerCount, entryFee)) {
        tile->autorelease();
        return tile;
    }
    tile->release();
    return nullptr;
}

bool PlayerSelectionNode::init(int playerCount, const std::string& entryFee) {
    if (!engine::Node::init()) return false;
    playerCount_ = playerCount;
    entryFee_ = entryFee;
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("PlayerSelectionNode: %s could not be loaded", kLayout);
        return false;
    }
    addChild(layout);
    engine::Node* root = engine::ui::NodeFinder::find(layout, "rootNode");
    if (root == nullptr) root = layout;
    screen::setText(root, "txtEntryFeeValue", entryFee);
    const std::string title = std::to_string(playerCount) + " Players";
    screen::setText(root, "txtTitle", title);
    if (engine::Node* picture = engine::ui::NodeFinder::find(root, "Player" + std::to_string(playerCount)))
        picture->setVisible(true);
    // Its touches go on to the scroll view, so that a drag across it scrolls.
    touchPanel_ = screen::bindButton(root, "touchPanel", [this] { pressed(); });
    // The panel's title is the tile's: it reads as the room it joins (and
    // is drawn where the title is, in the same words).
    if (touchPanel_) screen::setText(root, "touchPanel", title);
    if (auto* panel = dynamic_cast<engine::ui::Widget*>(touchPanel_)) panel->setPropagateTouchEvents(true);
    return true;
}

void PlayerSelectionNode::pressed() {
    if (onSelect_ && owner_ && !owner_->hasMoved()) onSelect_(playerCount_);
}
