/*
 * Exercises the table chat from typed text to shown line, and from a long press to a report on the
 * server. Tests that open the table send lines through the server and wait for them at the panel
 * or at Bo's client; the closing two use a panel of their own without a channel. Where nothing
 * should happen, a test first waits for a sign that the server has got that far, such as Bo
 * hearing a later line, and then checks that nothing changed. Gestures run on the virtual clock,
 * so their delays cost no real time.
 */
#include <functional>
#include <string>
#include <vector>

#include "online/SocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "table/GroupChatNode.h"
#include "table/GroupMessageNode.h"
#include "tests/support/MainLoopPump.h"
#include "tests/table/chat/ChatTable.h"
#include "ui/CommonPopup.h"

using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// Compared in full by popupShows, so it has to equal the pop-up's title exactly.
const char* const kReportTitle = "Report Message!";

bool heard(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line == text) return true;
    return false;
}

}  // namespace

// Waiting for Ann's line before Bo speaks fixes the order, so index 0 is hers and index 1 is his.
TEST_F(TableChatTest, LinesGoOutAndComeInUnderTheirSendersStackedInOrder) {
    openTable();
    type("hello table");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(chat->getInput()->getString(), "");
    say("hi Ann");
    ASSERT_TRUE(waitForLines(2));
    ASSERT_TRUE(pumpUntil([&] { return heard(boHeard(), "hello table"); }));

    const auto& lines = chat->getLines();
    const GroupMessageNode* mine = lines.at(0);
    const GroupMessageNode* bos = lines.at(1);
    EXPECT_EQ(mine->getNameLabel()->getString(), "You: ");
    EXPECT_EQ(mine->getText(), "hello table");
    EXPECT_EQ(mine->getSender(), kAnnId);
    EXPECT_EQ(bos->getNameLabel()->getString(), "Bo: ");
    EXPECT_EQ(bos->getMessageLabel()->getString(), "hi Ann");
    EXPECT_EQ(bos->getSender(), kBoId);
    EXPECT_FALSE(bos->getMessageId().empty());
    // One call per shown line, Ann's own included.
    EXPECT_EQ(badgeCalls, 2);

    // Each line below the one before it, the text after the name.
    EXPECT_FLOAT_EQ(mine->getPositionX(), GroupChatNode::kLineX);
    EXPECT_FLOAT_EQ(mine->getPositionY(), GroupChatNode::kFirstLineY);
    EXPECT_FLOAT_EQ(bos->getPositionY(), GroupChatNode::kFirstLineY + mine->getHeight());
    EXPECT_FLOAT_EQ(mine->getRotation(), -180.f);
    EXPECT_FLOAT_EQ(mine->getHeight(), mine->getMessageLabel()->getContentSize().height + 13.f);
    // The text starts 8 after the name, so a name 60 wide puts it at x 68.
    EXPECT_FLOAT_EQ(bos->getMessageLabel()->getPositionX(), bos->getNameLabel()->getContentSize().width + 8.f);

    // An empty input sends nothing.
    chat->getInput()->setString("");
    tap(chat->getSendButton());
    say("marker");
    ASSERT_TRUE(pumpUntil([&] { return heard(boHeard(), "marker"); }));
    // The three are "hello table", "hi Ann" and "marker", since Bo also gets his own lines back. A
    // line sent from the empty input would make it four.
    EXPECT_EQ(boHeard().size(), 3u);
}

TEST_F(TableChatTest, AnOffensiveLineBringsTheAbuseNoticeAndNoLine) {
    openTable();
    type("what a badword");
    // The notice is the sign that the line has been judged; only then does the absence of a line,
    // a badge call and anything at Bo's end mean something.
    ASSERT_TRUE(pumpUntil([&] { return popupShows("Chat! "); }));
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "You cannot post offensive content in the chat!");
    EXPECT_TRUE(chat->getLines().empty());
    EXPECT_EQ(badgeCalls, 0);
    EXPECT_TRUE(boHeard().empty());
}

TEST_F(TableChatTest, TheChatSettingsOfBothSidesDecideWhichLinesShow) {
    // The local setting as the channel read it when it was made: friends only.
    openTable(1);
    // The rows follow one rule: a 0 on either side hides the line, a 1 on either side shows it
    // only if Bo is a friend, and 2 on both sides shows it to anyone. So mine 2, theirs 1 is
    // hidden without friends and shown with Bo among them.
    struct Case {
        int mine;
        std::vector<int> friends;
        int theirs;
        bool shown;
    } cases[] = {
        {1, {}, 2, false},      {1, {kBoId}, 2, true}, {2, {}, 1, false}, {2, {kBoId}, 1, true},
        {2, {kBoId}, 0, false}, {0, {kBoId}, 2, false}, {2, {}, 2, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        if (n > 0) channel->chatPreference = c.mine;  // the first row is the setting's
        // The list holds room player ids, hence kBoId and not Bo's user id.
        channel->setFriendsRoomIds(c.friends);
        // Lines pile up over the rows, so each row is measured against the count just before it.
        const std::size_t before = chat->getLines().size();
        // The running number makes each text unique, so heard cannot be satisfied by an earlier
        // row.
        const std::string text = "line " + std::to_string(n++);
        say(text, kBoId, "Bo", c.theirs);
        ASSERT_TRUE(pumpUntil([&] { return heard(boHeard(), text); }));
        if (c.shown) {
            ASSERT_TRUE(waitForLines(before + 1)) << text;
            EXPECT_EQ(chat->getLines().back()->getText(), text);
        } else {
            // Bo has the line back by now; the extra 0.2 s gives Ann's side time to show it if it
            // were going to.
            pumpFor(0.2);
            EXPECT_EQ(chat->getLines().size(), before) << text;
        }
    }
}

TEST_F(TableChatTest, OnlyALongPressOnAnotherPlayersLineOffersTheReport) {
    openTable();
    say("hi Ann");
    ASSERT_TRUE(waitForLines(1));
    GroupMessageNode* line = chat->getLines().at(0);
    const engine::Vec2 at = centreOf(line->getMessageLabel());
    const engine::Vec2 up(0.f, 60.f);

    // press already lets 1/60 s pass, so "held past the delay" lasts about 1.07 s. The early cases
    // let go after about 0.52 s and then wait 0.6 s more, which takes them past the same mark and
    // would expose a timer that kept running.
    struct Case {
        const char* what;
        std::function<void()> gesture;
        bool offered;
    } cases[] = {
        {"held past the delay", [&] { press(at); advance(1.05f); release(at); }, true},
        {"the name held",
         [&] {
             press(centreOf(line->getNameLabel()));
             advance(1.05f);
             release(centreOf(line->getNameLabel()));
         },
         true},
        {"released early", [&] { press(at); advance(0.5f); release(at); advance(0.6f); }, false},
        {"touch cancelled early", [&] { press(at); advance(0.5f); cancel(at); advance(0.6f); }, false},
        {"scrolled, then released",
         [&] {
             press(at);
             // Two moves of 30 each, 60 in all, turn the press into a scroll.
             moveTo(at + up * 0.5f);
             moveTo(at + up);
             release(at + up);
             advance(1.1f);
         },
         false},
        {"scrolled and still held",
         [&] {
             press(at);
             moveTo(at + up * 0.5f);
             moveTo(at + up);
             advance(1.1f);
             // Checked with the finger still down, because a report offered during the hold would
             // otherwise only be noticed after the release.
             EXPECT_FALSE(popupShows(kReportTitle));
             release(at + up);
         },
         false},
    };
    for (const Case& c : cases) {
        c.gesture();
        EXPECT_EQ(popupShows(kReportTitle), c.offered) << c.what;
        if (popupShows(kReportTitle)) {
            EXPECT_EQ(popup()->getRecentPopupType(), CommonPopupTypeAlert) << c.what;
            // NO closes the pop-up and brings its type back to None, so the next gesture starts
            // from a clear screen. It is also why no report may have reached the server at the
            // end.
            answerPopup(false);
            EXPECT_EQ(popup()->getRecentPopupType(), CommonPopupTypeNone) << c.what;
        }
    }
    EXPECT_TRUE(reports().empty());
}

TEST_F(TableChatTest, OwnLinesCannotBePressedUnknownSendersCan) {
    openTable();
    type("mine");
    ASSERT_TRUE(waitForLines(1));
    // Id 77 belongs to neither seat, so the line has a sender the controller cannot look up; it
    // must be open to reporting all the same.
    say("from nowhere", 77, "Ghost");  // a room player id with no seat here
    ASSERT_TRUE(waitForLines(2));
    struct Case {
        std::size_t line;
        bool offered;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        const engine::Vec2 at = centreOf(chat->getLines().at(c.line)->getMessageLabel());
        press(at);
        advance(1.05f);
        release(at);
        EXPECT_EQ(popupShows(kReportTitle), c.offered) << chat->getLines().at(c.line)->getText();
        if (popupShows(kReportTitle)) answerPopup(false);
    }
}

TEST_F(TableChatTest, AConfirmationOnScreenKeepsTheReportAway) {
    openTable();
    say("hi Ann");
    ASSERT_TRUE(waitForLines(1));
    const engine::Vec2 at = centreOf(chat->getLines().at(0)->getMessageLabel());
    for (int type : {CommonPopupTypeAlert, CommonPopupTypeConnectionLost}) {
        popup()->show(1, "Other", "another message", "OKAY", "", nullptr, nullptr, 0.f);
        // Set after show, so that the type under test is in force whatever show recorded. The long
        // press must leave both the other title and this type as they were.
        popup()->setRecentPopupType(type);
        press(at);
        advance(1.05f);
        release(at);
        EXPECT_TRUE(popupShows("Other")) << type;
        EXPECT_EQ(popup()->getRecentPopupType(), type);
        popup()->hide();
    }
}

TEST_F(TableChatTest, AReportedLineReachesTheServerAsItWasWritten) {
    openTable();
    // Characters that form encoding treats specially: sent raw, & and = would split fields, +
    // would turn into a space and % would start an escape. The two hex bytes are one UTF-8 letter,
    // which checks text beyond ASCII.
    const std::string text = "a&b=c + 100% s\xC3\xBBr?#";
    say(text);
    ASSERT_TRUE(waitForLines(1));
    const GroupMessageNode* line = chat->getLines().at(0);
    const engine::Vec2 at = centreOf(line->getMessageLabel());

    // NO sends nothing.
    press(at);
    advance(1.05f);
    release(at);
    ASSERT_TRUE(popupShows(kReportTitle));
    answerPopup(false);
    // Time for a wrongly sent report to arrive before the list is checked.
    pumpFor(0.2);
    EXPECT_TRUE(reports().empty());

    press(at);
    advance(1.05f);
    release(at);
    ASSERT_TRUE(popupShows(kReportTitle));
    answerPopup(true);
    EXPECT_EQ(popup()->getRecentPopupType(), CommonPopupTypeNone);
    std::vector<Report> taken;
    // Each turn of the wait asks the server again, and the last answer is kept for the checks
    // below.
    ASSERT_TRUE(pumpUntil([&] {
        taken = reports();
        return !taken.empty();
    }));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].chatType, 2);
    EXPECT_EQ(taken[0].messageId, line->getMessageId());
    EXPECT_EQ(taken[0].message, text);
}

TEST_F(TableChatTest, ATableThatLetGoOfTheChannelNeitherShowsNorSends) {
    openTable();
    // What the channel calls once the local player has left the room.
    manager->deleteCallBacks();
    say("too late");
    // Bo hearing his own line shows that the server has passed it on. The later marker does the
    // same for the time after Ann's attempt to send.
    ASSERT_TRUE(pumpUntil([&] { return heard(boHeard(), "too late"); }));
    type("after the end");
    say("marker");
    ASSERT_TRUE(pumpUntil([&] { return heard(boHeard(), "marker"); }));
    EXPECT_TRUE(chat->getLines().empty());
    EXPECT_FALSE(heard(boHeard(), "after the end"));
    // The input keeps what could not be sent.
    EXPECT_EQ(chat->getInput()->getString(), "after the end");
}

TEST_F(TableChatTest, TheScrollContentGrowsOnlyOnceLinesPassTheView) {
    GroupChatNode* panel = GroupChatNode::create();
    ASSERT_NE(panel, nullptr);
    screen->addChild(panel);
    engine::ui::ScrollView* view = panel->getScrollView();
    const engine::Size layoutSize = view->getInnerContainerSize();
    ASSERT_FLOAT_EQ(layoutSize.height, GroupChatNode::kViewHeight);
    bool grown = false;
    // Adds lines straight to the panel until one ends past the view. The limit of 40 keeps the
    // loop finite, and the ASSERT after it makes sure the growing case was reached.
    for (int i = 0; i < 40 && !grown; ++i) {
        panel->addNewMessage("Bo", "line " + std::to_string(i), "m" + std::to_string(i), 9);
        const GroupMessageNode* last = panel->getLines().back();
        const float bottom = last->getPositionY() + last->getHeight();
        grown = bottom > GroupChatNode::kViewHeight;
        if (grown) {
            EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, GroupChatNode::kContentWidth);
            // The content ends exactly at the last line's far edge: with a view of 500 and a last
            // line at 480 that is 53 high, it would become 533.
            EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, bottom);
        } else {
            EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, layoutSize.height) << i;
        }
    }
    ASSERT_TRUE(grown);
    EXPECT_EQ(view->getChildrenCount(), panel->getLines().size());
}

TEST_F(TableChatTest, TheBlanketClosesThePanelTheListDoesNot) {
    GroupChatNode* panel = GroupChatNode::create();
    ASSERT_NE(panel, nullptr);
    panel->setPosition(engine::Vec2(1247.5f, 0.f));
    screen->addChild(panel);
    int closes = 0;
    // The callback only counts, so hiding the panel is left to the test's own
    // displayMessage(false).
    panel->closeRequested = [&closes] { ++closes; };
    EXPECT_FALSE(panel->getMessagePanel()->isVisible());
    panel->displayMessage(true);
    EXPECT_TRUE(panel->getMessagePanel()->isVisible());

    tap(panel->getScrollView());
    EXPECT_EQ(closes, 0);
    // A corner of the table, away from the list and the input.
    engine::Director::getInstance()->getEventDispatcher()->injectTap(1, engine::Vec2(40.f, 1100.f));
    advance(1.f / 60.f);
    EXPECT_EQ(closes, 1);
    panel->displayMessage(false);
    EXPECT_FALSE(panel->getMessagePanel()->isVisible());
}
