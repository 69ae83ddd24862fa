#include <gtest/gtest.h>

#include <string>

#include "host/desktop/TerminalView.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"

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
        director()->advance(1.0f / 60.0f);
    }
    void TearDown() override { director()->reset(); }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // A 100 x 40 button inside `parent`, counting its clicks.
    engine::ui::Button* addButton(engine::Node* parent, const std::string& title, Vec2 at, int& clicks) {
        auto* b = engine::ui::Button::create();
        b->setContentSize(Size(100, 40));
        b->setPosition(at);
        b->setTitleText(title);
        b->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
        parent->addChild(b);
        return b;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(TerminalViewTest, AFingerAtTheButtonsPlaceClicksIt) {
    // The button sits in a moved and scaled panel: its world place is not
    // its position.
    engine::Node* panel = engine::Node::create();
    panel->setPosition(Vec2(400, 300));
    panel->setScale(2.f);
    scene->addChild(panel);
    int play = 0, quit = 0;
    addButton(panel, "Play", Vec2(0, 0), play);
    addButton(scene, "Quit", Vec2(100, 100), quit);

    TerminalView view;
    view.read(scene);
    ASSERT_EQ(view.buttons().size(), 2u);
    for (const char* what : {"play", "1", "PL"}) {
        const TerminalView::Button* b = view.find(what);
        ASSERT_NE(b, nullptr) << what;
        director()->getEventDispatcher()->injectTap(1, b->point);
    }
    EXPECT_EQ(play, 3);
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(view.find("3"), nullptr);
    EXPECT_EQ(view.find("0"), nullptr);
    EXPECT_EQ(view.find("settings"), nullptr);
}

TEST_F(TerminalViewTest, ShowsWhatIsVisibleInTreeOrder) {
    scene->addChild(engine::Label::createWithTTF("Donkey", "Fonts/arial.ttf", 40));
    engine::Node* hidden = engine::Node::create();
    hidden->setVisible(false);
    hidden->addChild(engine::Label::createWithTTF("Secret", "Fonts/arial.ttf", 20));
    int clicks = 0;
    addButton(hidden, "Hidden", Vec2(0, 0), clicks);
    scene->addChild(hidden);
    auto* off = addButton(scene, "Later", Vec2(10, 10), clicks);
    off->setEnabled(false);
    addButton(scene, "", Vec2(300, 10), clicks)->setName("btnBack");

    TerminalView view;
    view.read(scene);
    EXPECT_EQ(view.render(), "== menu ==\nDonkey\n[1] Later (disabled)\n[2] btnBack\n");
    view.read(nullptr);
    EXPECT_TRUE(view.buttons().empty());
}

}  // namespace
