/*
 * Drives a real table, the result screen and the tutorial with taps, drags and stepped time, then
 * checks what the player sees and what is stored. Most table tests call openTable, which sets the
 * table and the local seat that the other helpers work on, and then run the game to a known point:
 * the local turn, the end of the deal or the end of the turn. The parameterised suites derive from
 * the same fixture and run one body over a list of cases. Preferences, coins, music volume and the
 * advert counter live in singletons, so tests set a starting value or read a baseline before they
 * compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/friends/BuddyPlayScene.h"
#include "screens/MainMenuScene.h"
#include "screens/rooms/SavedGameRooms.h"
#include "screens/settings/GameRuleScene.h"
#include "table/GameResultScene.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/TutorialLayer.h"
#include "table/VNGameManager.h"
#include "table/VNTutorialManager.h"
#include "tests/support/kit/ScriptedKit.h"
#include "tests/table/screens/TableScreenFixture.h"
#include "ui/CommonPopup.h"

// The local seat, the result screen and the tutorial on a real table screen.
namespace {
// A deal in which the local seat does not hold the ace of spades.
constexpr std::uint32_t kOthersLead = 5;
}  // namespace

// Both pointers stay null until openTable has run, and the helpers below use them unchecked. A
// test that looks only at the result screen can do without a table.
class ScreenPartsTest : public TableScreenFixture {
protected:
    GameScene* table = nullptr;
    Player* seat = nullptr;

    // Returns nothing because gtest's ASSERT macros need a void function, so the result is handed
    // over through table and seat.
    void openTable(GameMode mode = GameModeBot) {
        table = GameScene::createScene(mode, BotLevelBasic, 4, nullptr, nullptr);
        show(table);
        ASSERT_NE(table, nullptr);
        seat = table->getMainPlayer();
        ASSERT_NE(seat, nullptr);
    }
    // Runs until the local seat may place a card.
    bool untilLocalTurn() {
        // Bounded at 4000 steps of 0.1 s, 400 s of game time, so a stuck game fails instead of
        // hanging. Pop-ups and tutorial bubbles are answered on each step, since one left open
        // could keep the turn from coming.
        for (int i = 0; i < 4000 && !seat->mayPlace(); ++i) {
            answerPopup();
            if (table->getTutorialLayer() && table->getTutorialLayer()->isVisible())
                tap(table->getTutorialLayer()->getOkayButton());
            engine::Director::getInstance()->fastForward(0.1f);
        }
        // Tells whether the turn came, not whether the loop ran out, so callers assert on it
        // before they touch the hand.
        return seat->mayPlace();
    }
    // The first card of the row, from the left of the list, that takes touches. Greyed cards have
    // touchEnabled off. Null when no card may be played, as outside the turn.
    VNCard* playable() const {
        for (VNCard* sprite : seat->handSprites)
            if (sprite->touchEnabled) return sprite;
        return nullptr;
    }
    // Runs until the deal has ended and the hand row has been laid out (the
    // row shows no card while the deal runs).
    void untilDealt() {
        // Waits at most 20 s for the deal. The half second after it is for the row, which is laid
        // out once the deal is over.
        for (int i = 0; i < 200 && table->getGameManager()->dealing; ++i) advance(0.1f);
        advance(0.5f);
    }
    // Runs until the local seat's turn has ended.
    void untilTurnOver() {
        // Nobody plays here: the turn's own clock has to run out within 40 s. Reaching that bound
        // is not reported, so callers check the state afterwards.
        for (int i = 0; i < 400 && seat->mayPlace(); ++i) engine::Director::getInstance()->fastForward(0.1f);
    }
    // The repository has no sound files: a stand-in "Timer.mp3" lets the
    // audio engine's history hear the tick.
    void provideTimerSound() {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the directory joins the search path.
        std::ofstream(dir.file("Timer.mp3")) << "tick";
        engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    }
    // Counts over the whole history since it was last cleared, so a test that wants only new ticks
    // clears it first. The name is matched as a part of the path, whatever directory stands before
    // it.
    static int timerTicksHeard() {
        const auto& history = engine::SimpleAudioEngine::getInstance()->effectHistory();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const auto& effect) {
            return effect.file.find("Timer") != std::string::npos;
        }));
    }
    CommonPopup* popup() const { return table->getCommonPopup(); }
    // The button is looked up inside the two-button group and not in the whole pop-up, so a button
    // of the same name in another group is not hit by mistake.
    void tapPopupButton(const char* path) {
        ASSERT_TRUE(popup()->isVisible());
        engine::Node* group = popup()->findDescendantByName("twoButton");
        ASSERT_NE(group, nullptr);
        tap(group->findDescendantByName(path));
    }
};

TEST_F(ScreenPartsTest, TheHandRowSpreadsOverAtLeastFifteenSlots) {
    openTable();
    // The hand panel of the table layout is 1300 wide.
    ASSERT_FLOAT_EQ(seat->getHandPanel()->getContentSize().width, 1300.f);
    // With 13 cards the row still counts 15 slots: 1300 / 15 = 86.67 each. The cards take 13 *
    // 86.67 = 1126.67, which leaves 86.67 on either side, and the first centre lies half a slot
    // further in, at 86.67 + 43.33 = 130. With 20 cards the slots shrink to 1300 / 20 = 65 and
    // fill the panel, so the first centre is 65 / 2 = 32.5.
    struct Case { int cards; float spacing; float first; };
    for (const Case& c : {Case{13, 1300.f / 15.f, 130.f}, Case{20, 65.f, 32.5f}}) {
        // Only sprites come and go here while seat->hand keeps its cards: the layout follows the
        // number of sprites. The sprite leaves the panel first, while back() still names it.
        while (static_cast<int>(seat->handSprites.size()) > c.cards) {
            seat->handSprites.back()->removeFromParent();
            seat->handSprites.popBack();
        }
        while (static_cast<int>(seat->handSprites.size()) < c.cards) {
            VNCard* extra = VNCard::spriteWithFrameName("Card_back.png");
            seat->getHandPanel()->addChild(extra);
            seat->handSprites.pushBack(extra);
        }
        seat->updateCardPositioningSystem();
        EXPECT_NEAR(seat->getSlotSpacing(), c.spacing, 0.01f) << c.cards;
        EXPECT_NEAR(seat->getFirstSlotX(), c.first, 0.01f) << c.cards;
    }
}

TEST_F(ScreenPartsTest, TwoTouchEndsWithin299MsPlayTheCardAndLaterOnesDoNot) {
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    VNCard* card = playable();
    ASSERT_NE(card, nullptr);
    const engine::Vec2 at = centreOf(card);
    events->injectTap(1, at);
    advance(0.3f);  // 300 ms and more: no double tap
    events->injectTap(1, at);
    advance(1.f / 60.f);
    // The turn is still open, so the two slow taps played nothing.
    EXPECT_TRUE(seat->mayPlace());
    // The centre is read again for these taps, so they still land should the card have moved since
    // the first one.
    events->injectTap(1, centreOf(card));
    advance(0.2f);
    events->injectTap(1, centreOf(card));
    advance(1.f / 60.f);
    EXPECT_FALSE(seat->mayPlace());
}

// A finger on a greyed card takes nothing, also where the greyed card lies
// over a card that may be played: the card under the finger is the one
// drawn on top there.
TEST_F(ScreenPartsTest, ATouchOnAGreyedCardOverAPlayableOneTakesNeither) {
    openTable();
    // A turn that follows a suit the hand holds beside others.
    auto greyedOver = [&]() -> std::pair<VNCard*, VNCard*> {
        // Looks for a greyed card drawn over a playable one less than one and a half slots away.
        // Direct neighbours are one slot apart and the next but one two slots, so only neighbours
        // match. A pair of nulls means there is none.
        for (VNCard* over : seat->handSprites)
            for (VNCard* under : seat->handSprites)
                if (!over->touchEnabled && under->touchEnabled && Player::isDrawnOver(over, under) &&
                    std::abs(over->getPositionX() - under->getPositionX()) < seat->getSlotSpacing() * 1.5f)
                    return {over, under};
        return {nullptr, nullptr};
    };
    bool found = false;
    for (int turn = 0; turn < 30 && !found; ++turn) {
        ASSERT_TRUE(untilLocalTurn());
        // Greyed and playable cards lie side by side only when a suit must be followed and the
        // hand holds others too. Which turn brings that depends on the deal, so up to 30 turns are
        // tried.
        found = seat->roundType == RoundTypeFollow && greyedOver().first != nullptr;
        if (!found) untilTurnOver();  // the clock runs out; the assistant plays
    }
    ASSERT_TRUE(found) << "no follow turn with a greyed card beside a playable one";
    // A row narrow enough for the cards to overlap, as a long hand's does.
    seat->getHandPanel()->setContentSize(engine::Size(600.f, seat->getHandPanel()->getContentSize().height));
    // Lays the row out again for the new width. At 15 slots or more, a slot is now at most 600 /
    // 15 = 40 wide, against 86.67 before.
    seat->autoArrangeCards();
    advance(1.f);
    ASSERT_TRUE(seat->mayPlace());
    // Asked again after the new layout, because the search depends on the cards' positions and on
    // the slot spacing, and both have changed.
    const auto [greyed, playableUnder] = greyedOver();
    ASSERT_NE(greyed, nullptr);
    const engine::Vec2 greyedAt = greyed->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 underAt = playableUnder->convertToWorldSpace(engine::Vec2(0, 0));
    // Picks a point 2 units inside the greyed card, on the edge that faces the playable one, so
    // that it lies on both. With left edges at 340 for the greyed card and 300 for the other, x is
    // 342. If the greyed card is the left one, the point sits 2 units inside its right edge.
    const float edge = greyedAt.x > underAt.x ? greyedAt.x + 2.f
                                              : greyedAt.x + greyed->getContentSize().width * greyed->getScaleX() - 2.f;
    const engine::Vec2 at(edge, greyedAt.y + greyed->getContentSize().height * greyed->getScaleY() / 2.f);
    // Makes sure the point really hits the greyed card before any gesture. Otherwise an unchanged
    // hand below would prove nothing.
    ASSERT_EQ(seat->cardUnder(at), greyed);
    ASSERT_TRUE(Player::isDrawnOver(greyed, playableUnder));

    const std::size_t held = seat->hand.size();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->injectTap(1, at);
    advance(0.1f);
    events->injectTap(1, at);  // a double tap
    advance(1.f / 60.f);
    // The second way to play a card, from the same point: a drag to the drop zone. The 0.6 s after
    // it would let a wrongly accepted card leave the hand.
    drag(at, centreOf(seat->getDropZone()));
    advance(0.6f);
    EXPECT_TRUE(seat->mayPlace()) << "still to play";
    EXPECT_EQ(seat->hand.size(), held);
    EXPECT_TRUE(seat->hand.contains(playableUnder->getCard())) << "the covered card was not played";
}

TEST_F(ScreenPartsTest, ADisconnectedSeatCannotPlayByDoubleTapEither) {
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    seat->seatState = SeatStateDisconnected;
    // Calls the two steps of a double tap directly, without the event dispatcher: the first
    // selects the card under the point, the second tries to play it. The order matters, since the
    // second takes no card of its own.
    seat->checkAndGetPlayerSelectedCard(centreOf(playable()));
    EXPECT_FALSE(seat->placeCardBasedOnDoubleTab());
    // The refusal does not use up the turn.
    EXPECT_TRUE(seat->mayPlace());
}

TEST_F(ScreenPartsTest, ATimeOutWithoutAUsableSuggestionPlaysTheFirstCandidate) {
    openTable();
    // Set before the turn starts, so that the time-out finds no suggestion to go by and has to
    // choose a card itself.
    seat->suggestion = [](Player&, RoundType, int, const CardList&) -> CardProperties* { return nullptr; };
    ASSERT_TRUE(untilLocalTurn());
    const std::size_t before = seat->hand.size();
    // No input is given: the loop ends when the hand has changed size, and 20 s is more than the
    // turn's clock needs.
    for (int i = 0; i < 200 && seat->hand.size() == before; ++i) advance(0.1f);
    EXPECT_EQ(seat->hand.size(), before - 1);
    // The count shown at the seat has to follow the hand also when the clock, and not the player,
    // made the move.
    EXPECT_EQ(seat->getShownCardCount(), static_cast<int>(seat->hand.size()));
    EXPECT_FALSE(seat->isTickRunning());
}

TEST_F(ScreenPartsTest, DroppingLeftOfTheFirstCardOutsideTheTurnMakesItFirst) {
    // Seeded before the table is opened, because the deal draws its random numbers from then on.
    engine::RandomHelper::seed(kOthersLead);
    openTable();
    untilDealt();
    ASSERT_FALSE(seat->mayPlace()) << "this seed should give the ace of spades to another seat";
    VNCard* last = seat->handSprites.back();
    VNCard* first = seat->handSprites.at(0);
    // Taken before the drag, as the first card may move once another is held over the row.
    const engine::Vec2 firstAt = centreOf(first);
    // The drop point is 20 units left of the first card's centre. That is less than half a slot,
    // yet enough to count as before the first card.
    drag(centreOf(last), firstAt - engine::Vec2(20.f, 0.f));
    advance(1.f);
    EXPECT_TRUE(seat->isHandArranged());
    // Compares sprites by pointer: the same sprite has moved to the front, not a new one with the
    // same face.
    EXPECT_EQ(seat->handSprites.at(0), last);
}

TEST_F(ScreenPartsTest, ASeatsTouchPanelDrawsNoWordsOverThePortrait) {
    openTable();
    // The seat's name shows on its own label; the panel over the portrait
    // takes touches and shows nothing.
    for (VNPlayer* each : table->getGameManager()->seats) {
        engine::Node* root = each->getIconRoot();
        ASSERT_NE(root, nullptr);
        auto* panel = dynamic_cast<engine::ui::Button*>(root->getChildByName("touchPanel"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getTitleText(), "") << "seat " << each->getSeatIndex();
        auto* label = dynamic_cast<engine::ui::Text*>(root->getChildByName("Player_Name"));
        ASSERT_NE(label, nullptr);
        // Compares emptiness, not the text, so the check works both ways: a named seat must show
        // something and a seat without a name must show nothing.
        EXPECT_EQ(label->getString().empty(), each->name.empty()) << "seat " << each->getSeatIndex();
    }
}

TEST_F(ScreenPartsTest, TheFifthTapOnTheOwnIconTurnsOnTheDebugDisplay) {
    openTable();
    // The icon layout's own touch panel carries the seat's listener.
    engine::Node* icon = seat->getIconRoot() ? seat->getIconRoot()->getChildByName("touchPanel") : nullptr;
    ASSERT_NE(icon, nullptr);
    // The table's debug text, under the top-left corner, shows with the switch.
    engine::ui::Text* text = table->getGameManager()->debugText;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getParent()->getName(), "topLeft");
    // Four taps must leave the switch off, and the one after them turns it on. Both the flag and
    // the text's visibility are checked, since the text is what the player would notice.
    for (int i = 0; i < 4; ++i) tap(icon);
    EXPECT_FALSE(table->getGameManager()->debugEnabled);
    EXPECT_FALSE(text->isVisible());
    tap(icon);
    EXPECT_TRUE(table->getGameManager()->debugEnabled);
    EXPECT_TRUE(text->isVisible());
}

// --- buttons and borrowing at the screen ----------------------------------------------

TEST_F(ScreenPartsTest, TappingANeighboursIconAndRequestingBringsItsCardsIntoTheHandRow) {
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    VNPlayer* lender = seat->rightPlayer;
    ASSERT_NE(lender, nullptr);
    const std::size_t mine = seat->hand.size();
    const std::size_t theirs = lender->hand.size();
    // With an empty lender the sums below would hold without a single card moving.
    ASSERT_GT(theirs, 0u);
    engine::Node* icon = lender->getIconRoot() ? lender->getIconRoot()->getChildByName("touchPanel") : nullptr;
    tap(icon);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getTitleText()->getString(), "Request Cards?");
    EXPECT_EQ(popup()->getTwoButtonOkLabel()->getString(), "REQUEST");
    tapPopupButton("btnOK");
    // This loop stops at the first change of the hand's size. The two seconds after it let the
    // rest of the cards arrive before the total is compared.
    for (int i = 0; i < 100 && seat->hand.size() == mine; ++i) advance(0.1f);
    engine::Director::getInstance()->fastForward(2.f);
    EXPECT_EQ(seat->hand.size(), mine + theirs);
    EXPECT_FALSE(lender->holdsCards());
    // Every card arrived as a sprite of the hand row, each once.
    ASSERT_EQ(seat->handSprites.size(), seat->hand.size());
    // Counts the sprites of every card in the hand. Zero would mean a card the player cannot see,
    // two a card shown twice. A sprite counts only as a child of the hand panel, so one left on
    // another node does not pass.
    for (CardProperties* card : seat->hand) {
        int shown = 0;
        for (VNCard* sprite : seat->handSprites)
            if (sprite->getCard() && sprite->getCard()->isSameCard(*card) && sprite->getParent() == seat->getHandPanel())
                ++shown;
        EXPECT_EQ(shown, 1) << card->getWireCode();
    }
}

TEST_F(ScreenPartsTest, CancellingTheRequestLeavesBothHandsAsTheyWere) {
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    VNPlayer* lender = seat->leftPlayer;
    const std::size_t mine = seat->hand.size();
    const std::size_t theirs = lender->hand.size();
    tap(lender->getIconRoot()->getChildByName("touchPanel"));
    tapPopupButton("btnCancel");
    // Gives a transfer that was started in spite of the answer time to show in the hands.
    advance(1.f);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(seat->hand.size(), mine);
    EXPECT_EQ(lender->hand.size(), theirs);
}

TEST_F(ScreenPartsTest, TheAutoArrangeButtonSortsAReorderedHand) {
    engine::RandomHelper::seed(kOthersLead);
    openTable();
    untilDealt();
    ASSERT_FALSE(seat->mayPlace());
    // The expected order is worked out here from the sprites themselves, with the table's own
    // comparison, and before the drag disturbs the row.
    std::vector<VNCard*> sorted(seat->handSprites.begin(), seat->handSprites.end());
    std::stable_sort(sorted.begin(), sorted.end(), VNCard::sortByCardID);
    drag(centreOf(seat->handSprites.back()), centreOf(seat->handSprites.at(0)) - engine::Vec2(20.f, 0.f));
    advance(1.f);
    ASSERT_TRUE(seat->isHandArranged());
    // Proves that the drag did change the order. Without it the button could do nothing and the
    // comparison below would still hold.
    ASSERT_NE(std::vector<VNCard*>(seat->handSprites.begin(), seat->handSprites.end()), sorted);
    tap(table->getLayoutRoot()->findDescendantByName("btnAutoArrange"));
    advance(1.f);
    // Sorting also takes back the mark that the player arranged the hand.
    EXPECT_FALSE(seat->isHandArranged());
    EXPECT_EQ(std::vector<VNCard*>(seat->handSprites.begin(), seat->handSprites.end()), sorted);
    // The row is laid out left to right in that order.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(sorted[i - 1]->getPositionX(), sorted[i]->getPositionX()) << i;
}

// One way to leave the table: previousScene is stored as the scene the player came from, and
// destination is a name that screenName returns.
struct LeaveCase {
    const char* name;
    GameMode mode;
    int previousScene;
    const char* destination;
};

class LeaveTest : public ScreenPartsTest, public testing::WithParamInterface<LeaveCase> {
protected:
    // Turns the running screen into a word, so that a failed comparison prints where the player
    // ended up. A null scene fails every cast and reads as "other".
    static std::string screenName(engine::Scene* scene) {
        if (dynamic_cast<MainMenuScene*>(scene)) return "menu";
        if (dynamic_cast<GameRuleScene*>(scene)) return "rules";
        if (dynamic_cast<SavedGameRooms*>(scene)) return "saved rooms";
        if (dynamic_cast<BuddyPlayScene*>(scene)) return "buddy play";
        if (dynamic_cast<GameScene*>(scene)) return "table";
        return "other";
    }
};

TEST_P(LeaveTest, TheExitButtonAsksAndYesGoesBackWhereTheTableWasOpenedFrom) {
    const LeaveCase c = GetParam();
    // Stored before the table opens, as it would be when the player arrives from that screen.
    VNDataManager::getInstance()->setPreviousSceneType(c.previousScene);
    openTable(c.mode);
    engine::Node* exit = table->getLayoutRoot()->findDescendantByName("btnExit");
    tap(exit);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getTitleText()->getString(), "Want to leave game?");
    EXPECT_EQ(popup()->getTwoButtonOkLabel()->getString(), "YES");
    EXPECT_EQ(popup()->getCancelLabel()->getString(), "NO");
    // NO keeps the game going.
    tapPopupButton("btnCancel");
    advance(1.f);
    EXPECT_EQ(running(), table);
    EXPECT_FALSE(popup()->isVisible());
    // Asks a second time with the same button: an answer of NO must not stop the question from
    // coming up again.
    tap(exit);
    tapPopupButton("btnOK");
    advance(1.f);
    EXPECT_EQ(screenName(running()), c.destination);
}

// Scene 16 is listed twice on purpose. The way back depends on the game mode as well as on the
// previous scene: a tutorial returns to the rules, a bot game from the same place goes to the
// menu. The names become part of the test names, so they hold letters and digits only and must
// differ.
INSTANTIATE_TEST_SUITE_P(Destinations, LeaveTest,
                         testing::Values(LeaveCase{"FromTheMenu", GameModeBot, 0, "menu"},
                                         LeaveCase{"TutorialFromTheRules", GameModeTutorial, 16, "rules"},
                                         LeaveCase{"BotGameFromTheRulesGoesToTheMenu", GameModeBot, 16, "menu"},
                                         LeaveCase{"FromTheSavedRooms", GameModeBot, 17, "saved rooms"},
                                         LeaveCase{"FromBuddyPlay", GameModeBot, 18, "buddy play"}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The local seat's time-out clears a message left up, but not the leave
// question: the game plays on under it until the player answers.
struct TimeOutPopupCase {
    const char* name;
    bool leaveQuestion;  // else a plain two-button message of the table
    bool staysUp;
};

class TimeOutPopupTest : public ScreenPartsTest, public testing::WithParamInterface<TimeOutPopupCase> {};

// The plain message must be gone after the time-out, while the leave question must still be up and
// keep working: NO closes it, and asking again with YES leads to the menu.
TEST_P(TimeOutPopupTest, TheTurnsTimeOutClosesOnlyWhatNeedsNoAnswer) {
    const TimeOutPopupCase c = GetParam();
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    if (c.leaveQuestion) {
        tap(table->getLayoutRoot()->findDescendantByName("btnExit"));
    } else {
        // Has two buttons like the leave question, so the number of buttons cannot be what tells
        // the two apart. Without callbacks there is nothing to run when it closes.
        popup()->show(2, "Note", "A message", "OK", "NO", nullptr, nullptr, 0.f);
    }
    ASSERT_TRUE(popup()->isVisible());
    const std::size_t before = seat->hand.size();
    // The hand losing a card is the sign that the clock ran out, as nothing is tapped in the
    // meantime.
    for (int i = 0; i < 200 && seat->hand.size() == before; ++i) advance(0.1f);
    ASSERT_EQ(seat->hand.size(), before - 1) << "the time-out played no card";
    advance(1.f);
    EXPECT_EQ(popup()->isVisible(), c.staysUp);
    // The plain message is done here. What follows answers the question that is still open.
    if (!c.leaveQuestion) return;
    EXPECT_EQ(popup()->getTitleText()->getString(), "Want to leave game?");
    // NO answers it: a later time-out may clear messages again.
    tapPopupButton("btnCancel");
    advance(1.f);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(popup()->getRecentPopupType(), CommonPopupTypeNone);
    tap(table->getLayoutRoot()->findDescendantByName("btnExit"));
    tapPopupButton("btnOK");
    advance(1.f);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeOutPopupTest,
                         testing::Values(TimeOutPopupCase{"TheLeaveQuestionWaitsForItsAnswer", true, true},
                                         TimeOutPopupCase{"APlainMessageIsCleared", false, false}),
                         [](const testing::TestParamInfo<TimeOutPopupCase>& info) { return std::string(info.param.name); });

// --- the end of the local seat's turn ----------------------------------------------

TEST_F(ScreenPartsTest, LendingOnItsTurnEndsTheTurnAndEmptiesTheHandRow) {
    // Has to come before the turn starts, so that the audio engine can find the file when the tick
    // first sounds.
    provideTimerSound();
    // A duck held by someone else (a voice message) shows a release too many.
    VNSoundManager::getInstance()->updateBgmVolumeCounter(false);
    // The counter may not start at zero, so the checks below are relative to this value: one lower
    // while the local turn runs, and back to it afterwards.
    const int fullVolume = VNSoundManager::getInstance()->getDuckCounter();
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    ASSERT_TRUE(seat->isTickRunning());
    ASSERT_EQ(VNSoundManager::getInstance()->getDuckCounter(), fullVolume - 1);
    VNPlayer* borrower = seat->rightPlayer;
    const std::size_t theirs = borrower->hand.size();
    const std::size_t mine = seat->hand.size();
    // The borrower comes first and the lender second: here the local seat gives its cards away
    // during its own turn.
    table->getGameManager()->cardBorrowWithoutServerSending(borrower, seat);
    for (int i = 0; i < 40 && seat->holdsCards(); ++i) advance(0.1f);
    EXPECT_FALSE(seat->holdsCards());
    // With 13 cards on each side the borrower would hold 26. It may have played one by now, so 25
    // passes too.
    EXPECT_GE(borrower->hand.size(), theirs + mine - 1);  // it may have led since
    std::string fault;
    EXPECT_TRUE(table->getGameManager()->checkCardsAccountedFor(&fault)) << fault;
    // The row has to empty along with the hand: a sprite left behind would show a card that now
    // belongs to another seat.
    EXPECT_TRUE(seat->handSprites.empty());
    EXPECT_FALSE(seat->mayPlace());
    EXPECT_FALSE(seat->isTickRunning());
    EXPECT_EQ(VNSoundManager::getInstance()->getDuckCounter(), fullVolume);
    // No tick goes on sounding afterwards.
    engine::SimpleAudioEngine::getInstance()->clearHistory();
    // The history was cleared just above, so any tick counted after these three seconds was
    // started once the turn had ended.
    advance(3.f);
    EXPECT_EQ(timerTicksHeard(), 0);
    EXPECT_EQ(VNSoundManager::getInstance()->getDuckCounter(), fullVolume);
}

TEST_F(ScreenPartsTest, TurnsEndedByTimeOutOrResyncGiveTheMusicBackOnceEach) {
    VNSoundManager::getInstance()->updateBgmVolumeCounter(false);
    const int fullVolume = VNSoundManager::getInstance()->getDuckCounter();
    openTable();
    // Turn after turn the clock runs out: the music comes back each time, no drift.
    for (int turn = 0; turn < 5; ++turn) {
        // Checked on every turn and not just at the end. A missing release would leave the counter
        // one lower per turn, and a double one would push it higher, so the turn number in the
        // message tells where it began.
        ASSERT_TRUE(untilLocalTurn()) << turn;
        ASSERT_EQ(VNSoundManager::getInstance()->getDuckCounter(), fullVolume - 1) << turn;
        untilTurnOver();
        EXPECT_FALSE(seat->isTickRunning()) << turn;
        EXPECT_EQ(VNSoundManager::getInstance()->getDuckCounter(), fullVolume) << turn;
    }
    // A resync on the turn ends the turn's extras at once.
    ASSERT_TRUE(untilLocalTurn());
    // A copy, so that the list handed to syncCards is separate from the hand which that call sets.
    const CardList same = seat->hand;
    seat->syncCards(same);
    EXPECT_FALSE(seat->isTickRunning());
    EXPECT_FALSE(seat->mayPlace());
    EXPECT_EQ(VNSoundManager::getInstance()->getDuckCounter(), fullVolume);
    EXPECT_EQ(seat->handSprites.size(), seat->hand.size());
    // No turn is running any more, so this second resync has nothing to give back. A release made
    // regardless would lift the counter above its baseline.
    seat->syncCards(same);
    EXPECT_EQ(VNSoundManager::getInstance()->getDuckCounter(), fullVolume);
}

TEST_F(ScreenPartsTest, TheTickIsSilentWhileTheTableIsPaused) {
    provideTimerSound();
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    ASSERT_TRUE(seat->isTickRunning());
    // Held after the tick has started, so this checks that a running tick falls silent, not that a
    // new one is kept from starting.
    table->getGameManager()->pause.hold(GamePause::PauseButton);
    engine::SimpleAudioEngine::getInstance()->clearHistory();
    advance(3.5f);
    EXPECT_EQ(timerTicksHeard(), 0);
    // The turn's clock stands still as well: the seat may still play after the pause.
    EXPECT_TRUE(seat->mayPlace());
    // Releases the same reason that was held above. The tick has to be heard again within the next
    // 2.5 s.
    table->getGameManager()->pause.releaseAll(GamePause::PauseButton);
    advance(2.5f);
    EXPECT_GE(timerTicksHeard(), 1);
}

// --- the result screen -------------------------------------------------------------
// The achievements, titles and badges of one result, read from the scripted
// games account and the layout.
struct ResultCase {
    // One finished game and what its result screen must do. The position counts from 1, and -1
    // stands for a loss as well. The unlocked list is compared as a whole, so an extra unlock
    // fails just like a missing one.
    const char* name;
    int position;
    BotLevel level;
    std::vector<std::pair<const char*, int>> counters;  // stored before the screen opens
    std::vector<std::string> unlocked;
    bool advanceTitle;  // "txtTitleAdvance" shown in place of a badge
};

class ResultAchievementTest : public ScreenPartsTest, public testing::WithParamInterface<ResultCase> {
protected:
    // Made anew for every case, so the list of unlocks starts without those of the case before.
    testsupport::ScriptedKit kit;
};

TEST_P(ResultAchievementTest, ShowsThePlaceAndUnlocksOnlyWhatHolds) {
    const ResultCase c = GetParam();
    // Has to be done before the screen is created, because createScene itself decides on the
    // unlocks.
    for (const auto& [key, value] : c.counters) engine::UserDefault::getInstance()->setIntegerForKey(key, value);
    if (c.level != BotLevelBasic) {
        // The level is the table's that played the game.
        table = GameScene::createScene(GameModeBot, c.level, 4, nullptr, nullptr);
        show(table);
    }
    GameResultScene* result = GameResultScene::createScene(c.position, 4, GameModeBot);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(kit.gamesAccount().unlocked, c.unlocked);
    engine::Node* layout = result->getLayout();
    // Only the places 1 to 3 of a table of four have a badge, so the loss cases (4 and -1) end
    // here, after their unlocks have been checked.
    if (c.position < 1 || c.position >= 4) return;
    EXPECT_EQ(layout->findDescendantByName("txtTitleAdvance")->isVisible(), c.advanceTitle);
    // One of the two titles shows, never both: the advance title takes the place of the usual one.
    EXPECT_EQ(layout->findDescendantByName("txtTitle")->isVisible(), !c.advanceTitle);
    engine::Node* ranks = layout->findDescendantByName("nodeRank");
    ASSERT_NE(ranks, nullptr);
    for (int place = 1; place <= 3; ++place) {
        engine::Node* badge = ranks->getChildByName("rank_" + std::to_string(place));
        ASSERT_NE(badge, nullptr);
        // At most one badge is visible. For second place that is rank_2, and none at all when the
        // advance title shows.
        EXPECT_EQ(badge->isVisible(), !c.advanceTitle && place == c.position) << place;
    }
}

// A win is asked for First Steps, then High Five, then Way to victory, and stops at the first that
// holds. With High Five at 5 it unlocks that one; at 3 it falls through to Way to victory, which
// unlocks at 100. Second place with the same kind of counters unlocks nothing. The advance title
// needs the advanced level: second place at the middle level still gets its badge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultAchievementTest,
    testing::Values(
        ResultCase{"FirstWinEver", 1, BotLevelBasic, {}, {"First Steps"}, false},
        ResultCase{"EarlyWinsUnlockNothing", 1, BotLevelBasic, {{"FirstSteps", 1}, {"HighFive", 2}}, {}, false},
        ResultCase{"SixthWinIsAHighFive", 1, BotLevelBasic, {{"FirstSteps", 1}, {"HighFive", 5}}, {"High Five"}, false},
        ResultCase{"WayToVictoryOnlyWhenHighFiveDoesNotHold", 1, BotLevelBasic,
                   {{"FirstSteps", 1}, {"HighFive", 3}, {"WayToVictory", 100}}, {"Way to victory"}, false},
        ResultCase{"SecondPlaceAsksNothing", 2, BotLevelBasic, {{"HighFive", 5}, {"WayToVictory", 100}}, {}, false},
        ResultCase{"LossWithTheCounterReached", 4, BotLevelBasic, {{"DonkeyKing", 6}}, {"Donkey King"}, false},
        ResultCase{"EarlyLoss", -1, BotLevelBasic, {{"DonkeyKing", 0}}, {}, false},
        ResultCase{"FirstAtTheTopLevel", 1, BotLevelAdvanced, {{"FirstSteps", 1}}, {}, true},
        ResultCase{"SecondAtTheTopLevel", 2, BotLevelAdvanced, {}, {}, true},
        ResultCase{"SecondAtTheMiddleLevel", 2, BotLevelIntermediate, {}, {}, false}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// Plays two wins in a row on an empty store. The first unlocks First Steps and leaves the other
// counters at 0. The second finds First Steps done, so it asks both others and raises each to 1,
// which is too few to unlock either.
TEST_F(ScreenPartsTest, EachWinAdvancesOnlyTheFirstAchievementThatIsAsked) {
    testsupport::ScriptedKit kit;
    ASSERT_NE(GameResultScene::createScene(1, 4, GameModeBot), nullptr);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The first win stops at "First Steps": the later counters are not asked.
    EXPECT_EQ(store->getIntegerForKey("HighFive", 0), 0);
    EXPECT_EQ(store->getIntegerForKey("WayToVictory", 0), 0);
    ASSERT_NE(GameResultScene::createScene(1, 4, GameModeBot), nullptr);
    EXPECT_EQ(store->getIntegerForKey("HighFive", 0), 1);
    EXPECT_EQ(store->getIntegerForKey("WayToVictory", 0), 1);
    EXPECT_EQ(kit.gamesAccount().unlocked, std::vector<std::string>{"First Steps"});
}

TEST_F(ScreenPartsTest, ShareUnlocksTheSocialPersonAndItsSuccessPays) {
    testsupport::ScriptedKit kit;
    // Statistic 3 is where the reward is added. Starting from 0, its final value is the reward
    // alone.
    UserDefaultManager::getInstance()->setPlayerStatistics(3, 0);
    GameResultScene* result = GameResultScene::createScene(2, 4, GameModeBot);
    show(result);
    tap(result->getLayout()->findDescendantByName("btnFbShare"));
    EXPECT_EQ(kit.gamesAccount().unlocked, std::vector<std::string>{"The social person"});
    ASSERT_EQ(kit.share().shared.size(), 1u);
    // The unlock comes with the tap, but the reward waits for the outcome of the share, which
    // reaches the screen during this step.
    advance(0.1f);
    EXPECT_TRUE(result->isShareRewarded());
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerStatistics(3), GameResultScene::kShareReward);
}

TEST_F(ScreenPartsTest, PlayAgainAsksForTheInterstitialAndOpensTheMenu) {
    VNAdManager* ads = VNAdManager::getInstance();
    ads->setInterstitialAdReady();
    // Adds just what is missing to reach the threshold, so the test does not depend on the count
    // that earlier tests left in the singleton.
    ads->increaseInteristialAdCounter(VNAdManager::kTablesPerInterstitial - ads->getInteristialAdCounter());
    GameResultScene* result = GameResultScene::createScene(2, 4, GameModeBot);
    show(result);
    tap(result->getLayout()->findDescendantByName("btnPlayAgain"));
    advance(1.f / 60.f);
    // Shown: the count of tables since the last one starts again.
    EXPECT_EQ(ads->getInteristialAdCounter(), 0);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}


// The last field is the number of coins expected from the screen, both as reported to the server
// and as added to the player's statistic.
struct PayCase {
    int position;
    int players;
    GameMode mode;
    bool alreadyPaid;
    int paid;
};

class ResultPayTest : public ScreenPartsTest, public testing::WithParamInterface<PayCase> {};

TEST_P(ResultPayTest, PaysOnlineWinsOnce) {
    const PayCase c = GetParam();
    VNDataManager::getInstance()->setGameCoins(300);
    VNDataManager::getInstance()->setGameCoinsPaid(c.alreadyPaid);
    // Starts at 1000 and not at 0, so that a payment which overwrote the statistic instead of
    // adding to it would show.
    UserDefaultManager::getInstance()->setPlayerStatistics(3, 1000);
    int reported = 0;
    // The report hook is shared by all result screens, so the one in place is kept and put back.
    // That happens before the ASSERT, because the replacement refers to the local variable
    // reported and must not outlive this test, even when the assertion ends it early.
    const auto serverReport = GameResultScene::coinReport();
    GameResultScene::coinReport() = [&reported](int coins) { reported += coins; };
    GameResultScene* result = GameResultScene::createScene(c.position, c.players, c.mode);
    GameResultScene::coinReport() = serverReport;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(reported, c.paid);
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerStatistics(3), 1000 + c.paid);
    // Any place but the last counts as won: 3 of 4 wins, 2 of 2 loses, and -1 loses at any table
    // size.
    const bool lost = c.position < 0 || c.position >= c.players;
    EXPECT_EQ(result->getLayout()->findDescendantByName("youLoss")->isVisible(), lost);
    EXPECT_EQ(result->getLayout()->findDescendantByName("youWon")->isVisible(), !lost);
}

// The first case is the only one that pays, with the 300 coins set above. Each of the others
// breaks one condition: the place, the mark that the coins were already paid, or the online mode.
INSTANTIATE_TEST_SUITE_P(Cases, ResultPayTest,
                         testing::Values(PayCase{3, 4, GameModeOnline, false, 300},
                                         PayCase{-1, 4, GameModeOnline, false, 0},
                                         PayCase{1, 4, GameModeOnline, true, 0},
                                         PayCase{2, 2, GameModeOnline, false, 0},  // the last place loses
                                         PayCase{1, 4, GameModeBot, false, 0}));

TEST_F(ScreenPartsTest, TwoSuccessfulSharesPayOnceAndACancelledOneNothing) {
    UserDefaultManager::getInstance()->setPlayerStatistics(3, 0);
    GameResultScene* result = GameResultScene::createScene(1, 4, GameModeBot);
    ASSERT_NE(result, nullptr);
    // State 0 stands for the cancelled share and must pay nothing. State 3 is the success, and its
    // second call must find the reward already given.
    result->shareStateChanged(0);
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerStatistics(3), 0);
    result->shareStateChanged(3);
    result->shareStateChanged(3);
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerStatistics(3), GameResultScene::kShareReward);
}

TEST_F(ScreenPartsTest, AFinishedPlaceShowsItsBadgeAndAPlaceWithoutOneIsRefusedQuietly) {
    GameResultScene* second = GameResultScene::createScene(2, 4, GameModeBot);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->getLayout()->findDescendantByName("rank_2")->isVisible());
    EXPECT_TRUE(second->getLayout()->findDescendantByName("txtTitle")->isVisible());
    // Place 0 has no badge to show, but the screen is still created instead of failing.
    EXPECT_NE(GameResultScene::createScene(0, 4, GameModeBot), nullptr);
}

// --- the tutorial ------------------------------------------------------------------

TEST_F(ScreenPartsTest, TheTutorialTextsAndTipsAreThere) {
    auto manager = VNTutorialManager::create();
    EXPECT_GE(manager->getTipCount(), 16);
    // Valid tips run from 0 to the count minus one. The index just past the end and a negative one
    // both give an empty text.
    EXPECT_EQ(manager->getTip(manager->getTipCount()), "");
    EXPECT_EQ(manager->getTip(-1), "");
    for (int step = 0; step < VNTutorialManager::kStepCount; ++step)
        EXPECT_NE(manager->texts.count(VNTutorialManager::textKeyForStep(step)), 0u) << step;
    // Step 7 reads "Tutorial_Text9": the number in the key is not the step's own, so code should
    // ask textKeyForStep and not build the key itself.
    EXPECT_EQ(VNTutorialManager::textKeyForStep(7), "Tutorial_Text9");
}

TEST_F(ScreenPartsTest, AStepThatShowsNothingKeepsTheOpenBubblesContinuation) {
    openTable(GameModeTutorial);
    VNTutorialManager* tutorial = table->getTutorialManager();
    ASSERT_NE(tutorial, nullptr);
    TutorialLayer* layer = table->getTutorialLayer();
    // Opening a tutorial table may already have shown steps. Clearing the marks and hiding the
    // layer gives a start with no bubble up and nothing shown.
    tutorial->shown.fill(false);
    layer->setVisible(false);
    int folded = 0;
    int borrowed = 0;
    tutorial->callTutorialStep(3, [&folded] { ++folded; });
    ASSERT_TRUE(layer->isVisible());
    EXPECT_TRUE(table->getGameManager()->isPaused());
    // The marks count from 0 while this step counts from 1, so step 6 has its mark at index 5.
    tutorial->shown[5] = true;  // step 6 already shown
    tutorial->callTutorialStep(6, [&borrowed] { ++borrowed; });
    // The tap must run the continuation of the bubble the player sees, from step 3. Had step 6
    // replaced it, folded would stay 0 and the game would never go on from there.
    tap(layer->getOkayButton());
    EXPECT_EQ(folded, 1);
    EXPECT_EQ(borrowed, 0);
    EXPECT_FALSE(layer->isVisible());
    // With no bubble up, a step that shows nothing goes on at once.
    tutorial->callTutorialStep(6, [&borrowed] { ++borrowed; });
    EXPECT_EQ(borrowed, 1);
    // A missing text gives an empty bubble that can still be closed.
    tutorial->texts.clear();
    // Passes no continuation either, so closing this bubble has to work with nothing to call.
    tutorial->callTutorialStep(0, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->getLabel()->getString(), "");
    tap(layer->getOkayButton());
    EXPECT_FALSE(layer->isVisible());
}
