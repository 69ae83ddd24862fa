/*
 * Shows the chosen track and the track list, both pushed in from outside through two callbacks
 * registered with the game data. Registration happens at creation and is renewed on entering if it
 * was lost; leaving the stage or destruction withdraws it, because the callbacks hold this
 * object's address.
 */
#include "screens/SoundSelectionScene.h"

#include "core/VNDataManager.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"

SoundSelectionScene* SoundSelectionScene::createScene() {
    SoundSelectionScene* scene = new SoundSelectionScene();
    // Scene type 0 leaves the recorded type and the music unchanged.
    if (scene->initMenu(kLayout, 0)) {
        scene->registerWithGameData();
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

SoundSelectionScene::~SoundSelectionScene() { VNDataManager::getInstance()->unregisterSoundScreen(this); }

void SoundSelectionScene::registerWithGameData() {
    VNDataManager::SoundScreenCalls calls;
    calls.changeBackGroundText = [this](const std::string& path) { changeBackGroundText(path); };
    calls.updateScrollView = [this](const std::vector<std::string>& paths) { updateScrollView(paths); };
    VNDataManager::getInstance()->registerSoundScreen(this, std::move(calls));
}

void SoundSelectionScene::onEnter() {
    SimpleMenuScene::onEnter();
    // Needed when the scene returns to the stage: onExit took the registration away, and the
    // factory does not run again.
    if (VNDataManager::getInstance()->getSoundScreen() != this) registerWithGameData();
}

void SoundSelectionScene::onExit() {
    // The picker may answer after the screen has gone: it must find no screen.
    VNDataManager::getInstance()->unregisterSoundScreen(this);
    SimpleMenuScene::onExit();
}

void SoundSelectionScene::backAction() { VNDataManager::getInstance()->backButtonAction(); }

void SoundSelectionScene::changeBackGroundText(const std::string& path) {
    auto* label = engine::ui::NodeFinder::findAs<engine::ui::Text>(getLayout(), "txtTrack");
    if (label == nullptr || path.empty()) return;
    // The end of a path holds the file name, so that part is kept: a path of 26 characters is
    // shown from index 6.
    label->setString(path.size() > 20 ? path.substr(path.size() - 20) : path);
}

void SoundSelectionScene::updateScrollView(const std::vector<std::string>& paths) {
    auto* scroll = engine::ui::NodeFinder::findAs<engine::ui::ScrollView>(getLayout(), "trackList");
    if (scroll == nullptr) return;
    engine::Node* list = scroll->getInnerContainer();
    // Just the tagged rows go, so other children of the container survive a refresh.
    list->removeAllChildrenWithTag(kTrackRowTag);
    const float rowHeight = 60.0f;
    const float top = list->getContentSize().height;
    // Rows are placed by their centres, from the top down: a container 300 high gives y 270, 210,
    // 150 and so on.
    float y = top - rowHeight / 2.0f;
    for (const std::string& path : paths) {
        engine::ui::Text* row = engine::ui::Text::create(path, "Fonts/arial.ttf", 30.0f);
        if (row == nullptr) continue;
        row->setTag(kTrackRowTag);
        row->setPosition(list->getContentSize().width / 2.0f, y);
        list->addChild(row);
        y -= rowHeight;
    }
}
