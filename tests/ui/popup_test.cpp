/*
 * Checks the message popup that a screen carries: which messages may replace one another, when the
 * callbacks run in relation to the closing clip, who gets the back key, and how texts and box are
 * fitted. The fixture shows a plain screen and takes the popup from it. A test shows a message,
 * then sets its type in a separate call, since show leaves the recorded type as it was. Time moves
 * only through advance, so a test steps past the opening and closing clips itself.
 */
#include <gtest/gtest.h>

#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenBindings.h"
#include "ui/ScreenServices.h"

namespace {

class PopupTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screen = PlainScreen::create();
        show(screen);
        popup = screen->getCommonPopup();
        ASSERT_NE(popup, nullptr);
    }
    // The button groups sit under "center", so paths are given from there, for example
    // "oneButton/btnOK".
    engine::Node* button(const char* path) {
        return engine::ui::NodeFinder::find(popup, std::string("center/") + path);
    }
    // Shows a message with one button and no delay. Its type stays whatever was recorded before.
    void showOne(const std::string& title, CommonPopup::Callback ok = nullptr) {
        popup->show(1, title, "text", "ok", "", std::move(ok), nullptr, 0.0f);
    }
    // One frame more than the clip: 16 / 60 is about 0.267 s against 0.25 s, so a step of kClip
    // ends the clip and half a step does not.
    static constexpr float kClip = 16.0f / 60.0f;  // "Disappear" runs 15 frames
    PlainScreen* screen = nullptr;
    CommonPopup* popup = nullptr;
};

TEST_F(PopupTest, StartsHiddenWithBothGroups) {
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getRecentPopupType(), 0);
}

// For each type a first message is on screen when a second one arrives. Types 1, 2, 3, 4, 9 and 10
// keep the first; 0, 5 and 8 let the second replace it.
TEST_F(PopupTest, BlockingTypesRefuseANewMessageOthersGiveWay) {
    struct Case {
        int type;
        bool refused;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, false},
                 {8, false}, {9, true}, {10, true}};
    int called = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type is cleared before hide, because a type that cannot be dismissed would ignore
        // the call and the message would stay for the next row.
        popup->setRecentPopupType(0);
        popup->hide();
        advance(0.5f);
        // The counting type needs seconds left, or it closes at once.
        ScreenServices::getInstance()->networkChangedSecondsLeft = [] { return 5; };
        showOne("first");
        popup->setRecentPopupType(c.type);
        screen->getLoadingIndicator()->show("busy");
        popup->show(1, "second", "text", "ok", "", [&called] { ++called; }, nullptr, 0.0f);
        // The indicator goes either way.
        EXPECT_FALSE(screen->getLoadingIndicator()->isVisible());
        EXPECT_EQ(popup->getTitleText()->getString(), c.refused ? "first" : "second");
        // The recorded type is the same whether the new message was refused or taken.
        EXPECT_EQ(popup->getRecentPopupType(), c.type);
        ScreenServices::getInstance()->networkChangedSecondsLeft = nullptr;
        popup->setRecentPopupType(0);
    }
    // No button was pressed, so neither showing nor replacing a message may run the callback.
    EXPECT_EQ(called, 0);
}

TEST_F(PopupTest, OkRunsItsCallbackAfterTheClosingClip) {
    int called = 0;
    showOne("t", [&called] { ++called; });
    // Lets the opening clip finish before the button is tapped.
    advance(0.5f);
    tap(button("oneButton/btnOK"));
    // About 0.133 s into a clip of 0.25 s: the message is still visible and the callback has not
    // run. The next step brings the total to 0.4 s.
    advance(kClip / 2);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(popup->isVisible());
    advance(kClip);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(popup->isVisible());
}

// The callback runs at the end of closing and shows a new message from inside it. The popup must
// not hide itself after the callback, or the second message would vanish at once.
TEST_F(PopupTest, AMessageShownFromTheOkCallbackStaysOnScreen) {
    showOne("first", [this] {
        popup->show(1, "second", "text", "ok", "", nullptr, nullptr, 0.0f);
        popup->setRecentPopupType(CommonPopupTypeConnectionLost);
    });
    advance(0.5f);
    tap(button("oneButton/btnOK"));
    advance(1.0f);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getTitleText()->getString(), "second");
}

TEST_F(PopupTest, CancelHidesThenCallsBack) {
    // Starts at the opposite of the expected value, so the test also fails if the cancel callback
    // does not run.
    bool visibleInCallback = true;
    bool okCalled = false;
    popup->show(2, "t", "x", "yes", "no", [&okCalled] { okCalled = true; },
                [&] { visibleInCallback = popup->isVisible(); }, 0.0f);
    advance(0.5f);
    tap(button("twoButton/btnCancel"));
    advance(1.0f);
    EXPECT_FALSE(visibleInCallback);
    EXPECT_FALSE(okCalled);
    EXPECT_FALSE(popup->isVisible());
}

// This type has no closing step: a press calls back at once, the message stays, and the callback
// is kept for the next press. Even hide leaves both the message and its type in place.
TEST_F(PopupTest, UpdateRequiredStaysAndCallsBackAtEveryPress) {
    int called = 0;
    showOne("Update", [&called] { ++called; });
    popup->setRecentPopupType(CommonPopupTypeUpdateRequired);
    advance(0.5f);
    tap(button("oneButton/btnOK"));
    EXPECT_EQ(called, 1);  // at once, no closing clip
    advance(1.0f);
    tap(button("oneButton/btnOK"));
    advance(1.0f);
    EXPECT_EQ(called, 2);
    popup->hide();
    advance(1.0f);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeUpdateRequired);
}

// The back key answers the message on screen before the screen under it
// hears the key: as its cancel button, or its only button; a message that
// cannot be dismissed keeps it and stays.
TEST_F(PopupTest, TheBackKeyAnswersTheMessageBeforeTheScreenHearsIt) {
    int screenHeard = 0;
    screen::bindBackKey(screen, [&screenHeard] { ++screenHeard; });
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    struct Case {
        int buttons;
        int type;
        int ok, cancel;
        bool staysOpen;
    } cases[] = {{2, CommonPopupTypeNone, 0, 1, false},
                 {2, CommonPopupTypeAlert, 0, 1, false},
                 {1, CommonPopupTypeNone, 1, 0, false},
                 {1, CommonPopupTypeUpdateRequired, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons << " button(s), type " << c.type);
        int ok = 0, cancel = 0;
        // Fresh counters for each row show which button the key stood for: cancel with two
        // buttons, the only button with one, and none for the type that stays open.
        popup->show(c.buttons, "t", "x", "yes", "no", [&ok] { ++ok; }, [&cancel] { ++cancel; }, 0.0f);
        popup->setRecentPopupType(c.type);
        advance(0.5f);
        events->injectBackKey();
        advance(1.0f);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(popup->isVisible(), c.staysOpen);
        EXPECT_EQ(screenHeard, 0);
        // Without clearing the type first, the last row's message would ignore hide and stay on
        // screen.
        popup->setRecentPopupType(CommonPopupTypeNone);
        popup->hide();
        advance(1.0f);
    }

    // Once answered, the closing message waits for that answer: the key
    // neither changes it nor reaches the screen.
    int ok = 0, cancel = 0;
    popup->show(2, "t", "x", "yes", "no", [&ok] { ++ok; }, [&cancel] { ++cancel; }, 0.0f);
    advance(0.5f);
    tap(button("twoButton/btnOK"));
    // OK has been tapped but its clip is still running. The key must not turn the answer into a
    // cancel, nor pass through to the screen.
    events->injectBackKey();
    advance(1.0f);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(screenHeard, 0);

    // Closed, the key is the screen's; so it is while the screen is busy.
    events->injectBackKey();
    EXPECT_EQ(screenHeard, 1);
    popup->show(2, "t", "x", "yes", "no", nullptr, [&cancel] { ++cancel; }, 0.0f);
    // The indicator is shown after the message because show takes it away. With it up, the key
    // goes to the screen and the message is left unanswered.
    screen->getLoadingIndicator()->show("busy");
    events->injectBackKey();
    advance(1.0f);
    EXPECT_EQ(screenHeard, 2);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(popup->isVisible());
}

// The text is written as soon as the type is set and is then refreshed as time passes, asking the
// hook for the seconds each time. At 0 the type is cleared, and the last second of the test leaves
// room for the closing clip.
TEST_F(PopupTest, NetworkChangedCountsDownAndClosesItself) {
    int left = 2;
    ScreenServices::getInstance()->networkChangedSecondsLeft = [&left] { return left; };
    showOne("Network");
    popup->setRecentPopupType(CommonPopupTypeNetworkChanged);
    EXPECT_EQ(popup->getDescriptionText()->getString(), "Please wait..\n2 sec");
    left = 1;
    advance(0.55f);
    EXPECT_EQ(popup->getDescriptionText()->getString(), "Please wait..\n1 sec");
    EXPECT_TRUE(popup->isVisible());
    left = 0;
    advance(0.5f);
    EXPECT_EQ(popup->getRecentPopupType(), 0);
    advance(1.0f);
    EXPECT_FALSE(popup->isVisible());
}

// Closing by hide is not an answer: the callback is dropped without being run and the recorded
// type goes back to 0.
TEST_F(PopupTest, HideEmptiesTheCallbacksAndRecordsNone) {
    int called = 0;
    showOne("t", [&called] { ++called; });
    popup->setRecentPopupType(CommonPopupTypeAlert);
    popup->hide();
    advance(1.0f);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getRecentPopupType(), 0);
    EXPECT_EQ(called, 0);
}

// The OK text as passed to show, the label expected from it, and whether the icon shows.
struct LabelCase {
    int buttons;
    const char* ok;
    const char* label;  // on the group's OK button
    bool icon;
};

class PopupLabels : public PopupTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(PopupLabels, OkTextIsCapitalisedAndAnFbPrefixBecomesTheIcon) {
    const LabelCase& c = GetParam();
    popup->show(c.buttons, "t", "x", c.ok, "later", nullptr, nullptr, 0.0f);
    engine::ui::Text* label = c.buttons == 2 ? popup->getTwoButtonOkLabel() : popup->getOneButtonOkLabel();
    EXPECT_EQ(label->getString(), c.label);
    EXPECT_EQ(popup->getSocialIcon()->isVisible(), c.icon);
    EXPECT_EQ(popup->getTwoButtonGroup()->isVisible(), c.buttons == 2);
    EXPECT_EQ(popup->getOneButtonGroup()->isVisible(), c.buttons == 1);
    if (c.buttons == 2) {
        EXPECT_EQ(popup->getCancelLabel()->getString(), "LATER");
    }
}

// In the two-button group a leading "fb", in any case, is cut off and turned into the icon:
// "fbShare" gives "SHARE", and "Fb" leaves an empty label. A lone "f" is no prefix. With one
// button the prefix stays in the text, as "FBSHARE". The two bytes of the accented letter are left
// as they are.
INSTANTIATE_TEST_SUITE_P(Texts, PopupLabels,
                         testing::Values(LabelCase{2, "fbShare", "SHARE", true}, LabelCase{2, "Fb", "", true},
                                         LabelCase{2, "f", "F", false}, LabelCase{1, "fbShare", "FBSHARE", false},
                                         LabelCase{1, "caf\xC3\xA9", "CAF\xC3\xA9", false}));

TEST_F(PopupTest, TheBoxGrowsForALongTextAndReturnsForAShortOne) {
    const engine::Size box = popup->getBox()->getContentSize();
    const engine::Vec2 title = popup->getTitleText()->getPosition();
    const engine::Vec2 buttons = popup->getOneButtonGroup()->getPosition();

    popup->show(1, "t", "1\n2\n3\n4\n5\n6\n7\n8", "ok", "", nullptr, nullptr, 0.0f);
    const float h = popup->getDescriptionText()->getContentSize().height;
    ASSERT_GT(h, 222.0f);
    // The height beyond 222 goes to the box, and half of it to each side: for a text 300 high, d
    // is 78, the box grows by 78, the title moves up by 39 and the buttons move down by 39.
    const float d = h - 222.0f;
    EXPECT_NEAR(popup->getBox()->getContentSize().height, box.height + d, 1e-3);
    EXPECT_NEAR(popup->getTitleText()->getPositionY(), title.y + d / 2, 1e-3);
    EXPECT_NEAR(popup->getOneButtonGroup()->getPositionY(), buttons.y - d / 2, 1e-3);

    popup->show(1, "t", "short", "ok", "", nullptr, nullptr, 0.0f);
    ASSERT_LE(popup->getDescriptionText()->getContentSize().height, 222.0f);
    // Compared exactly, since a short text has to bring back the original size and places with no
    // remainder from the long one.
    EXPECT_EQ(popup->getBox()->getContentSize().height, box.height);
    EXPECT_EQ(popup->getTitleText()->getPosition(), title);
    EXPECT_EQ(popup->getOneButtonGroup()->getPosition(), buttons);
}

TEST_F(PopupTest, AWideTextIsShrunkToTheBox) {
    const float boxWidth = popup->getBox()->getContentSize().width;
    popup->show(1, "t", std::string(120, 'W'), "ok", "", nullptr, nullptr, 0.0f);
    const float width = popup->getDescriptionText()->getContentSize().width;
    // Makes sure the test text is really wide enough to need shrinking. The scale then makes it
    // 0.95 of the box: for a box of 1000 and a text of 2000 it would be 0.475.
    ASSERT_GT(width, 0.9f * boxWidth);
    EXPECT_NEAR(popup->getDescriptionText()->getScaleX(), 0.95f * boxWidth / width, 1e-4);
}

// The delay is seen on the timeline: at 0.3 s the opening clip has not begun, at 0.55 s it is
// running.
TEST_F(PopupTest, ADelayedMessageAppearsAfterTheDelay) {
    popup->show(1, "t", "x", "ok", "", nullptr, nullptr, 0.5f);
    advance(0.3f);
    EXPECT_FALSE(popup->getTimeline()->isPlaying());
    advance(0.25f);
    EXPECT_TRUE(popup->getTimeline()->isPlaying());
}

TEST(PopupText, UpperCasingLeavesOtherBytes) {
    // The "z" after the accented letter shows that the conversion goes on past bytes it leaves
    // alone. It also ends the hex escape; a letter from a to f there would be read as part of it.
    EXPECT_EQ(CommonPopup::upperAscii("ok \xC3\xA9z"), "OK \xC3\xA9Z");
}

}  // namespace
