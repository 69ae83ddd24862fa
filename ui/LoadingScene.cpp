/*
 * Builds a splash scene from a layout and runs its three clips as a chain, in which each clip's
 * last-frame callback installs the next callback and starts the next clip. The final callback
 * hands over to a short scheduled wait, from which the scene replaces itself with the next screen.
 * The choice of that screen passes through VNDataManager, where setup may write it and leaving
 * reads it back. The timeline callbacks hold a bare pointer to the scene, so the destructor
 * detaches them.
 */
#include "ui/LoadingScene.h"

#include <sstream>

#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenServices.h"
#include "ui/UIMangaer.h"

namespace {
const char* const kTickKey = "LoadingScene.tick";
const char* const kLeaveKey = "LoadingScene.leave";
}  // namespace

// new leaves one reference here: success passes it to the autorelease pool, so the caller must put
// the scene to use before the pool drains, while failure drops it and destroys the scene.
LoadingScene* LoadingScene::createScene() {
    LoadingScene* scene = new LoadingScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

LoadingScene::~LoadingScene() {
    // A failed init can leave the timeline unset. The callback goes first, since other holders may
    // keep the timeline after this release.
    if (timeline_ != nullptr) {
        timeline_->clearLastFrameCallFunc();
        timeline_->release();
    }
}

bool LoadingScene::init() {
    // 1.
    if (!VNScene::init(VNSceneTypeOther)) return false;
    VNDataManager* data = VNDataManager::getInstance();
    // 2-3.
    if (ScreenServices::getInstance()->pushNotificationPressed()) data->setCurrentSceneType(SceneTypeChatInbox);
    data->setFirstMenuAfterLaunch(true);

    // 4.
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("LoadingScene: layout %s missing", kLayout);
        return false;
    }
    addChild(layout, -15);
    timeLabel_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(layout, "bottomLeft/txtTime");
    schedule([this](float dt) { tick(dt); }, 0.1f, kTickKey);

    // 5.
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    // This reference keeps the pointer usable after the layout's action has stopped; the
    // destructor gives it back.
    timeline_->retain();
    layout->runAction(timeline_);

    // 6.
    auto fitter = UIMangaer::create(layout);
    fitter->basicLayerSetup();

    // 7. A grey backdrop behind the logo.
    engine::Director* director = engine::Director::getInstance();
    backdrop_ = engine::ui::Layout::create();
    backdrop_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backdrop_->setContentSize(engine::Size(2495.0f, 1581.0f));
    backdrop_->setBackgroundColorType(engine::ui::Layout::BackgroundColorType::Solid);
    backdrop_->setBackgroundColor(engine::Color3B(191, 191, 191));
    const engine::Size visible = director->getVisibleSize();
    backdrop_->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    backdrop_->setScale(fitter->getScaleForBackground());
    backdrop_->setGlobalZOrder(-10.0f);
    addChild(backdrop_, 25);

    // 8. The game icon waits, hidden, at its target inside the backdrop.
    if (engine::Node* target = engine::ui::NodeFinder::find(layout, "topCenter/targetPositionPH")) {
        target->moveToParent(backdrop_);
        targetPosition_ = target->getPosition();
    }
    gameIcon_ = engine::ui::NodeFinder::find(layout, "topCenter/GameIcon");
    if (gameIcon_ != nullptr) {
        gameIcon_->moveToParent(backdrop_);
        const float panelScale = backdrop_->getScaleX();
        // Cancels the backdrop's own scale, so it must follow the backdrop's setScale: at scale 2
        // the icon gets 0.385, which shows as 0.77.
        if (panelScale != 0.0f) gameIcon_->setScale(0.77f / panelScale);
        gameIcon_->setPosition(targetPosition_);
        gameIcon_->setOpacity(0);
        gameIcon_->setVisible(false);
    }

    // 9.
    timeline_->setLastFrameCallFunc([this]() { playLogoHide(); });
    timeline_->play("logoAnimation", false);
    return true;
}

void LoadingScene::playLogoHide() {
    // Replaced before play, or the end of this clip would call playLogoHide again.
    timeline_->setLastFrameCallFunc([this]() { playDonkey(); });
    timeline_->play("logoHideAnimation", false);
}

void LoadingScene::playDonkey() {
    timeline_->setLastFrameCallFunc([this]() { scheduleLeave(); });
    timeline_->play("donkeyAnimation", false);
}

void LoadingScene::scheduleLeave() {
    timeline_->clearLastFrameCallFunc();
    schedule(
        [this](float) {
            // schedule repeats every 0.1 s, so the key is removed first to leave only once.
            unschedule(kLeaveKey);
            loadNextScene();
        },
        0.1f, kLeaveKey);
}

void LoadingScene::tick(float) {
    // Adds the nominal interval, not dt, so 25 ticks read about 2.5.
    elapsed_ += 0.1f;
    if (timeLabel_ == nullptr) return;
    std::ostringstream text;
    text << "Time: " << elapsed_;
    timeLabel_->setString(text.str());
}

void LoadingScene::loadNextScene() {
    if (const auto& drop = ScreenServices::getInstance()->deleteLoginCallbacks) drop();
    VNDataManager* data = VNDataManager::getInstance();
    engine::Scene* next = data->makeScene(data->getCurrentSceneType() == SceneTypeChatInbox
                                              ? SceneRoute::ChatInbox
                                              : SceneRoute::MainMenuWithSignIn);
    if (next == nullptr) {
        engine::log("LoadingScene: the next screen could not be made");
        return;
    }
    engine::Director::getInstance()->replaceScene(next);
}
