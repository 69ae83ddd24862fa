#pragma once

#include <string>

#include "platform/engine/Scene.h"

class CommonPopup;
class LoadingIndicatorLayer;

// 0 the table screen, 1 every other screen.
enum VNSceneType : int {
    VNSceneTypeGame = 0,
    VNSceneTypeOther = 1,
};

// The base of every screen: its own common pop-up and loading indicator,
// the network gate of menu actions, and the server alerts parked on a
// screen that is still being entered.
class VNScene : public engine::Scene {
public:
    using engine::Scene::init;
    // Records the type, initialises the scene and adds the pop-up and then
    // the indicator (both z 100). False when the scene or either child
    // cannot be made.
    virtual bool init(VNSceneType type);

    // True when the device is online (clearing the no-internet latch);
    // otherwise false, with the "No Internet" pop-up the first time in an
    // outage.
    bool isConnected();

    // Shows a parked multiple-login or server-error alert.
    void onEnterTransitionDidFinish() override;

    VNSceneType getVNSceneType() const { return sceneType_; }
    CommonPopup* getCommonPopup() const { return commonPopup_; }
    LoadingIndicatorLayer* getLoadingIndicator() const { return loadingIndicator_; }

    // Written by the server client for a screen still being entered.
    void setMultipleLoginPending(bool pending) { multipleLoginPending_ = pending; }
    bool isMultipleLoginPending() const { return multipleLoginPending_; }
    void setServerErrorPending(bool pending) { serverErrorPending_ = pending; }
    bool isServerErrorPending() const { return serverErrorPending_; }
    void setPendingCode(int code) { pendingCode_ = code; }
    int getPendingCode() const { return pendingCode_; }
    bool isNoInternetShown() const { return noInternetShown_; }

protected:
    VNScene() = default;

private:
    void showParkedAlert(const std::string& title, const std::string& text, const std::string& button);

    bool noInternetShown_ = false;
    bool multipleLoginPending_ = false;
    bool serverErrorPending_ = false;
    int pendingCode_ = 0;
    CommonPopup* commonPopup_ = nullptr;  // child of the screen
    VNSceneType sceneType_ = VNSceneTypeOther;
    LoadingIndicatorLayer* loadingIndicator_ = nullptr;  // child of the screen
};
