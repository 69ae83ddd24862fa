#include "screens/SimpleMenuScene.h"

#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/UIMangaer.h"

bool SimpleMenuScene::initMenu(const std::string& layoutName, int sceneType) {
    if (!VNScene::init(VNSceneTypeOther)) return false;
    layout_ = engine::LayoutLoader::createNode(layoutName);
    if (layout_ == nullptr) {
        engine::log("SimpleMenuScene: layout %s missing", layoutName.c_str());
        return false;
    }
    addChild(layout_);
    if (auto fitter = UIMangaer::create(layout_)) fitter->basicLayerSetup();
    if (sceneType != 0) {
        VNDataManager::getInstance()->setCurrentSceneType(sceneType);
        // loadScene records the type before the screen exists, without the
        // music: the screen brings its own.
        const int music = musicTagFor(sceneType);
        if (music != BGMtagNone) VNSoundManager::getInstance()->setCurrentBGMtag(music, false);
    }

    bindButton("btnBack", [this]() { onBack(); });
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) onBack();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

bool SimpleMenuScene::bindButton(const std::string& path, std::function<void()> action) {
    auto* button = engine::ui::NodeFinder::findAs<engine::ui::Widget>(layout_, path);
    if (button == nullptr) return false;
    button->addTouchEventListener([action](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended) return;
        VNSoundManager::getInstance()->playSoundSFX(SFXButtonClick);
        action();
    });
    return true;
}

void SimpleMenuScene::onBack() {
    LoadingIndicatorLayer* indicator = getLoadingIndicator();
    if (indicator != nullptr && indicator->isVisible()) return;
    backAction();
}

void SimpleMenuScene::backAction() { VNDataManager::getInstance()->loadScene(SceneTypeMainMenu); }
