// The chat screens' entries on their own: text bubbles, game-room request
// cards and partner rows, touched through the engine's touch path.
#include <functional>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/chat/GameRequestNode.h"
#include "screens/chat/MessageNode.h"
#include "screens/chat/NotificationListPlayer.h"
#include "tests/screens/chat/ChatScreens.h"
#include "ui/CommonPopup.h"
#include "ui/SocialPictureAddress.h"

using chattest::Finger;

namespace {

// A break at the very end adds no empty entry: "aa\na\n" and "aa\na" both give {"aa", "a"}. A test
// that cares about the last break has to look at the string itself. An empty line in the middle
// does stay, as an empty string.
std::vector<std::string> linesOf(const std::string& shown) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(shown.substr(at, end - at));
    if (at < shown.size()) lines.push_back(shown.substr(at));
    return lines;
}

// Keeps a bare running screen under the entries. Touches reach an entry once it is a child of that
// screen, and popup() looks for the pop-up on the running scene.
class ChatEntriesTest : public chattest::ChatEntryTest {
protected:
    // The base goes first, because it starts the app and sets the frame that the screen is created
    // and shown in.
    void SetUp() override {
        ChatEntryTest::SetUp();
        screen = chattest::BareScreen::create();
        show(screen);
    }
    // Shuts the pop-up (whatever it shows) for the next case.
    void clearPopup() {
        // Hiding alone is not enough. A type such as CommonPopupTypeNoInternet keeps a later
        // report from showing, so the type goes back to None before the next case. The second that
        // follows gives the closing time to finish.
        popup()->setRecentPopupType(CommonPopupTypeNone);
        popup()->hide();
        advance(1.0f);
    }
    chattest::BareScreen* screen = nullptr;
};

// A piece takes up to 50 bytes and ends earlier when byte 50 falls inside a character, so 49
// letters and a two-byte é give pieces of 49 and 2 bytes.
TEST_F(ChatEntriesTest, BubblesCutTheirTextInPiecesOfFiftyBytesNeverInsideACharacter) {
    const std::string e = "\xC3\xA9";          // é, two bytes
    const std::string euro = "\xE2\x82\xAC";  // €, three bytes
    std::string euros;
    // 17 characters of 3 bytes make 51. Since 50 is no multiple of 3, the cut steps back to 48
    // bytes, which is 16 characters, and the last one stands on a line of its own.
    for (int i = 0; i < 17; ++i) euros += euro;
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;  // as shown, each ending with a break when cut
    } cases[] = {
        {"50 bytes: one line", std::string(50, 'a'), {std::string(50, 'a')}},
        {"51 bytes: 50 and 1", std::string(51, 'a'), {std::string(50, 'a'), "a"}},
        {"a two-byte letter on byte 50", std::string(49, 'a') + e, {std::string(49, 'a'), e}},
        {"three-byte characters", euros, {euros.substr(0, 48), euro}},
        {"100 bytes: two whole pieces", std::string(100, 'b'), {std::string(50, 'b'), std::string(50, 'b')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageNode* bubble = MessageNode::create(false, c.text, "m1");
        ASSERT_NE(bubble, nullptr);
        const std::string shown = bubble->getLabel()->getString();
        // linesOf drops the break at the end, so cut and uncut texts compare alike here. Whether
        // that break exists is checked by branch below.
        EXPECT_EQ(linesOf(shown), c.lines);
        // U+FFFD is the usual mark for a broken sequence when decoding, so finding it would mean
        // that a cut had split a character.
        EXPECT_EQ(engine::decodeUtf8(shown).find(U'\xFFFD'), std::u32string::npos);
        const engine::Size label = bubble->getLabel()->getContentSize();
        const engine::Size box = bubble->getBox()->getContentSize();
        EXPECT_FLOAT_EQ(box.width, label.width + 47.0f);
        // A single line has a fixed box of 83, while a cut text gets its label's height plus 30.
        // Either way the entry takes 10 more than its box, the gap to its neighbour: 93 or label
        // height plus 40.
        if (c.lines.size() == 1) {
            EXPECT_EQ(shown.back() == '\n', false);
            EXPECT_FLOAT_EQ(box.height, 83.0f);
            EXPECT_FLOAT_EQ(bubble->getEntryHeight(), 93.0f);
        } else {
            EXPECT_EQ(shown.back(), '\n');
            EXPECT_FLOAT_EQ(box.height, label.height + 30.0f);
            EXPECT_FLOAT_EQ(bubble->getEntryHeight(), label.height + 40.0f);
            // The two checks above tie the heights to the label's own height, so they would also
            // pass if the label did not grow. Comparing with a one-letter bubble shows that it
            // does.
            EXPECT_GT(bubble->getEntryHeight(), MessageNode::create(false, "x", "")->getEntryHeight());
        }
    }
}

TEST_F(ChatEntriesTest, DamagedTextFromOutsideIsShownWholeInPiecesOfFiftyBytes) {
    // Continuation bytes with no character to start them: nothing to cut
    // between, so the pieces are plain 50-byte runs, and no byte is lost.
    const std::string damaged(120, '\x80');
    // 120 bytes fit into runs of 50, 50 and 20. The checks ask less than that: no line over 50
    // bytes, and the lines joined together equal to the input.
    MessageNode* bubble = MessageNode::create(false, damaged, "m1");
    ASSERT_NE(bubble, nullptr);
    std::string joined;
    for (const std::string& line : linesOf(bubble->getLabel()->getString())) {
        EXPECT_LE(line.size(), 50u);
        joined += line;
    }
    EXPECT_EQ(joined, damaged);
    // getText() gives the message as it came in, without the breaks that the label's string has.
    EXPECT_EQ(bubble->getText(), damaged);
}

// The cases place the wait above 0.7 seconds and at or below 1.05: a touch of 0.7 does not ask,
// one of 1.05 does. Leaving the bubble, letting go or a cancelled touch ends the wait.
TEST_F(ChatEntriesTest, OnlyAHeldPressOnThePartnersBubbleAsksToReportIt) {
    MessageNode* theirs = MessageNode::create(false, "hello there", "m7");
    MessageNode* mine = MessageNode::create(true, "hi", "m8");
    ASSERT_TRUE(theirs && mine);
    theirs->setPosition(engine::Vec2(100.0f, 100.0f));
    mine->setPosition(engine::Vec2(900.0f, 100.0f));
    screen->addChild(theirs);
    screen->addChild(mine);
    advance(1.0f / 60);
    const engine::Vec2 at = Finger::middleOf(theirs->getBox());
    const engine::Vec2 away = at + engine::Vec2(0.0f, 400.0f);
    // The first touch starts at 0 and the second at 0.5 seconds. A wait left over from the first
    // would run out between 0.7 and 1.05, while the second finger is down. With held at 0.7 the
    // second touch ends at 1.2, too soon for a wait of its own, so a pop-up there could come just
    // from the first.
    const auto tapThenHold = [&](float held) {
        Finger::press(at);
        advance(0.1f);
        Finger::release(at);
        advance(0.4f);
        Finger::press(at);
        advance(held);
        Finger::release(at);
    };
    struct Case {
        const char* what;
        std::function<void()> gesture;
        bool asked;
    } cases[] = {
        {"held past the wait", [&] { Finger::press(at); advance(1.05f); Finger::release(at); }, true},
        {"released early", [&] { Finger::press(at); advance(0.5f); Finger::release(at); advance(0.6f); }, false},
        {"cancelled early", [&] { Finger::press(at); advance(0.5f); Finger::cancel(at); advance(0.6f); }, false},
        {"slid off the bubble", [&] { Finger::press(at); Finger::moveTo(away); advance(1.1f); Finger::release(away); }, false},
        // The first touch's wait must not fire during a second, short one.
        {"a tap, then a short touch", [&] { tapThenHold(0.7f); advance(0.5f); }, false},
        {"a tap, then a held touch", [&] { tapThenHold(1.05f); }, true},
        {"the own bubble held",
         [&] {
             Finger::press(Finger::middleOf(mine->getBox()));
             advance(1.1f);
             Finger::release(Finger::middleOf(mine->getBox()));
         },
         false},
    };
    // The cases share both bubbles and one pop-up, so each must end with clearPopup(); otherwise a
    // pop-up from one case would count as the answer of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.gesture();
        EXPECT_EQ(popupShows("Report Message!"), c.asked);
        if (c.asked) {
            EXPECT_EQ(popup()->getDescriptionText()->getString(),
                      "You can choose to report this message.\nThis will be reviewed by our administrator.");
            EXPECT_EQ(popup()->getRecentPopupType(), CommonPopupTypeAlert);
        }
        clearPopup();
    }
    // A message that may not be covered stays, with its type.
    popup()->setRecentPopupType(CommonPopupTypeNoInternet);
    // Called directly, without a hold. clearPopup() has already hidden the pop-up, so it is the
    // type alone that keeps the report from showing.
    theirs->showBlockUserPopup();
    EXPECT_EQ(popup()->getRecentPopupType(), CommonPopupTypeNoInternet);
    EXPECT_FALSE(popupShows("Report Message!"));
}

// An answer hands back the notification with a new state and message, while roomUserId and
// historyIndex stay as they were, so the receiver can still tell which request and which history
// entry it belongs to.
TEST_F(ChatEntriesTest, RequestCardsShowTheRequestAndTakeOneAnswer) {
    Notification request;
    request.roomUserId = 9001;
    request.message = "Bo invites you";
    request.historyIndex = 3;
    std::vector<std::pair<Notification, bool>> answers;
    // The three cards of this test share this recorder, so the running count (1, 2, still 2) tells
    // whether a card has called it.
    auto record = [&answers](Notification n, bool accepted) { answers.emplace_back(n, accepted); };

    GameRequestNode* card = GameRequestNode::create(request, record);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTitle()->getString(), "Game Room Request (9001)");
    EXPECT_EQ(card->getMessage()->getString(), "Bo invites you");
    EXPECT_TRUE(card->getAcceptButton()->isVisible());
    EXPECT_FLOAT_EQ(card->getEntryHeight(), card->getBase()->getContentSize().height + 10.0f);
    card->setPosition(engine::Vec2(500.0f, 200.0f));
    screen->addChild(card);
    advance(1.0f / 60);

    Finger::tap(card->getAcceptButton());
    // No frame runs between the two taps, so the first answer has to shut out the second at once
    // and not on the next update.
    Finger::tap(card->getRejectButton());  // gone with the answer
    // An assertion that stops the test, as the lines below index into the vector.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].second);
    EXPECT_EQ(answers[0].first.state, NotificationStateAccepted);
    EXPECT_EQ(answers[0].first.message, "You accepted the request.");
    EXPECT_EQ(answers[0].first.roomUserId, 9001);
    EXPECT_EQ(answers[0].first.historyIndex, 3);
    EXPECT_EQ(card->getMessage()->getString(), "You accepted the request.");
    EXPECT_FALSE(card->getAcceptButton()->isVisible());
    EXPECT_FALSE(card->getRejectButton()->isVisible());
    EXPECT_FLOAT_EQ(card->getBase()->getContentSize().width, 650.0f);
    EXPECT_FLOAT_EQ(card->getEntryHeight(), 210.0f);

    // Built from the same request as the first card. It still offers its buttons, so answering the
    // first card has left the caller's notification unchanged.
    GameRequestNode* other = GameRequestNode::create(request, record);
    other->setPosition(engine::Vec2(500.0f, 600.0f));
    screen->addChild(other);
    advance(1.0f / 60);
    Finger::tap(other->getRejectButton());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].second);
    EXPECT_EQ(answers[1].first.state, NotificationStateRejected);
    EXPECT_EQ(answers[1].first.message, "You rejected the request.");

    // Read back from the history answered: no buttons from the start.
    request.state = NotificationStateRejected;
    request.message = "You rejected the request.";
    GameRequestNode* stored = GameRequestNode::create(request, record);
    EXPECT_FALSE(stored->getAcceptButton()->isVisible());
    EXPECT_EQ(stored->getMessage()->getString(), "You rejected the request.");
    EXPECT_FLOAT_EQ(stored->getEntryHeight(), 210.0f);
    // The height includes the node's scale: 210 * 0.8 = 168.
    stored->setScale(0.8f);
    EXPECT_FLOAT_EQ(stored->getEntryHeight(), 168.0f);
    EXPECT_EQ(answers.size(), 2u);
}

class PartnerRowTest : public ChatEntriesTest {
protected:
    // The rows made here report to `selected`, which lets a test tell a real selection from a mere
    // change in the row's look.
    NotificationListPlayer* rowFor(const std::shared_ptr<BuddyDetail>& player) {
        NotificationListPlayer* row = NotificationListPlayer::create(player, [this](std::uint64_t id) {
            selected.push_back(id);
        });
        EXPECT_NE(row, nullptr);
        return row;
    }
    // The default id 77 is also the key under which the unread test stores its flag in the
    // settings.
    static std::shared_ptr<BuddyDetail> player(const std::string& name, std::uint64_t id = 77) {
        auto p = std::make_shared<BuddyDetail>();
        p->userId = id;
        p->name = name;
        return p;
    }
    // Ids in the order in which the rows' callbacks reported them; a repeated selection would add
    // its id again.
    std::vector<std::uint64_t> selected;
};

TEST_F(PartnerRowTest, NamesAreCutToFifteenBytesBetweenCharacters) {
    const std::string o = "\xC3\xB6";  // ö
    struct Case {
        std::string name;
        std::string shown;
    } cases[] = {
        {"Fifteen bytes!!", "Fifteen bytes!!"},
        {"Sixteen bytes!!!", "Sixteen bytes!!"},
        {"Bj" + o + "rn Bj" + o + "rnss" + o + "n", "Bj" + o + "rn Bj" + o + "rnss"},  // ö would end on byte 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationListPlayer* row = rowFor(player(c.name));
        EXPECT_EQ(row->getNameLabel()->getString(), c.shown);
        // The cut is for the label; the row keeps the whole name, which InboxTest::rowNames()
        // reads.
        EXPECT_EQ(row->getFullName(), c.name);
    }
}

// The unread state lives in three places: the row's mark and outline, the buddy record, and the
// settings under the partner's id. Selecting the row must clear all of them, or the mark could
// come back from one that was left set.
TEST_F(PartnerRowTest, TheUnreadMarkLastsUntilThePartnerIsSelected) {
    auto bo = player("Bo");
    bo->hasNewMessage = true;
    UserDefaultManager::getInstance()->setNewNotificationForFacbookId(77, true);
    NotificationListPlayer* row = rowFor(bo);
    EXPECT_TRUE(row->isUnreadShown());
    EXPECT_TRUE(row->getNameLabel()->isOutlineEnabled());
    EXPECT_FALSE(row->isSelected());

    // The row must be on the running screen, and have its place there, before a tap at its middle
    // can reach it.
    screen->addChild(row);
    row->setPosition(engine::Vec2(400.0f, 300.0f));
    advance(1.0f / 60);
    Finger::tap(row->getPanel());
    EXPECT_EQ(selected, (std::vector<std::uint64_t>{77}));
    EXPECT_TRUE(row->isSelected());
    EXPECT_FALSE(row->isUnreadShown());
    EXPECT_FALSE(row->getNameLabel()->isOutlineEnabled());
    EXPECT_FALSE(bo->hasNewMessage);
    EXPECT_FALSE(UserDefaultManager::getInstance()->getNewNotificationForFacbookId(77));

    // The row is still selected at this point, and a new message marks it unread all the same.
    row->setNotificationFromBuddy();
    EXPECT_TRUE(row->isUnreadShown());
    row->setInactive();
    EXPECT_FALSE(row->isSelected());
    // With false the row looks selected but the callback is not called, so the count stays at 1
    // from the tap.
    row->selectPlayer(false);  // the look only
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_TRUE(row->isSelected());
}

// The picture needs both a visible-picture flag and a social id other than 0. If either fails, the
// gender icon takes its place, as the second and third cases show.
TEST_F(PartnerRowTest, TheRowShowsThePictureOrTheGenderIcon) {
    engine::UserDefault::getInstance()->setStringForKey(kSocialPictureAddressSetting, "https://127.0.0.1:9");
    struct Case {
        const char* what;
        bool pictureVisible;
        std::uint64_t facebookId;
        bool male;
        const char* shown;
    } cases[] = {
        {"a social picture", true, 555, true, "profilePicPH"},
        {"picture hidden, male", false, 555, true, "Player_icon_Male"},
        {"no social id, female", true, 0, false, "Player_icon_Female"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = player("Cy");
        p->isPictureVisible = c.pictureVisible;
        p->facebookId = c.facebookId;
        p->isMale = c.male;
        NotificationListPlayer* row = rowFor(p);
        // All three nodes are checked in each case, so the test also fails when an icon stays
        // visible behind the right one.
        for (const char* name : {"profilePicPH", "Player_icon_Male", "Player_icon_Female"}) {
            EXPECT_EQ(row->getChildren().front()->findDescendantByName(name)->isVisible(),
                      std::string(name) == c.shown)
                << name;
        }
        EXPECT_EQ(row->isPictureMade(), std::string(c.shown) == "profilePicPH");
    }
}

// The finger stays in place while the list moves under it. A move of 10 still counts as a hold and
// one of 25 does not, so the limit lies between them.
TEST_F(PartnerRowTest, AHeldRowAsksToBlockUnlessTheListScrolled) {
    auto* list = engine::ui::ScrollView::create();
    list->setContentSize(engine::Size(720.0f, 400.0f));
    list->setInnerContainerSize(engine::Size(720.0f, 2000.0f));
    list->setPosition(engine::Vec2(100.0f, 100.0f));
    list->setTouchEnabled(true);
    screen->addChild(list);
    NotificationListPlayer* row = rowFor(player("Bo Plays"));
    // After jumpToTop() the view of 400 shows heights 1600 to 2000 of the container, which puts a
    // row at 1800 in its middle. The touch point is read after the jump, because the jump moves
    // the row on the screen.
    row->setPosition(engine::Vec2(360.0f, 1800.0f));
    list->addChild(row);
    list->jumpToTop();
    advance(1.0f / 60);
    const engine::Vec2 at = Finger::middleOf(row->getPanel());
    struct Case {
        const char* what;
        float scrolledBy;  // the container moves while the finger is held
        bool asked;
    } cases[] = {{"held still", 0.0f, true}, {"the list moved a little", 10.0f, true}, {"the list scrolled", 25.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 start = list->getInnerContainerPosition();
        Finger::press(at);
        advance(0.5f);
        // The container is moved directly, with no touch move, so it is the scrolling and not the
        // finger that calls off the question.
        list->setInnerContainerPosition(start + engine::Vec2(0.0f, c.scrolledBy));
        advance(0.6f);
        // Asked for while the finger is still down: the pop-up comes when the wait of 0.5 + 0.6
        // seconds has passed, not on release.
        EXPECT_EQ(popupShows("BLOCK USER"), c.asked);
        if (c.asked) {
            EXPECT_EQ(popup()->getDescriptionText()->getString(), "Are you want to block the \nBo Plays");
        }
        // Cancelled and not released, so that the end of the hold cannot pass for a tap. The
        // container then goes back to its start, which keeps `at` valid for the next case.
        Finger::cancel(at);
        list->setInnerContainerPosition(start);
        clearPopup();
    }
    EXPECT_TRUE(selected.empty());  // no hold selects the row
}

}  // namespace
