/*
 * Runs the music screen: the switches and buttons store a choice in the user settings, some also
 * start or stop the menu music, and a refresh method then reads the settings back to set the look
 * of the buttons. build registers the screen with the game data, whose calls reach
 * changeBackGroundText and updateScrollView. The play list exists in two forms that must agree,
 * the game data's paths and the check boxes in rows_, matched by index. ticked_ holds a reference
 * to each ticked box and is emptied on every rebuild.
 */
#include "screens/settings/SoundSelectionScene.h"

#include <algorithm>
#include <new>

#include "core/CoreTypes.h"
#include "core/HXJniCommunicator.h"
#include "core/HostBridge.h"
#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Widget.h"
#include "ui/CommonPopup.h"
#include "ui/RowStack.h"
#include "ui/ScreenBindings.h"

namespace {

UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
VNDataManager* gameData() { return VNDataManager::getInstance(); }
// Read from storage on each call, so a path stored while the screen is open is seen by the next
// switch or button press.
std::string singleMusic() { return engine::UserDefault::getInstance()->getStringForKey("singleMusic", ""); }

const engine::Color3B kOn{255, 255, 255};
const engine::Color3B kOff{128, 128, 128};
constexpr float kRowHeight = 70.0f;
constexpr float kListMinHeight = 273.0f;
constexpr float kRowBoxSize = 70.0f;
const RowStack kPlayListRows{kRowHeight, kListMinHeight, 35.0f};

// The cast is unchecked: it relies on updateScrollView adding nothing but check boxes to rows_.
engine::ui::CheckBox* box(engine::Node* row) { return static_cast<engine::ui::CheckBox*>(row); }

void enable(engine::ui::Widget* widget, bool enabled) {
    if (widget != nullptr) widget->setEnabled(enabled);
}
void brighten(engine::ui::Widget* widget, bool bright) {
    if (widget != nullptr) widget->setBright(bright);
}
void tint(engine::Node* node, bool on) {
    if (node != nullptr) node->setColor(on ? kOn : kOff);
}

// Restarts the default menu track: the music slot goes to none and back.
void restartMenuMusic() {
    VNSoundManager* sound = VNSoundManager::getInstance();
    // The step through none makes the second call a change of tag even when the menu tag is
    // already the current one.
    sound->setCurrentBGMtag(BGMtagNone, false);
    sound->setCurrentBGMtag(BGMtagMainMenu, false);
}

}  // namespace

SoundSelectionScene* SoundSelectionScene::createScene() {
    auto* scene = new (std::nothrow) SoundSelectionScene();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    // A failed build drops the reference held since new, which runs the destructor. That can
    // happen before registerWithGameData, so unregisterSoundScreen is also called for a screen
    // that never registered.
    if (scene != nullptr) scene->release();
    return nullptr;
}

SoundSelectionScene::SoundSelectionScene() : rows_(kPlayListRows) {}

SoundSelectionScene::~SoundSelectionScene() {
    // The registered calls capture this screen's bare pointer, so they must be withdrawn before it
    // is gone.
    gameData()->unregisterSoundScreen(this);
    clearTicked();
}

std::vector<engine::ui::CheckBox*> SoundSelectionScene::getRows() const {
    std::vector<engine::ui::CheckBox*> rows;
    for (engine::Node* row : rows_.rows()) rows.push_back(box(row));
    return rows;
}

void SoundSelectionScene::registerWithGameData() {
    VNDataManager::SoundScreenCalls calls;
    calls.changeBackGroundText = [this](const std::string& path) { changeBackGroundText(path); };
    calls.updateScrollView = [this](const std::vector<std::string>& paths) { updateScrollView(paths); };
    gameData()->registerSoundScreen(this, std::move(calls));
}

bool SoundSelectionScene::build() {
    // The frame comes first: the lookups below start from its panel.
    if (!initFramed(kLayout)) return false;
    registerWithGameData();
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });
    screen::bindBackKey(this, [this] { onKeyReleased(); });
    engine::Node* panel = getPanel();

    // The menu music.
    menuSwitch_ = ToggleButtonHandler::create(
        engine::ui::NodeFinder::find(panel, "backgroundMusic/backGroundAudioToggleButton"),
        [this](bool on) { backGroundaudioToggleCallback(on); }, settings()->getMainMenuBGMEnable());
    menuDefault_ = screen::bindButton(panel, "backgroundMusic/btnDefaultBackGround", [this] { onDefaultBackGroundMusic(); });
    menuCustom_ = screen::bindButton(panel, "backgroundMusic/btnCustomBackGround", [this] { onCustomBackGroundMusic(); });
    menuPick_ = screen::bindButton(panel, "backgroundMusic/btnBackGroundMusicSelect", [this] { pickSingleBGM(); });
    menuGroup_ = engine::ui::NodeFinder::find(panel, "backgroundMusic/allContent");
    menuTrackGroup_ = engine::ui::NodeFinder::find(panel, "backgroundMusic/NodeSelectBg");
    // Inside this block the name box is the panel node and hides the file's box() helper.
    if (engine::Node* box = engine::ui::NodeFinder::find(panel, "backgroundMusic/NodeSelectBg/Panel_1")) {
        const engine::Size size = box->getContentSize();
        // The text size follows the panel: one of 400 by 80 gives a font of 40 and a text area of
        // 380 by 76.
        trackLabel_ = engine::Label::createWithSystemFont("", kRowFont, size.height / 2.0f,
                                                          engine::Size(size.width * 0.95f, size.height * 0.95f),
                                                          engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        if (trackLabel_ != nullptr) {
            trackLabel_->setPosition(engine::Vec2(12.0f, 38.5f));
            trackLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            trackLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
            trackLabel_->setName("txtTrack");
            box->addChild(trackLabel_, 1);
        }
    }
    // Must follow the creation of the label, since changeBackGroundText does nothing without one.
    changeBackGroundText(singleMusic());
    updateMainMenuAudioUI();

    // The table's music.
    tableSwitch_ = ToggleButtonHandler::create(
        engine::ui::NodeFinder::find(panel, "gameplayMusic/gamePlayAudioToggleButton"),
        [this](bool on) { gamePlayaudioToggleCallback(on); }, settings()->getGameSceneBGMEnable());
    tableDefault_ = screen::bindButton(panel, "gameplayMusic/btnDefaultGamePlay", [this] { onDefaultGamePlayMusic(); });
    tableCustom_ = screen::bindButton(panel, "gameplayMusic/btnCustomGamePlay", [this] { onCustomGamePlayMusic(); });
    tableAdd_ = screen::bindButton(panel, "gameplayMusic/btnGamePlayMusicSelect", [this] { pickMultipleBGM(); });
    tableRemove_ = screen::bindButton(panel, "gameplayMusic/removeGamePlayMusicSelect", [this] { removeMultipleBGM(); });
    tableGroup_ = engine::ui::NodeFinder::find(panel, "gameplayMusic/allGamePlayContent");
    playListGroup_ = engine::ui::NodeFinder::find(panel, "gameplayMusic/gamePlayNode");
    enable(tableRemove_, false);
    // No rows exist yet, so this sets only the buttons and groups. updateScrollView repeats it for
    // the rows, but returns early when the layout has no list, and then this call is the one that
    // counts.
    updateGameSceneAudioUI();

    auto* list = engine::ui::NodeFinder::findAs<engine::ui::ScrollView>(panel, "gamePlayNode/Panel_1/playListScrollView");
    rows_.attach(list, nullptr);
    // A copy, so the loop in updateScrollView walks a list of its own even if the game data's list
    // changes meanwhile.
    const std::vector<std::string> copy = gameData()->getPlayList();
    updateScrollView(copy);
    return true;
}

// --- leaving -------------------------------------------------------------------------

void SoundSelectionScene::backButtonPressed() {
    gameData()->openRoute(SceneRoute::Settings);
}

void SoundSelectionScene::onKeyReleased() { backButtonPressed(); }
void SoundSelectionScene::backAction() { backButtonPressed(); }

// --- the menu track --------------------------------------------------------------------

std::string SoundSelectionScene::showLastTwentyCharacter(const std::string& text) {
    if (text.size() <= 20) return text;
    // With 25 plain letters the start is 6 and bytes 6 to 24 remain. Bytes of the form 10xxxxxx
    // continue a UTF-8 character, so a start that lands on one moves on and the result gets
    // shorter than 19. A text of exactly 20 bytes stays whole.
    std::size_t start = text.size() - 19;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    return text.substr(start);
}

void SoundSelectionScene::changeBackGroundText(const std::string& path) {
    if (trackLabel_ != nullptr) trackLabel_->setString(path.empty() ? std::string() : showLastTwentyCharacter(path));
}

void SoundSelectionScene::backGroundaudioToggleCallback(bool on) {
    // Stored before anything else because updateMainMenuAudioUI reads the setting back. The
    // player's own track needs both the custom choice and a stored path; with the choice made but
    // no path, the default track plays.
    settings()->setMainMenuBGMEnable(on);
    if (!on) {
        VNSoundManager::getInstance()->disableSound();
    } else if (settings()->getCustomMainMenuBGMEnable() && !singleMusic().empty()) {
        HostBridge::get()->playAudio(singleMusic(), true);
    } else {
        restartMenuMusic();
    }
    updateMainMenuAudioUI();
}

void SoundSelectionScene::onDefaultBackGroundMusic() {
    // There is no check of the menu switch here: the method relies on updateMainMenuAudioUI
    // keeping this button disabled while the menu music is off, as it would start the default
    // track regardless.
    settings()->setCustomMainMenuBGMEnable(false);
    VNSoundManager::getInstance()->stopBackgroundMusic();
    restartMenuMusic();
    updateMainMenuAudioUI();
}

void SoundSelectionScene::onCustomBackGroundMusic() {
    if (!settings()->getMainMenuBGMEnable()) return;
    settings()->setCustomMainMenuBGMEnable(true);
    // Until a track is picked the default one plays on: the host is never
    // asked to play nothing.
    const std::string track = singleMusic();
    if (!track.empty()) {
        // The game's own music goes off before the host gets the path, so the two do not sound
        // together.
        VNSoundManager::getInstance()->disableSound();
        HostBridge::get()->playAudio(track, true);
    }
    updateMainMenuAudioUI();
}

// True asks for the single menu track, false (in pickMultipleBGM) for play-list tracks. Nothing is
// returned here; the screen is updated through the calls made in registerWithGameData.
void SoundSelectionScene::pickSingleBGM() { HXJniCommunicator::sharedManager()->loadAudioPicker(true); }

void SoundSelectionScene::updateMainMenuAudioUI() {
    const bool on = settings()->getMainMenuBGMEnable();
    const bool custom = settings()->getCustomMainMenuBGMEnable();
    // The button of the current choice is the disabled one: with the music on and custom chosen,
    // default and pick can be pressed and custom cannot. With the music off all three are
    // disabled.
    enable(menuDefault_, on && custom);
    enable(menuCustom_, on && !custom);
    enable(menuPick_, on && custom);
    tint(menuGroup_, on);
    tint(menuTrackGroup_, custom);
    // These follow the choice alone, not the switch, and come after the enabling so that they have
    // the last word on the look. The player still sees which source is chosen while the music is
    // off.
    brighten(menuCustom_, !custom);
    brighten(menuDefault_, custom);
    brighten(menuPick_, custom);
    screen::markChosen(menuCustom_, custom);
    screen::markChosen(menuDefault_, !custom);
}

// --- the table's play list ----------------------------------------------------------

void SoundSelectionScene::gamePlayaudioToggleCallback(bool on) {
    // Unlike the menu switch, this only stores the setting and refreshes the buttons; no track is
    // started or stopped from here.
    settings()->setGameSceneBGMEnable(on);
    updateGameSceneAudioUI();
}

void SoundSelectionScene::onDefaultGamePlayMusic() {
    if (!settings()->getGameSceneBGMEnable()) return;
    settings()->setCustomGamePlayBGMEnable(false);
    updateGameSceneAudioUI();
}

void SoundSelectionScene::onCustomGamePlayMusic() {
    if (!settings()->getGameSceneBGMEnable()) return;
    settings()->setCustomGamePlayBGMEnable(true);
    updateGameSceneAudioUI();
    // Ticks survive a change to the default track and back, because only a rebuild or a touch
    // removes them. The refresh above has just disabled the remove button, so it is enabled again
    // here if ticks remain.
    enable(tableRemove_, !gameData()->getPlayList().empty() && !ticked_.empty());
}

void SoundSelectionScene::pickMultipleBGM() { HXJniCommunicator::sharedManager()->loadAudioPicker(false); }

void SoundSelectionScene::updateGameSceneAudioUI() {
    const bool on = settings()->getGameSceneBGMEnable();
    const bool custom = settings()->getCustomGamePlayBGMEnable();
    tint(playListGroup_, custom);
    tint(tableGroup_, on);
    if (on) {
        enable(tableDefault_, custom);
        enable(tableCustom_, !custom);
        enable(tableAdd_, custom);
        // Disabled whatever is ticked, so a caller that wants the button usable must enable it
        // after this method, not before.
        enable(tableRemove_, false);
    } else {
        for (engine::ui::Widget* button : {tableDefault_, tableCustom_, tableAdd_, tableRemove_}) enable(button, false);
        brighten(tableCustom_, !custom);
        brighten(tableDefault_, custom);
        brighten(tableAdd_, custom);
    }
    screen::markChosen(tableCustom_, custom);
    screen::markChosen(tableDefault_, !custom);
    for (engine::Node* row : rows_.rows()) {
        // Rows take touches only while the table's music is on and custom. Brightness is set
        // afterwards so that disabled rows keep their normal look.
        box(row)->setEnabled(on && custom);
        box(row)->setBright(true);
    }
}

void SoundSelectionScene::enableRemove(bool enabled) { enable(tableRemove_, enabled); }

void SoundSelectionScene::clearTicked() {
    // Each entry owns one reference, taken in checkBoxCallBack. Clearing the vector without the
    // release would leak the boxes.
    for (engine::ui::CheckBox* row : ticked_) row->release();
    ticked_.clear();
}

void SoundSelectionScene::updateScrollView(const std::vector<std::string>& paths) {
    if (rows_.view() == nullptr) return;
    // The old rows go first; the ticked ones stay valid through their extra reference until
    // clearTicked lets go of them. A rebuild therefore always starts with nothing ticked.
    rows_.clear();
    clearTicked();
    const float labelWidth = rows_.view()->getContentSize().width * 0.8f;
    for (const std::string& path : paths) {
        engine::ui::CheckBox* row =
            engine::ui::CheckBox::create("checkBox/Check Box 2.png", "checkBox/Check Box 2.png", "checkBox/Check 2.png",
                                         "checkBox/Check 2.png", "checkBox/Check Box 2.png");
        if (row == nullptr) continue;
        // The label is placed from the box's size, so a box without a width would have its text
        // starting at its own left edge.
        if (row->getContentSize().width <= 0.0f) row->setContentSize(engine::Size(kRowBoxSize, kRowBoxSize));
        // The touch is heard before the box flips itself (see checkBoxCallBack).
        screen::bindButton(row, [this, row] { checkBoxCallBack(row); });
        rows_.add(row);
        // The label shows the path it was given: the game data's list may
        // already be another by the time a delayed rebuild runs.
        const engine::Size box = row->getContentSize();
        engine::Label* label = engine::Label::createWithSystemFont(
            showLastTwentyCharacter(path), kRowFont, 40.0f, engine::Size(labelWidth, 50.0f), engine::TextHAlignment::LEFT,
            engine::TextVAlignment::CENTER);
        if (label != nullptr) {
            // For a box of 70 by 70 this is x 84 and y 35: just right of the box, centred on its
            // height.
            label->setPosition(engine::Vec2(box.width * 1.2f, box.height * 0.5f));
            label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            label->setTextColor(engine::Color4B(0, 0, 0, 255));
            row->addChild(label, 1);
        }
    }
    // Has to wait until the loop is done, as it also sets the enabled state of the new rows. It
    // leaves the remove button disabled, which agrees with the ticks just cleared.
    updateGameSceneAudioUI();
    enableRemove(!ticked_.empty());
    repositionLeaderboardList();
}

void SoundSelectionScene::repositionLeaderboardList() {
    rows_.layOut();
    enableRemove(!gameData()->getPlayList().empty() && !ticked_.empty());
}

void SoundSelectionScene::checkBoxCallBack(engine::ui::CheckBox* row) {
    if (!settings()->getGameSceneBGMEnable() || !settings()->getCustomGamePlayBGMEnable()) return;
    // The lookup keeps a box from being entered, and retained, twice. A first touch finds
    // isSelected false and adds the box; the next finds it true and takes it out.
    const auto it = std::find(ticked_.begin(), ticked_.end(), row);
    // The box still shows its state from before this touch.
    if (row->isSelected()) {
        // The release comes before the erase, since the iterator no longer refers to the box
        // afterwards.
        if (it != ticked_.end()) {
            (*it)->release();
            ticked_.erase(it);
        }
    } else if (it == ticked_.end()) {
        row->retain();
        ticked_.push_back(row);
    }
    enableRemove(!ticked_.empty());
}

void SoundSelectionScene::removeMultipleBGM() {
    if (ticked_.empty()) {
        if (CommonPopup* popup = getCommonPopup())
            popup->show(1, "", "Please select an item in the list.", "OK", "", nullptr, nullptr, 0.0f);
        return;
    }
    // Each ticked row's track leaves the list (the rows are the list's, in
    // its order).
    const std::vector<engine::Node*>& rows = rows_.rows();
    std::vector<std::string> kept;
    const std::vector<std::string>& list = gameData()->getPlayList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Matching is by position, not by path: with A, B, A listed and row 2 ticked, the first A
        // stays and A, B are kept. A track with no row at its index is kept too.
        const bool ticked = i < rows.size() && std::find(ticked_.begin(), ticked_.end(), rows[i]) != ticked_.end();
        if (!ticked) kept.push_back(list[i]);
    }
    // The list above may refer to the game data's own storage, so kept is complete before it is
    // replaced.
    gameData()->storePlayList(kept);
    // Read back instead of reusing kept, so the rows match what the game data now holds. The
    // rebuild also drops the ticks and disables the remove button.
    const std::vector<std::string> copy = gameData()->getPlayList();
    updateScrollView(copy);
}
