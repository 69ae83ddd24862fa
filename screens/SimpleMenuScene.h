#pragma once

#include <string>

#include "ui/VNScene.h"

namespace engine {
class Node;
}

// The common frame of the plain menu screens: the screen's layout fitted to
// the device, the scene type it records, and its way back (the "btnBack"
// button and the back key, both ignored while the busy indicator shows).
class SimpleMenuScene : public VNScene {
public:
    engine::Node* getLayout() const { return layout_; }
    // Where the screen returns; the main menu unless a screen says otherwise.
    virtual void backAction();

protected:
    SimpleMenuScene() = default;
    // sceneType 0 records nothing.
    bool initMenu(const std::string& layoutName, int sceneType);
    // Binds a layout button (by path) to an action on touch end, with the click sound.
    bool bindButton(const std::string& path, std::function<void()> action);

private:
    void onBack();

    engine::Node* layout_ = nullptr;
};
