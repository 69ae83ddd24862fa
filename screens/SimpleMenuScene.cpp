/*
 * Gives a menu screen its layout, scene type, music and way back in one call, which the derived
 * screen makes from its factory. The button and the back key both go through onBack, which checks
 * the busy indicator, and then to the virtual backAction, where a screen can choose its own
 * destination.
 */
#include "screens/SimpleMenuScene.h"

#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenBindings.h"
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
        // A scene type without music of its own leaves the current tune's tag as it is.
        if (music != BGMtagNone) VNSoundManager::getInstance()->setCurrentBGMtag(music, false);
    }

    bindButton("btnBack", [this]() { onBack(); });
    screen::bindBackKey(this, [this]() { onBack(); });
    return true;
}

bool SimpleMenuScene::bindButton(const std::string& path, std::function<void()> action) {
    // False means that no button was bound for the path; layout_ must be loaded first.
    return screen::bindButton(layout_, path, std::move(action)) != nullptr;
}

void SimpleMenuScene::onBack() {
    LoadingIndicatorLayer* indicator = getLoadingIndicator();
    if (indicator != nullptr && indicator->isVisible()) return;
    backAction();
}

void SimpleMenuScene::backAction() { VNDataManager::getInstance()->loadScene(SceneTypeMainMenu); }
