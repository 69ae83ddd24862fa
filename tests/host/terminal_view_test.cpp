#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/desktop/ReadableName.h"
#include "host/desktop/TerminalView.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "ui/ScreenBindings.h"
#include "ui/ToggleButtonHandler.h"

using desktop::TerminalView;
using engine::Size;
using engine::Vec2;

namespace {

class TerminalViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        scene = engine::Scene::create();
        scene->setName("menu");
        director()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        view.read(nullptr);
        director()->reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frame() { director()->advance(1.0f / 60.0f); }
    static void tapAt(const Vec2& at) { director()->getEventDispatcher()->injectTap(1, at); }

    // A 100 x 40 button inside `parent`, counting its clicks.
    engine::ui::Button* addButton(engine::Node* parent, const std::string& title, Vec2 at, int* clicks = nullptr) {
        auto* b = engine::ui::Button::create();
        b->setContentSize(Size(100, 40));
        b->setPosition(at);
        b->setTitleText(title);
        if (clicks) b->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
        parent->addChild(b);
        return b;
    }
    static engine::ui::Text* addText(engine::Node* parent, const std::string& text, const std::string& name = "") {
        auto* t = engine::ui::Text::create(text, "Fonts/arial.ttf", 20);
        t->setName(name);
        parent->addChild(t);
        return t;
    }
    // A list 300 wide and `height` high over `inner` units of rows.
    engine::ui::ScrollView* addList(const std::string& name, float height, float inner) {
        auto* list = engine::ui::ScrollView::create();
        list->setName(name);
        list->setContentSize(Size(300, height));
        list->setPosition(Vec2(100, 100));
        list->setInnerContainerSize(Size(300, inner));
        scene->addChild(list);
        return list;
    }
    // A row `y` up the list: a panel taking its touches, its words, and a
    // button; both count their clicks.
    engine::ui::Layout* addRow(engine::Node* list, const std::string& words, const std::string& button, float y,
                               int* rowClicks = nullptr, int* buttonClicks = nullptr) {
        auto* row = engine::ui::Layout::create();
        row->setContentSize(Size(300, 30));
        row->setPosition(Vec2(0, y));
        row->setTouchEnabled(true);
        row->setSwallowTouches(false);
        if (rowClicks) row->addClickEventListener([rowClicks](engine::Ref*) { ++*rowClicks; });
        addText(row, words)->setPosition(Vec2(60, 15));
        addButton(row, button, Vec2(250, 15), buttonClicks)->setContentSize(Size(80, 30));
        list->addChild(row);
        return row;
    }
    std::string render() {
        view.read(scene);
        return view.render();
    }
    // A pop-up on the scene whose blanket takes every touch over `blanketSize` from the corner.
    engine::Layer* addBlanketPopup(const Size& blanketSize) {
        engine::Layer* popup = engine::Layer::create();
        popup->setName("AlertPopup");
        auto* blanket = engine::ui::Layout::create();
        blanket->setContentSize(blanketSize);
        blanket->setTouchEnabled(true);
        popup->addChild(blanket);
        scene->addChild(popup);
        return popup;
    }

    engine::Scene* scene = nullptr;
    TerminalView view;
};

TEST_F(TerminalViewTest, AFingerAtTheControlsPlaceActsOnIt) {
    // The button sits in a moved and scaled panel: its world place is not
    // its position.
    engine::Node* panel = engine::Node::create();
    panel->setPosition(Vec2(400, 300));
    panel->setScale(2.f);
    scene->addChild(panel);
    int play = 0, quit = 0;
    addButton(panel, "Play", Vec2(0, 0), &play);
    addButton(scene, "Quit", Vec2(100, 100), &quit);
    auto* box = engine::ui::CheckBox::create();
    box->setContentSize(Size(30, 30));
    box->setPosition(Vec2(300, 100));
    scene->addChild(box);

    view.read(scene);
    ASSERT_EQ(view.controls().size(), 3u);
    for (const char* what : {"play", "1", "PL"}) {
        const TerminalView::Control* c = view.find(what);
        ASSERT_NE(c, nullptr) << what;
        tapAt(c->point);
    }
    EXPECT_EQ(play, 3);
    EXPECT_EQ(quit, 0);
    tapAt(view.find("3")->point);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(view.find("4"), nullptr);
    EXPECT_EQ(view.find("0"), nullptr);
    EXPECT_EQ(view.find("settings"), nullptr);
    EXPECT_EQ(view.find(""), nullptr);
}

TEST_F(TerminalViewTest, ButtonsAreShownByWhatTheyShow) {
    // A title; else the words on the button; else its picture; else its name.
    addButton(scene, "Play", Vec2(60, 300));
    addText(addButton(scene, "", Vec2(180, 300)), "INVITE");
    addButton(scene, "", Vec2(300, 300))->loadTextures("Assets/btn_close.png", "", "");
    addButton(scene, "", Vec2(420, 300))->setName("btnLeaderBoard");
    addButton(scene, "", Vec2(540, 300));
    // A menu item: a panel that takes touches, its words beside its button.
    auto* item = engine::ui::Layout::create();
    item->setContentSize(Size(200, 50));
    item->setPosition(Vec2(100, 100));
    item->setTouchEnabled(true);
    item->addClickEventListener([](engine::Ref*) {});
    addText(item, "Settings");
    addButton(item, "", Vec2(100, 25))->setName("btnItem");
    scene->addChild(item);
    // A panel that takes touches and holds only words is pressed by its words.
    auto* row = engine::ui::Layout::create();
    row->setContentSize(Size(200, 50));
    row->setPosition(Vec2(100, 200));
    row->setTouchEnabled(true);
    row->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType) {});
    addText(row, "Bob");
    scene->addChild(row);
    // A disabled one says so.
    addButton(scene, "Later", Vec2(660, 300))->setEnabled(false);

    EXPECT_EQ(render(),
              "== menu ==\n"
              "[1] Play\n"
              "[2] INVITE\n"
              "[3] close\n"
              "[4] leader board\n"
              "[5] button\n"
              "[6] Settings\n"
              "[7] Bob\n"
              "[8] Later (disabled)\n");
}

TEST_F(TerminalViewTest, EveryKindOfControlShowsItsState) {
    addText(scene, "Profile");
    addText(scene, "1,250", "txtCoins");  // a number says what it counts
    addText(scene, "7", "Text_3");        // unless its name tells nothing
    engine::Node* hidden = engine::Node::create();
    hidden->setVisible(false);
    addText(hidden, "Secret");
    addButton(hidden, "Hidden", Vec2(0, 0));
    scene->addChild(hidden);
    engine::Node* faded = engine::Node::create();
    faded->setCascadeOpacityEnabled(true);
    faded->setOpacity(0);
    addText(faded, "Faded");
    scene->addChild(faded);

    // A check box named by the text beside it.
    engine::Node* remember = engine::Node::create();
    auto* box = engine::ui::CheckBox::create();
    box->setContentSize(Size(30, 30));
    box->setSelected(true);
    remember->addChild(box);
    addText(remember, "Remember me");
    scene->addChild(remember);
    auto* name = engine::ui::TextField::create("Your name", "Fonts/arial.ttf", 20);
    name->setContentSize(Size(200, 40));
    name->setPosition(Vec2(300, 200));
    scene->addChild(name);
    auto* secret = engine::ui::TextField::create("Password", "Fonts/arial.ttf", 20);
    secret->setContentSize(Size(200, 40));
    secret->setPosition(Vec2(300, 300));
    secret->setPasswordEnabled(true);
    secret->setString("abc");
    scene->addChild(secret);
    auto* volume = engine::ui::Slider::create();
    volume->setContentSize(Size(200, 20));
    volume->setName("sliderVolume");
    volume->setPosition(Vec2(300, 400));
    volume->setPercent(40);
    scene->addChild(volume);

    // A pop-up over the screen.
    engine::Layer* popup = engine::Layer::create();
    popup->setName("MessagePopup");
    addText(popup, "Are you sure?");
    addButton(popup, "YES", Vec2(500, 100));
    scene->addChild(popup);

    EXPECT_EQ(render(),
              "== menu ==\n"
              "Profile\n"
              "coins: 1,250\n"
              "7\n"
              "[1] [x] Remember me\n"
              "[2] text field: (Your name)\n"
              "[3] text field: \"***\"\n"
              "[4] slider volume: 40%\n"
              "-- pop-up --\n"
              "  Are you sure?\n"
              "  [5] YES\n"
              "-- end of pop-up --\n");

    // A tap opens the keyboard; what is typed shows, and who has the keyboard.
    view.read(scene);
    tapAt(view.find("2")->point);
    name->insertText("Bob");
    box->setSelected(false);
    const std::string now = render();
    EXPECT_NE(now.find("[1] [ ] Remember me\n"), std::string::npos) << now;
    EXPECT_NE(now.find("[2] text field: \"Bob\" (keyboard open)\n"), std::string::npos) << now;
}

// A choice shows its chosen button as one that takes no touch; the screen's
// mark tells it from a button that is only unavailable.
TEST_F(TerminalViewTest, TheChosenOptionOfAChoiceIsSelectedNotDisabled) {
    engine::ui::Button* male = addButton(scene, "MALE", Vec2(100, 100));
    addButton(scene, "FEMALE", Vec2(300, 100));
    engine::ui::Button* save = addButton(scene, "SAVE", Vec2(500, 100));
    male->setEnabled(false);
    screen::markChosen(male, true);
    save->setEnabled(false);
    EXPECT_EQ(render(), "== menu ==\n[1] MALE (selected)\n[2] FEMALE\n[3] SAVE (disabled)\n");
    // Chosen elsewhere, it is only a button again.
    male->setEnabled(true);
    screen::markChosen(male, false);
    EXPECT_EQ(render(), "== menu ==\n[1] MALE\n[2] FEMALE\n[3] SAVE (disabled)\n");
}

TEST_F(TerminalViewTest, APopUpSlidBesideTheScreenIsClosed) {
    // A drop-down that closes by sliding out of sight, not by hiding.
    engine::Node* menu = engine::Node::create();
    menu->setName("MenuPopup");
    engine::Node* layout = engine::Node::create();  // its layout, named after it
    layout->setName("MenuPopupLayout");
    addButton(layout, "Settings", Vec2(100, 100));
    menu->addChild(layout);
    // It sits in the screen layout's place holder, named after it: one pop-up.
    engine::Node* place = engine::Node::create();
    place->setName("menuPopup_PH");
    place->addChild(menu);
    scene->addChild(place);
    EXPECT_EQ(render(), "== menu ==\n-- pop-up --\n  [1] Settings\n-- end of pop-up --\n");
    menu->setPosition(Vec2(0, 2.f * director()->getVisibleSize().height));
    EXPECT_EQ(render(), "== menu ==\n");
}

TEST_F(TerminalViewTest, WhatLiesUnderAPopUpsBlanketIsCovered) {
    int behind = 0;
    addButton(scene, "Play", Vec2(100, 100), &behind);
    addButton(scene, "Quit", Vec2(500, 100), &behind);
    // The pop-up's blanket takes every touch on its half of the screen.
    engine::Layer* popup = addBlanketPopup(Size(300, 640));
    addButton(popup, "OK", Vec2(150, 300));

    EXPECT_EQ(render(),
              "== menu ==\n[1] Play (covered)\n[2] Quit\n-- pop-up --\n  [3] OK\n-- end of pop-up --\n");
    // The finger agrees.
    tapAt(view.find("1")->point);
    EXPECT_EQ(behind, 0);
    tapAt(view.find("2")->point);
    EXPECT_EQ(behind, 1);
    popup->setVisible(false);
    EXPECT_EQ(render(), "== menu ==\n[1] Play\n[2] Quit\n");
}

TEST_F(TerminalViewTest, ATitleNamesTheControlAFingerCanReachFirst) {
    // The screen's OKAY under a pop-up that has an OKAY of its own.
    int under = 0, over = 0;
    addButton(scene, "Okay", Vec2(100, 100), &under);
    addButton(scene, "Okay now", Vec2(100, 300), &under);
    addButton(addBlanketPopup(Size(300, 640)), "OKAY", Vec2(150, 500), &over);
    view.read(scene);

    const TerminalView::Control* okay = view.find("okay");
    ASSERT_NE(okay, nullptr);
    EXPECT_FALSE(okay->covered);
    tapAt(okay->point);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Only covered ones match: the first of them, told as covered.
    const TerminalView::Control* part = view.find("now");
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->covered);
}

// A blanket around a panel (a chat's, a menu's) closes it where it shows:
// the finger touches it beside the panel, not under it.
TEST_F(TerminalViewTest, ABlanketAroundAPanelIsTouchedWhereItShows) {
    const Size screen = director()->getVisibleSize();
    int closed = 0;
    engine::ui::Button* blanket = addButton(scene, "", Vec2(screen.width / 2.f, screen.height / 2.f), &closed);
    blanket->setName("blanket");
    blanket->setContentSize(screen);
    // The panel takes every touch over the blanket's middle.
    auto* panel = engine::ui::Layout::create();
    panel->setContentSize(Size(screen.width * 0.8f, screen.height * 0.8f));
    panel->setPosition(Vec2(screen.width * 0.1f, screen.height * 0.1f));
    panel->setTouchEnabled(true);
    scene->addChild(panel);

    EXPECT_EQ(render(), "== menu ==\n[1] blanket\n");
    tapAt(view.find("blanket")->point);
    EXPECT_EQ(closed, 1);
    // Wholly under the panel, it is covered.
    blanket->setContentSize(Size(screen.width * 0.5f, screen.height * 0.5f));
    EXPECT_EQ(render(), "== menu ==\n[1] blanket (covered)\n");
}

TEST_F(TerminalViewTest, NumbersStayWithTheirControlsWhileTheScreenLives) {
    engine::ui::Button* first = addButton(scene, "One", Vec2(60, 100));
    addButton(scene, "Two", Vec2(180, 100));
    view.read(scene);
    // One goes away for a while, a new button comes before Two: Two keeps 2.
    first->setVisible(false);
    auto* zero = engine::ui::Button::create();
    zero->setTitleText("Zero");
    scene->addChild(zero, -1);
    EXPECT_EQ(render(), "== menu ==\n[3] Zero\n[2] Two\n");
    first->setVisible(true);
    EXPECT_EQ(render(), "== menu ==\n[3] Zero\n[1] One\n[2] Two\n");

    // Another screen numbers its own controls from 1.
    engine::Scene* next = engine::Scene::create();
    next->setName("next");
    addButton(next, "Three", Vec2(60, 100));
    view.read(next);
    EXPECT_EQ(view.render(), "== next ==\n[1] Three\n");
}

TEST_F(TerminalViewTest, AListShowsTheRowsInItsWindowAndTheirControls) {
    engine::ui::ScrollView* list = addList("friendList", 100, 300);
    int invited = 0, rowsTapped = 0;
    for (int i = 0; i < 10; ++i)
        addRow(list, "Friend " + std::to_string(i + 1), "INVITE", 270.f - 30.f * static_cast<float>(i), &rowsTapped,
               i == 0 ? &invited : nullptr);
    EXPECT_EQ(render(),
              "== menu ==\n"
              "[1] list friend list: rows 1-4 of 10 (scroll 1 down for more)\n"
              "  [2] Friend 1 · [3] INVITE\n"
              "  [4] Friend 2 · [5] INVITE\n"
              "  [6] Friend 3 · [7] INVITE\n"
              "  [8] Friend 4 · [9] INVITE\n");
    // A row is touched on its panel; a button in it by its own number.
    tapAt(view.find("2")->point);
    tapAt(view.find("3")->point);
    EXPECT_EQ(rowsTapped, 1);
    EXPECT_EQ(invited, 1);
    EXPECT_EQ(view.find("Friend 2")->number, 4);

    // Scrolled to its end, the last rows show; the first keep their numbers.
    list->jumpToBottom();
    const std::string bottom = render();
    EXPECT_NE(bottom.find("rows 7-10 of 10 (scroll 1 up for more)\n"), std::string::npos) << bottom;
    EXPECT_NE(bottom.find("\n  [16] Friend 10 · [17] INVITE\n"), std::string::npos) << bottom;
    list->jumpToTop();
    EXPECT_NE(render().find("\n  [2] Friend 1 · [3] INVITE\n"), std::string::npos);

    // Under a pop-up, the row and its button are covered, said once.
    addBlanketPopup(Size(960, 640));
    const std::string covered = render();
    EXPECT_NE(covered.find("\n  [2] Friend 1 · [3] INVITE (covered)\n"), std::string::npos) << covered;
}

TEST_F(TerminalViewTest, ARowRebuiltWithTheSameWordsKeepsItsNumber) {
    // A chat fills its list again with new bubbles when a partner is pressed.
    engine::ui::ScrollView* list = addList("messageList", 120, 120);
    auto fill = [&](const std::vector<std::string>& lines) {
        list->removeAllChildren();
        for (std::size_t i = 0; i < lines.size(); ++i) addRow(list, lines[i], "REPLY", 90.f - 30.f * static_cast<float>(i));
    };
    fill({"hello", "hello", "bye"});
    const std::string before = render();
    EXPECT_NE(before.find("  [2] hello · [3] REPLY\n  [4] hello · [5] REPLY\n  [6] bye · [7] REPLY\n"),
              std::string::npos)
        << before;
    fill({"hello", "hello", "bye"});
    EXPECT_EQ(render(), before);
    // New words are a new row; equal rows keep their order's numbers.
    fill({"hello", "see you", "hello", "bye"});
    const std::string after = render();
    EXPECT_NE(after.find("  [2] hello · [3] REPLY\n  [8] see you · [9] REPLY\n  [4] hello · [5] REPLY\n"
                         "  [6] bye · [7] REPLY\n"),
              std::string::npos)
        << after;
}

TEST_F(TerminalViewTest, ASwitchShowsWhereItStandsAndWhereItGoes) {
    engine::Node* base = engine::LayoutLoader::createNode("CommonBlueBaseScreen.csb");
    engine::Node* layout = engine::LayoutLoader::createNode("SoundSettings.csb");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(layout, nullptr);
    scene->addChild(base);
    scene->addChild(layout);
    engine::Node* node = engine::ui::NodeFinder::find(layout, "backGroundAudioToggleButton");
    ASSERT_NE(node, nullptr);
    bool state = false;
    auto handler = ToggleButtonHandler::create(node, [&state](bool on) { state = on; }, false);
    ASSERT_NE(handler, nullptr);
    frame();

    view.read(scene);
    const TerminalView::Control* music = view.find("music");
    ASSERT_NE(music, nullptr) << view.render();
    EXPECT_EQ(music->kind, TerminalView::Kind::Switch);
    EXPECT_FALSE(music->on);
    // Its title is the text beside it; the screen's back button says what is on it.
    EXPECT_NE(view.render().find("switch Menu music: off\n"), std::string::npos) << view.render();
    EXPECT_NE(view.find("BACK"), nullptr);

    tapAt(music->point);
    view.read(scene);
    EXPECT_TRUE(view.find("music")->on);  // moving towards on
    director()->advance(0.5f);
    view.read(scene);
    EXPECT_TRUE(view.find("music")->on);
    EXPECT_TRUE(state);
}

TEST(ReadableName, NamesBecomeWords) {
    const struct {
        const char* name;
        const char* words;
    } cases[] = {
        {"btnBasic", "basic"},
        {"Assets/btn_close.png", "close"},
        {"txtTotalCoinsValue", "total coins"},
        {"Player_icon_AI_Male.png", "player ai male"},
        {"btnFbShare", "fb share"},
        {"btn", "btn"},
        {"Button_12", "12"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(desktop::readableName(c.name), c.words) << c.name;
    // Only telling words, or nothing.
    EXPECT_EQ(desktop::readableName("txt", true), "");
    EXPECT_EQ(desktop::readableName("Text_12", true), "");
    EXPECT_EQ(desktop::readableName("txtCoins", true), "coins");
    EXPECT_EQ(desktop::readableScreenName("MainMenuScene"), "main menu");
    EXPECT_EQ(desktop::readableScreenName("LeadeboardScreen"), "leaderboard");  // the word, not the class's spelling
}

}  // namespace
