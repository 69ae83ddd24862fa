/*
 * Lays out one tile per room size inside a scroll view and turns a tap into a join request. The
 * tap reaches roomIconPressed through the tile's callback, the server's answer comes back to
 * joined, and that either opens the waiting room or shows a popup. A screen-wide touch listener
 * runs beside the tiles and keeps the moved flag that tells a drag from a tap. That listener is
 * not tied to a node, so the screen has to remove it itself.
 */
#include "screens/RoomSelection.h"

#include <cmath>

#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/EventTouch.h"
#include "platform/engine/Touch.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/PlayerSelectionNode.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/MainBackground.h"
#include "ui/UIMangaer.h"

RoomSelection* RoomSelection::createScene() {
    auto* scene = new RoomSelection();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

// Covers a scene destroyed without onExit, such as one whose init failed. The listener's callbacks
// hold this object's address and must not outlive it.
RoomSelection::~RoomSelection() { stopListeningToTouches(); }

bool RoomSelection::init() {
    if (!VNScene::init(VNSceneTypeOther)) return false;
    const engine::Size size = getContentSize();
    engine::Sprite* background = engine::Sprite::create("MainBackground.png");
    if (background) {
        background->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        addChild(background);
    }
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("RoomSelection: %s could not be loaded", kLayout);
        return false;
    }
    addChild(layout);
    const std::unique_ptr<UIMangaer> fitter = UIMangaer::create(layout);
    if (fitter) {
        fitter->basicLayerSetup();
        if (background) background->setScale(mainBackgroundScale(*fitter));
    }
    screen::bindButton(layout, "topLeft/btnBack",
                       [] { VNDataManager::getInstance()->loadScene(SceneTypeMainMenu); });

    scrollView_ = engine::ui::NodeFinder::findAs<engine::ui::ScrollView>(layout, "centerPanel/ScrollViewRoomSelection");
    if (scrollView_) {
        // As wide as the screen, in the scroll view's own units.
        engine::Director* director = engine::Director::getInstance();
        // Both screen edges are converted into the parent's space and subtracted, so the fitter's
        // scale drops out: with a parent scaled by 2, a screen 1000 wide gives a width of 500.
        // This has to follow basicLayerSetup, which settles the layout.
        const engine::Vec2 left = director->getVisibleOrigin();
        const engine::Vec2 right = left + engine::Vec2(director->getVisibleSize().width, 0.f);
        if (engine::Node* parent = scrollView_->getParent()) {
            const float width = parent->convertToNodeSpace(right).x - parent->convertToNodeSpace(left).x;
            if (width > 0.f) scrollView_->setContentSize(engine::Size(width, scrollView_->getContentSize().height));
        }
        scrollView_->setScrollBarEnabled(false);
        // The scroll view lets touches pass on, so the tiles beneath the same finger can get them
        // as well.
        scrollView_->setSwallowTouches(false);
    }
    for (int n = kSmallestRoom; n <= kLargestRoom; ++n) {
        PlayerSelectionNode* tile =
            PlayerSelectionNode::create(this, n, kEntryFee, [this](int count) { roomIconPressed(count); });
        // The layout names the places "room_3" to "room_7". A size without a place simply gets no
        // tile.
        engine::Node* place = scrollView_ ? engine::ui::NodeFinder::find(scrollView_, "room_" + std::to_string(n)) : nullptr;
        if (tile && place) place->addChild(tile);
    }

    // Every touch on the screen: one that moves is a drag across the tiles.
    touches_ = engine::EventListenerTouchOneByOne::create();
    // Without this the listener, which runs first, would keep each touch from the scroll view and
    // the tiles.
    touches_->setSwallowTouches(false);
    touches_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        moved_ = false;
        touchStart_ = touch->getLocation();
        // Returning true claims the touch; otherwise no move events would follow for it.
        return true;
    };
    touches_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = touch->getLocation();
        // Sideways, a shift of up to kDragSlack still counts as a tap: from x 100 to 101.5 leaves
        // the flag alone, to 103 sets it. The flag stays set until the next touch begins, even if
        // the finger returns to its start.
        if (std::fabs(at.x - touchStart_.x) > kDragSlack || at.y != touchStart_.y) moved_ = true;
    };
    // Before the tiles: a tile's own handler reads the flag when the touch ends.
    getEventDispatcher()->addEventListenerWithFixedPriority(touches_, -1);
    return true;
}

// Looks the tile up by its place's name instead of keeping a list, so a size outside the range, or
// one whose place is missing, gives null.
PlayerSelectionNode* RoomSelection::getTile(int playerCount) const {
    engine::Node* place = scrollView_ ? scrollView_->findDescendantByName("room_" + std::to_string(playerCount)) : nullptr;
    if (place == nullptr) return nullptr;
    for (engine::Node* child : place->getChildren())
        if (auto* tile = dynamic_cast<PlayerSelectionNode*>(child)) return tile;
    return nullptr;
}

void RoomSelection::roomIconPressed(int playerCount) {
    chosenPlayerCount_ = playerCount;
    // The indicator goes up before the request, so it is already there for joined to hide, however
    // soon the answer comes.
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->show("");
    ServerHandler::getInstance()->joinRoom(playerCount,
                                           lifeline_.guard([this, playerCount](bool ok) { joined(ok, playerCount); }));
}

void RoomSelection::joined(bool ok, int playerCount) {
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    if (!ok) {
        // No room was given: the room id the server client holds is an
        // earlier one, so the waiting room would poll a room that is not ours.
        if (CommonPopup* popup = getCommonPopup())
            popup->show(1, "Random Player", "No room could be joined.\nPlease try again.", "OKAY", "", nullptr,
                        nullptr, 0.f);
        return;
    }
    VNDataManager* data = VNDataManager::getInstance();
    // The way back is recorded before the route opens, so that the waiting room is entered with
    // this chooser as its previous screen.
    data->setPreviousSceneType(SceneTypeRoomSize);
    lifeline_.end();
    data->openRoute(SceneRoute::WaitingRoom, RouteArgs{kRoomTitle, playerCount, false});
}

void RoomSelection::backAction() {
    // While the indicator shows, a join may still be unanswered, so going back is ignored.
    const LoadingIndicatorLayer* indicator = getLoadingIndicator();
    if (indicator != nullptr && indicator->isVisible()) return;
    VNDataManager::getInstance()->loadScene(SceneTypeMainMenu);
}

void RoomSelection::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) backAction();
}

void RoomSelection::onExit() {
    stopListeningToTouches();
    VNScene::onExit();
}

void RoomSelection::stopListeningToTouches() {
    // Clearing the pointer makes a second call harmless: onExit and the destructor both come here.
    if (touches_ == nullptr) return;
    getEventDispatcher()->removeEventListener(touches_);
    touches_ = nullptr;
}
