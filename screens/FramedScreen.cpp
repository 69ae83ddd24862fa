/*
 * Stacks a background picture, a shared frame and a screen's own layout, then fits the two layouts
 * to the device. A derived screen calls initFramed first; the other methods read what it built,
 * and the back button lookup answers null while there is no frame.
 */
#include "screens/FramedScreen.h"

#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/NodeFinder.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/MainBackground.h"
#include "ui/UIMangaer.h"

bool FramedScreen::initFramed(const std::string& contentLayout) {
    if (!VNScene::init(VNSceneTypeOther)) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();

    // The picture is art only: a screen goes on without it.
    background_ = engine::Sprite::create(kBackground);
    if (background_ != nullptr) {
        background_->setPosition(origin + engine::Vec2(visible.width / 2.f, visible.height / 2.f));
        // Global order -10 draws the picture before nodes at the default global order 0, wherever
        // they sit in the tree.
        background_->setGlobalZOrder(-10.f);
        addChild(background_);
    }

    frame_ = engine::LayoutLoader::createNode(kFrame);
    content_ = engine::LayoutLoader::createNode(contentLayout);
    if (frame_ == nullptr || content_ == nullptr) {
        engine::log("FramedScreen: layout %s missing", frame_ == nullptr ? kFrame : contentLayout.c_str());
        return false;
    }
    addChild(frame_);
    if (auto fitter = UIMangaer::create(frame_)) {
        fitter->basicLayerSetup();
        // The picture is scaled by the frame's fitter, so without one it keeps its own size.
        if (background_ != nullptr) background_->setScale(mainBackgroundScale(*fitter));
    }
    addChild(content_);
    if (auto fitter = UIMangaer::create(content_)) fitter->basicLayerSetup();
    panel_ = content_->getChildByName("centerPanel");
    if (panel_ == nullptr) panel_ = content_;
    return true;
}

engine::Node* FramedScreen::frameBackButton() const {
    return frame_ != nullptr ? engine::ui::NodeFinder::find(frame_, "centerPanel/btnBack") : nullptr;
}

// A screen without an indicator counts as idle.
bool FramedScreen::isBusy() const {
    const LoadingIndicatorLayer* indicator = getLoadingIndicator();
    return indicator != nullptr && indicator->isVisible();
}
