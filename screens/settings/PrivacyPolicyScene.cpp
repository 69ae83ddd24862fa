/*
 * Shows the privacy policy and sends both the frame's back button and the back key to the
 * settings.
 */
#include "screens/settings/PrivacyPolicyScene.h"

#include <new>

#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "platform/engine/ui/Slider.h"
#include "ui/ScreenBindings.h"

PrivacyPolicyScene* PrivacyPolicyScene::createScene() {
    auto* scene = new (std::nothrow) PrivacyPolicyScene();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

bool PrivacyPolicyScene::build() {
    if (!initText(kLayout)) return false;
    // initText has to come first, and the slider may still be missing after it. Swallowing keeps a
    // touch taken by the slider from going on to the nodes beneath it.
    if (getSlider() != nullptr) getSlider()->setSwallowTouches(true);
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });
    screen::bindBackKey(this, [this] { onKeyReleased(); });
    return true;
}

void PrivacyPolicyScene::backButtonPressed() {
    VNDataManager::getInstance()->openRoute(SceneRoute::Settings);
}

void PrivacyPolicyScene::onKeyReleased() { backButtonPressed(); }
void PrivacyPolicyScene::backAction() { onKeyReleased(); }
