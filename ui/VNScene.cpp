/*
 * Gives a screen its pop-up and loading indicator, and uses the pop-up to report a lost connection
 * or a server alert. init builds both children and fails if either is missing. isConnected answers
 * at once and shows its message through the pop-up, while parked alerts wait in flags until the
 * enter transition ends; their button then replaces the screen with the main menu.
 */
#include "ui/VNScene.h"

#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenServices.h"

bool VNScene::init(VNSceneType type) {
    sceneType_ = type;
    if (!engine::Scene::init()) return false;
    loadingIndicator_ = LoadingIndicatorLayer::create();
    if (loadingIndicator_ == nullptr) {
        engine::log("VNScene: the loading indicator could not be made");
        return false;
    }
    // The pop-up is given the indicator, so the indicator has to exist first.
    commonPopup_ = CommonPopup::create(loadingIndicator_);
    if (commonPopup_ == nullptr) {
        engine::log("VNScene: the common pop-up could not be made");
        loadingIndicator_ = nullptr;
        return false;
    }
    // Added after the pop-up so that the indicator draws above it.
    addChild(commonPopup_, 100);
    addChild(loadingIndicator_, 100);
    return true;
}

bool VNScene::isConnected() {
    // While this count is positive the answer is false, with no pop-up and the latch untouched.
    if (ScreenServices::getInstance()->networkChangedSeconds() > 0) return false;
    if (VNGameUtility::checkIsNetworkAvailable()) {
        noInternetShown_ = false;
        return true;
    }
    if (noInternetShown_) return false;
    if (commonPopup_ != nullptr) {
        commonPopup_->show(1, "No Internet", "Your device is not connected\nto Internet, please check.", "OKAY",
                           "CANCEL", nullptr, nullptr, 0.0f);
    }
    // Set even when a blocking pop-up refused the message: one try per outage.
    noInternetShown_ = true;
    return false;
}

void VNScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    const std::string code = "(" + std::to_string(pendingCode_) + ")";
    // A multiple login takes precedence when both flags are set, so one alert is shown. A pending
    // code of 7 ends either text with "(7)".
    if (multipleLoginPending_) {
        showParkedAlert("ALERT", "We found multiple login\nwith your account,\nyou can restart the game" + code,
                        "RESTART");
    } else if (serverErrorPending_) {
        showParkedAlert("Server Error", "Server not responding\nTry connecting again" + code, "OKAY");
    }
}

void VNScene::showParkedAlert(const std::string& title, const std::string& text, const std::string& button) {
    if (commonPopup_ == nullptr) return;
    // The local copy lets the callback capture the pop-up alone, not the screen.
    CommonPopup* popup = commonPopup_;
    popup->show(1, title, text, button, "",
                [popup]() {
                    popup->setRecentPopupType(CommonPopupTypeNone);
                    // If no menu scene can be made, the current screen stays.
                    if (engine::Scene* menu = VNDataManager::getInstance()->makeScene(SceneRoute::MainMenuWithSignIn))
                        engine::Director::getInstance()->replaceScene(menu);
                },
                nullptr, 0.0f);
    popup->setRecentPopupType(CommonPopupTypeAlert);
}
