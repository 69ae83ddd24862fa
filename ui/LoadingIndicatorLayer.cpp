/*
 * Shows and hides a looping animation with a line of text in answer to two custom events, so code
 * without a pointer to the layer can drive it. init() builds the layout and registers the
 * listeners; from then on the events lead to show() and hide().
 */
#include "ui/LoadingIndicatorLayer.h"

#include "core/VNDataManager.h"
#include "platform/engine/EventCustom.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "ui/UIMangaer.h"

LoadingIndicatorLayer* LoadingIndicatorLayer::create() {
    LoadingIndicatorLayer* layer = new LoadingIndicatorLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

LoadingIndicatorLayer::~LoadingIndicatorLayer() {
    // Still null when init() failed before creating the timeline.
    if (timeline_ != nullptr) timeline_->release();
}

bool LoadingIndicatorLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("LoadingIndicatorLayer: layout %s missing", kLayout);
        return false;
    }
    addChild(layout);
    // May be null; show() then plays the animation without text.
    text_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(layout, "loadinText");
    if (auto fitter = UIMangaer::create(layout)) fitter->basicLayerSetup();
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    timeline_->retain();
    layout->runAction(timeline_);
    setVisible(false);

    engine::EventDispatcher* dispatcher = getEventDispatcher();
    auto* onShow = engine::EventListenerCustom::create(VNDataManager::kShowIndicatorEvent, [this](engine::EventCustom* e) {
        // The sender must pass a C string or null as user data. Null becomes an empty text, since
        // a std::string cannot be built from a null pointer.
        const char* text = e != nullptr ? static_cast<const char*>(e->getUserData()) : nullptr;
        show(text != nullptr ? text : "");
    });
    auto* onHide = engine::EventListenerCustom::create(VNDataManager::kHideIndicatorEvent,
                                                       [this](engine::EventCustom*) { hide(); });
    // Both listeners capture `this`, so they are bound to this node and must not outlive it.
    dispatcher->addEventListenerWithSceneGraphPriority(onShow, this);
    dispatcher->addEventListenerWithSceneGraphPriority(onHide, this);
    return true;
}

// Calls are not counted: a second show() only restarts the clip and replaces the text, and one
// hide() ends them all.
void LoadingIndicatorLayer::show(const std::string& text) {
    setVisible(true);
    timeline_->play("Idle", true);
    if (text_ != nullptr) text_->setString(text);
}

void LoadingIndicatorLayer::hide() {
    setVisible(false);
    // Keeps the loop from running on while nothing is visible.
    timeline_->pause();
}
