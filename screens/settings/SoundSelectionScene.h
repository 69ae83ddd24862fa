#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/FramedScreen.h"
#include "ui/ScrollList.h"
#include "ui/ToggleButtonHandler.h"

namespace engine {
class Label;
namespace ui {
class CheckBox;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

// The music of the menus and of the table: each on or off, the default
// track or the player's own (one menu track, a play list for the table),
// picked with the host's music picker. While it exists it is the game
// data's sound screen, which the picker's answers update.
class SoundSelectionScene : public FramedScreen {
public:
    static constexpr const char* kLayout = "SoundSettings.csb";
    static constexpr const char* kRowFont = "Fonts/arial.ttf";

    static SoundSelectionScene* createScene();

    // The menu track's path on its label (its display form).
    void changeBackGroundText(const std::string& path);
    // One row with a check box per path.
    void updateScrollView(const std::vector<std::string>& paths);
    // The last 19 bytes of a text longer than 20 (never a cut character:
    // the cut moves forward to the next character), else the text itself.
    static std::string showLastTwentyCharacter(const std::string& text);

    // Switches and buttons.
    void backGroundaudioToggleCallback(bool on);
    void gamePlayaudioToggleCallback(bool on);
    void onDefaultBackGroundMusic();
    void onCustomBackGroundMusic();
    void pickSingleBGM();
    void onDefaultGamePlayMusic();
    void onCustomGamePlayMusic();
    void pickMultipleBGM();
    void removeMultipleBGM();
    void backButtonPressed();
    void onKeyReleased();
    void checkBoxCallBack(engine::ui::CheckBox* row);
    // Opens the settings (nothing calls it).
    void backAction();

    void updateMainMenuAudioUI();
    void updateGameSceneAudioUI();
    void repositionLeaderboardList();

    engine::Label* getTrackLabel() const { return trackLabel_; }
    // The rows' check boxes, in play-list order.
    std::vector<engine::ui::CheckBox*> getRows() const;
    const std::vector<engine::ui::CheckBox*>& getTicked() const { return ticked_; }
    engine::ui::ScrollView* getPlayList() const { return rows_.view(); }

protected:
    SoundSelectionScene();
    ~SoundSelectionScene() override;
    bool build();

private:
    void registerWithGameData();
    void clearTicked();
    void enableRemove(bool enabled);

    engine::ui::Widget* menuDefault_ = nullptr;
    engine::ui::Widget* menuCustom_ = nullptr;
    engine::ui::Widget* menuPick_ = nullptr;
    engine::Node* menuGroup_ = nullptr;
    engine::Node* menuTrackGroup_ = nullptr;
    engine::ui::Widget* tableDefault_ = nullptr;
    engine::ui::Widget* tableCustom_ = nullptr;
    engine::ui::Widget* tableAdd_ = nullptr;
    engine::ui::Widget* tableRemove_ = nullptr;
    engine::Node* tableGroup_ = nullptr;
    engine::Node* playListGroup_ = nullptr;
    engine::Label* trackLabel_ = nullptr;
    ScrollList rows_;                             // check boxes, in play-list order
    std::vector<engine::ui::CheckBox*> ticked_;   // retained, in the order ticked
    std::unique_ptr<ToggleButtonHandler> menuSwitch_;
    std::unique_ptr<ToggleButtonHandler> tableSwitch_;
};
