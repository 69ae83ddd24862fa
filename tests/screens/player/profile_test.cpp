// The player profile screen: tag, statistics, online status, hand order and
// the suits' order by dragging the four aces, which the next table follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "core/CoreTypes.h"
#include "core/ResolutionManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"
#include "platform/network/HttpClient.h"
#include "platform/kit/PluginKit.h"
#include "online/VNFacebookManager.h"
#include "ui/StorePage.h"
#include "screens/MainMenuScene.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "screens/player/PlayerPreferencesScreen.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/VNCard.h"
#include "table/VNGameManager.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ServerScreenTest.h"

namespace {

using testsupport::ServerScreenTest;

// Each test fills the player's store, opens the profile screen, and drives it with taps, the back
// key or raw touch events; it then compares the labels with the store, the card order in
// VNDataManager and the requests the server received. The text and widget helpers look at
// whichever screen is running, not at a pointer from open, so they are for use while the profile
// is on stage.
class ProfileTest : public ServerScreenTest {
protected:
    // Returns straight after show, without waiting for the server. What the screen reads from the
    // store while it is built must therefore be set before this call.
    PlayerPreferencesScreen* open() {
        auto* profile = PlayerPreferencesScreen::createScene();
        show(profile);
        return profile;
    }
    static UserDefaultManager* store() { return UserDefaultManager::getInstance(); }
    static std::string text(const char* path) {
        auto* framed = dynamic_cast<FramedScreen*>(running());
        auto* label = engine::ui::NodeFinder::findAs<engine::ui::Text>(framed->getPanel(), path);
        return label != nullptr ? label->getString() : "<none>";
    }
    static engine::ui::Widget* widget(const char* path) {
        auto* framed = dynamic_cast<FramedScreen*>(running());
        return engine::ui::NodeFinder::findAs<engine::ui::Widget>(framed->getPanel(), path);
    }
    // Finds the card by its suit, since a drag changes its place in the row. Gives null when no
    // card has that suit.
    static VNCard* ace(const PlayerPreferencesScreen* profile, int suit) {
        for (VNCard* card : profile->getPreferenceCards())
            if (card->getCard()->suit == suit) return card;
        return nullptr;
    }
    // Touches are injected in world coordinates, so the node's centre is converted from its own
    // space.
    static engine::Vec2 middle(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    }
    // A finger from the card to `rowX` in the row's space, then up.
    static void drag(VNCard* card, float rowX, bool release = true) {
        // The target is worked out before the first touch, because the card and its position
        // change during the drag. The y stays the card's own, so the move is purely sideways.
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        const engine::Vec2 from = middle(card);
        const engine::Vec2 to = card->getParent()->convertToWorldSpace(engine::Vec2(rowX, card->getPositionY()));
        events->injectTouchBegan(1, from);
        // A stop halfway makes the drag arrive as several moves, like a real finger, and not as
        // one jump.
        events->injectTouchMoved(1, (from + to) * 0.5f);
        events->injectTouchMoved(1, to);
        // With release false the finger stays down, so the caller can look at the held card; it
        // must then end touch 1 itself.
        if (release) events->injectTouchEnded(1, to);
    }
    // The index is the suit and the value its place: {2, 1, 3, 4} means suit 1 is second and suit
    // 2 first. It is not the list of suits from left to right.
    static std::vector<int> suitPositions() {
        std::vector<int> out;
        for (int suit = 1; suit <= 4; ++suit) out.push_back(VNDataManager::getInstance()->getCardPreferenceNumber(suit));
        return out;
    }
    // Gives the button's text colour as decimal "r,g,b", so that a mismatch prints the numbers.
    static std::string colour(const char* button) {
        auto* label = engine::ui::NodeFinder::findAs<engine::ui::Text>(widget(button), "btnTxt");
        const engine::Color4B c = label->getTextColor();
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};

TEST_F(ProfileTest, ANewPlayerSeesDashesForTheTagAndTheStoredStatistics) {
    store()->setPlayerName("A rather long name");
    // The four statistics have different values, so a label filled from the wrong one shows up.
    store()->setPlayerStatistics(MATCH_PLAYED, 12);
    store()->setPlayerStatistics(MATCH_LOSE, 5);
    store()->setPlayerStatistics(COINS_EARNED, 3400);
    store()->setPlayerStatistics(LEADERBOARD_RANK, 77);
    open();
    // There has been no sign-in, so there is no server id to make a tag from.
    EXPECT_EQ(text("txtPlayerTagValue"), "------------");
    // The panel shows only the name's first word.
    EXPECT_EQ(text("Player_Name"), "A");
    EXPECT_EQ(text("txtTotalGamesPlayedValue"), "12");
    EXPECT_EQ(text("txtVornelCountValue"), "5");
    EXPECT_EQ(text("txtTotalCoinsValue"), "3400");
    EXPECT_EQ(text("txtLeaderboardRankValue"), "77");
}

TEST_F(ProfileTest, ASignedInPlayerSeesTheTagOfTheServerId) {
    ASSERT_TRUE(signIn());
    // The id is read after signIn and passed through the same tagForUserId the buddies use, so the
    // test does not fix the tag's form beyond its length.
    const std::uint64_t id = server()->userId;
    open();
    EXPECT_EQ(text("txtPlayerTagValue"), BuddyDetail::tagForUserId(id));
    EXPECT_EQ(text("txtPlayerTagValue").size(), 7u);
}

// Dragging the spade ace past the heart ace puts hearts first; reset puts
// every suit back, and the next table deals its hand in that order.
TEST_F(ProfileTest, TheAcesOrderTheSuitsAndTheNextTableFollows) {
    ResolutionManager::getInstance()->addSearchPaths();  // as at launch: the card sheet is in Plist/
    PlayerPreferencesScreen* profile = open();
    ASSERT_EQ(profile->getPreferenceCards().size(), 4u);
    // Reset is enabled only when the order differs from the standard one.
    EXPECT_FALSE(profile->getResetButton()->isEnabled());
    // The four places in the row, 170 apart, in suit order from the left.
    const float xs[] = {-390.0f, -220.0f, -50.0f, 120.0f};
    for (int suit = 1; suit <= 4; ++suit) EXPECT_FLOAT_EQ(ace(profile, suit)->getPositionX(), xs[suit - 1]);
    // Each ace shows its face from the card sheet, with no table opened before.
    for (int suit = 1; suit <= 4; ++suit) EXPECT_NE(ace(profile, suit)->getTexture(), nullptr) << suit;

    // -150 lies between the second place at -220 and the third at -50. The spade ace has passed
    // the heart ace but not the club ace, so only these two change places.
    drag(ace(profile, 1), -150.0f);
    EXPECT_EQ(suitPositions(), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_FLOAT_EQ(ace(profile, 2)->getPositionX(), -390.0f);
    // On release the ace does not stay at -150 but settles on the second place.
    EXPECT_FLOAT_EQ(ace(profile, 1)->getPositionX(), -220.0f);
    EXPECT_TRUE(profile->getResetButton()->isEnabled());
    // The order is written to the settings as soon as the card is dropped: suit 2 now has place 1.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("CardOrder_2"), 1);

    // The next table's hand: hearts, then spades, clubs, diamonds.
    GameScene* table = GameScene::createScene(GameModeBot, static_cast<BotLevel>(0), 4, nullptr, nullptr);
    show(table);
    VNGameManager* manager = table->getGameManager();
    // Up to 1800 frames, 30 seconds of game time, for the deal to finish; the loop stops as soon
    // as play begins.
    for (int frame = 0; frame < 60 * 30 && manager->gameState != GameStatePlaying; ++frame) advance(1.0f / 60);
    ASSERT_EQ(manager->gameState, GameStatePlaying);
    Player* seat = dynamic_cast<Player*>(manager->getMainPlayer());
    ASSERT_NE(seat, nullptr);
    ASSERT_FALSE(seat->handSprites.empty());
    // Notes a suit each time it changes along the hand, so sprites of suits 2, 2, 1, 3, 3 give {2,
    // 1, 3}. A suit split into two groups would appear twice and fail the comparison.
    std::vector<int> suits;
    for (VNCard* card : seat->handSprites)
        if (suits.empty() || suits.back() != card->getCard()->suit) suits.push_back(card->getCard()->suit);
    const std::vector<int> order = {2, 1, 3, 4};
    // A dealt hand may lack a suit, so the expected order keeps only the suits that are in it.
    std::vector<int> expected;
    for (int suit : order)
        if (std::find(suits.begin(), suits.end(), suit) != suits.end()) expected.push_back(suit);
    EXPECT_EQ(suits, expected);

    // The table has replaced the first profile screen, so a new one is opened. It also shows that
    // the reset button works on an order read back from the settings.
    profile = open();
    ASSERT_TRUE(tapOnPanel("btnReorder"));
    EXPECT_EQ(suitPositions(), (std::vector<int>{1, 2, 3, 4}));
    for (int suit = 1; suit <= 4; ++suit) EXPECT_FLOAT_EQ(ace(profile, suit)->getPositionX(), xs[suit - 1]);
    EXPECT_FALSE(profile->getResetButton()->isEnabled());
}

TEST_F(ProfileTest, ADraggedAceStopsAtTheRowsEnds) {
    PlayerPreferencesScreen* profile = open();
    // The held card stops 10 beyond the outer places, at -400 and 130 against -390 and 120. The
    // second case starts from the order the first one left: suit 4 goes to the front, which moves
    // the others up one, and then back to the end.
    struct Case {
        int suit;
        float to;
        float held;
        std::vector<int> positions;
    } cases[] = {{4, -2000.0f, -400.0f, {2, 3, 4, 1}}, {4, 2000.0f, 130.0f, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The finger stays down so that the limit can be read before the drop moves the card to
        // its place.
        drag(ace(profile, c.suit), c.to, false);
        EXPECT_EQ(profile->getDraggedCard(), ace(profile, c.suit));
        EXPECT_FLOAT_EQ(ace(profile, c.suit)->getPositionX(), c.held);
        // The touch ends at the same point in both cases, yet the suits land at opposite ends:
        // what counts is where the card was held, not where the finger was lifted.
        engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(1, engine::Vec2::zero());
        EXPECT_EQ(profile->getDraggedCard(), nullptr);
        EXPECT_EQ(suitPositions(), c.positions);
    }
}

TEST_F(ProfileTest, TheOrderButtonsMarkTheChoiceAndSetTheTablesOrder) {
    open();
    // The chosen order's button is the disabled one, and a new player starts with ascending.
    EXPECT_FALSE(widget("btnAscending")->isEnabled());
    EXPECT_TRUE(widget("btnDescending")->isEnabled());
    ASSERT_TRUE(tapOnPanel("btnDescending"));
    // The choice goes to two places: the order the tables use at once, and the stored preference.
    EXPECT_EQ(VNDataManager::getInstance()->getCardOrderType(), CardOrderDescending);
    EXPECT_EQ(store()->getCardOrederPreferences(), CardOrderPreferencesDescending);
    EXPECT_FALSE(widget("btnDescending")->isEnabled());
    EXPECT_TRUE(widget("btnAscending")->isEnabled());
    // Green text marks the chosen button and red the other; the second tap must swap both.
    EXPECT_EQ(colour("btnDescending"), "22,190,19");
    EXPECT_EQ(colour("btnAscending"), "205,28,0");
    ASSERT_TRUE(tapOnPanel("btnAscending"));
    EXPECT_EQ(VNDataManager::getInstance()->getCardOrderType(), CardOrderAscending);
    EXPECT_EQ(colour("btnAscending"), "22,190,19");
    EXPECT_EQ(colour("btnDescending"), "205,28,0");
}

TEST_F(ProfileTest, TheOnlineStatusIsSentOnlineAndReturnsOffline) {
    ASSERT_TRUE(signIn());
    PlayerPreferencesScreen* profile = open();
    ASSERT_TRUE(profile->getStatusSwitch()->getState());

    // Without a connection the change is refused: the stored preference stays online, and the
    // switch is back on once the pop-up is closed.
    host.connected = false;
    ASSERT_TRUE(tapOnPanel("playerPreferences/toggleButton/Knob"));
    // Half a second lets the switch's animation run to its end before the result is looked at.
    advance(0.5f);
    EXPECT_EQ(popupTitle(), "Internet not connected");
    EXPECT_TRUE(store()->getOnlineStatusPreference());
    pressPopupOk();
    EXPECT_TRUE(profile->getStatusSwitch()->getState());

    host.connected = true;
    ASSERT_TRUE(tapOnPanel("playerPreferences/toggleButton/Knob"));
    advance(0.5f);
    EXPECT_FALSE(store()->getOnlineStatusPreference());
    // Other updates (the sign-in's) may reach the server first: wait for this one.
    EXPECT_TRUE(waitFor([this] {
        // All updates so far are searched, whatever their order. Offline is sent as 2, while the
        // store keeps it as false.
        for (const std::string& q : queries("user.update"))
            if (q.find("&online_preference=2") != std::string::npos) return true;
        return false;
    }));
}

TEST_F(ProfileTest, BackAndTheBackKeyReturnToTheMenu) {
    open();
    ASSERT_TRUE(tap("centerPanel/btnBack"));
    // The change of scene takes effect with the next frame, so one frame is run before the running
    // scene is read.
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    open();
    backKey();
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

// The share goes out with the store page's address; its result, due a
// frame later, finds no listener once the screen has gone.
TEST_F(ProfileTest, ShareSendsTheStorePageAndItsLateResultReachesNoScreen) {
    engine::UserDefault::getInstance()->setStringForKey(kStorePageSetting, "https://store.example.net/donkey");
    std::vector<std::string> lines;
    // The shared text is read from the log, so the observer is set before the tap that sends it.
    engine::setLogObserver([&lines](const std::string& line) { lines.push_back(line); });
    open();
    kit::Share* share = kit::PluginKit::getInstance()->share();
    ASSERT_NE(share, nullptr);
    // The screen registers itself as the listener; the check after back shows that it also takes
    // itself off.
    EXPECT_NE(share->getListener(), nullptr);
    ASSERT_TRUE(tapOnPanel("btnFbShare"));
    backKey();  // gone before the result comes
    advance(1.0f / 60);
    // The observer writes into the local lines, so it is taken off before they go out of scope.
    engine::setLogObserver(nullptr);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    EXPECT_EQ(share->getListener(), nullptr);
    bool shared = false;
    for (const std::string& line : lines)
        if (line.find("#Quarrow - vornel card game, Lets play! https://store.example.net/donkey") != std::string::npos)
            shared = true;
    EXPECT_TRUE(shared);
}

TEST_F(ProfileTest, TheNameFollowsTheNameUpdatedNotice) {
    store()->setPlayerName("Ada");
    open();
    EXPECT_EQ(text("Player_Name"), "Ada");
    store()->setPlayerName("Bo Plays Cards");
    // The notice carries no data: the screen reads the new name from the store, which is why the
    // name is set first. As before, only the first word is shown.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(VNFacebookManager::kNameUpdatedEvent,
                                                                              nullptr);
    EXPECT_EQ(text("Player_Name"), "Bo");
}

// The name a first-time player entered on the menu shows on the profile
// with the tag; editing it there goes through the same pop-up and
// user.update. The online status's update, still unanswered when the name
// goes out, takes nothing of the name's reply (each reply to its own
// request): a refused name keeps the pop-up open.
TEST_F(ProfileTest, TheMenusNameShowsAndIsEditedThroughTheNameEntry) {
    ASSERT_TRUE(signIn());
    show(MainMenuScene::createScene(false));
    // The menu's own requests answered first, so that nothing they bring
    // comes over the name entry while it is used.
    ASSERT_TRUE(waitFor([] { return engine::network::HttpClient::getInstance()->pendingCount() == 0; }));
    driver.pass(1.0f);
    // The field is found by name anywhere below the running scene; if it is missing, the failure
    // prints the texts on screen.
    auto* menuField = dynamic_cast<engine::ui::TextField*>(running()->findDescendantByName("PlayerNameTextField"));
    ASSERT_NE(menuField, nullptr) << driver.screenText();
    menuField->setString("Ada Lovelace");
    // The box is ticked before saving, as part of a first-time player's name entry.
    ASSERT_TRUE(driver.tap("EULA_CheckBox"));
    ASSERT_TRUE(driver.tap("btnSave"));
    ASSERT_TRUE(waitFor([] { return store()->getPlayerName() == "Ada Lovelace"; }))
        << store()->getPlayerName() << " / " << menuField->getString() << "\n" << driver.screenText();

    PlayerPreferencesScreen* profile = open();
    EXPECT_EQ(text("Player_Name"), "Ada");
    EXPECT_EQ(text("txtPlayerTagValue"), BuddyDetail::tagForUserId(server()->userId));
    // Opening the pop-up told the server the picture's gender.
    ASSERT_TRUE(waitFor([this] { return !queries("user.update").empty(); }));
    // Lets any further updates from opening the screen arrive, so that the count taken next is a
    // steady base.
    testsupport::pumpFor(0.2);
    const std::size_t before = queries("user.update").size();

    // Holds back the reply to the next user.update, which must be the online status's and not the
    // name's.
    script(R"({"method":"user.update","delay":600})");
    ASSERT_TRUE(tapOnPanel("playerPreferences/toggleButton/Knob"));
    advance(0.5f);  // the switch's clip, then its update (held back by the server)
    // The status request has to reach the server before the name is sent; otherwise the name's
    // request would take the delayed reply and the two would not overlap.
    ASSERT_TRUE(waitFor([this, before] { return queries("user.update").size() == before + 1; }));
    ASSERT_TRUE(tapOnPanel("touchPanel"));
    driver.pass(0.5f);
    PlayerProfileBasicPopup* entry = profile->getNamePopup();
    ASSERT_TRUE(entry->isVisible());
    // The pop-up offers the full name for editing, though the panel shows only "Ada".
    EXPECT_EQ(entry->getNameField()->getString(), "Ada Lovelace");
    entry->getNameField()->setString("Offensive Words");
    driver.tap(entry->getSaveButton());
    ASSERT_TRUE(waitFor([] { return popupTitle() == "Player Name!"; }));
    // Waits until the held-back status reply is in as well; only then can the open pop-up show
    // that this reply was not taken for the name's.
    ASSERT_TRUE(waitFor([] { return engine::network::HttpClient::getInstance()->pendingCount() == 0; }));
    advance(1.0f);  // the status's late reply has come and gone
    EXPECT_TRUE(entry->isVisible());
    // A refused name is not stored, while the status change sent at the same time does take
    // effect.
    EXPECT_EQ(store()->getPlayerName(), "Ada Lovelace");
    EXPECT_FALSE(store()->getOnlineStatusPreference());

    pressPopupOk();
    entry->getNameField()->setString("Grace Hopper");
    driver.tap(entry->getSaveButton());
    // An accepted name closes the pop-up by itself, and only then are the store and the label
    // compared.
    ASSERT_TRUE(waitFor([entry] { return !entry->isVisible(); }));
    EXPECT_EQ(store()->getPlayerName(), "Grace Hopper");
    EXPECT_EQ(text("Player_Name"), "Grace");
    // The name is the latest update, so the last query is read; the space is sent as %20.
    EXPECT_NE(queries("user.update").back().find("&name=Grace%20Hopper"), std::string::npos)
        << queries("user.update").back();
}

TEST_F(ProfileTest, ThePictureChoiceShowsOneAvatarOrTheSocialPicture) {
    // With a social id in the store there is a picture to build, so the cases differ only in what
    // is visible.
    store()->setFacebookPlayerId("4242");
    struct Case {
        int choice;
        const char* shown;  // null: the social picture
    } cases[] = {{1, "Player_icon_Male"}, {2, "Player_icon_Female"}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Stored before open, so that each new screen is built with this choice.
        store()->setPlayerProfilePicPreference(c.choice);
        PlayerPreferencesScreen* profile = open();
        engine::Node* icon = engine::ui::NodeFinder::find(profile->getPanel(), "playerIcon");
        for (const char* avatar : {"Player_icon_Male", "Player_icon_Female"})
            EXPECT_EQ(icon->getChildByName(avatar)->isVisible(), c.shown != nullptr && std::string(c.shown) == avatar);
        engine::Node* holder = icon->getChildByName("Player_Profile_PH");
        ASSERT_EQ(holder->getChildrenCount(), 1u);  // built whatever the choice
        // The social picture is only hidden when an avatar is chosen, so its visibility is checked
        // and not merely that it exists.
        EXPECT_EQ(holder->getChildren().front()->isVisible(), c.shown == nullptr);
    }
}

}  // namespace
