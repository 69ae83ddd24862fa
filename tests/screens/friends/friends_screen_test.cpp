// The friends and invite screen against the local server and its social
// network: the friends who play with their state, favourites first and
// unread dots; the search while typing and by tag on the server; the chat
// window from a row; the invitation share; the way back.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "online/ChatSocketServerHandler.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/NodeFinder.h"
#include "ui/LoadingIndicatorLayer.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "platform/kit/DesktopShare.h"
#include "platform/network/HttpClient.h"
#include "screens/MainMenuScene.h"
#include "screens/chat/MessagePopup.h"
#include "screens/friends/BuddyAndInviteScene.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "tests/screens/friends/FriendScreens.h"
#include "tests/support/MainLoopPump.h"
#include "ui/StorePage.h"

namespace {

using friendstest::Friend;

class FriendsScreenTest : public friendstest::FriendScreenTest {
protected:
    BuddyAndInviteScene* open() {
        openRoute(SceneRoute::FriendsAndInvite);
        auto* screen = dynamic_cast<BuddyAndInviteScene*>(running());
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static std::vector<std::string> names(const BuddyAndInviteScene* screen, bool shownOnly = true) {
        std::vector<std::string> out;
        for (const FbFriendListPlayer* row : screen->getRows())
            if (!shownOnly || row->isVisible()) out.push_back(row->getDetail()->name);
        return out;
    }
    // Types into the search field as the keyboard does: one event a character.
    static void type(BuddyAndInviteScene* screen, const std::string& text) {
        screen->getSearchField()->attachWithIME();
        for (char c : text) screen->getSearchField()->insertText(std::string(1, c));
    }
    static void closeKeyboard(BuddyAndInviteScene* screen) {
        screen->getSearchField()->attachWithIME();
        screen->getSearchField()->detachWithIME();
    }
};

// A friend on the social network who starts playing after the player's
// social login: the 5 s refresh asks only about the friends who played at
// the last fetch, and each new visit to the menu fetches the friends again.
TEST_F(FriendsScreenTest, AFriendWhoLinksAfterTheSocialLoginIsListedFromTheNextMenu) {
    addFriend("201", "Ana Early");
    social().addUser("205", "Ed Later", std::string("[\"") + kMe + "\"]");
    ASSERT_TRUE(signInWithFriends(1));
    // No refresh asked before Ed plays may answer after the menu's fetch:
    // its reply, without Ed, would drop him from the list just fetched.
    VNFacebookManager::sharedManager()->stopUpdateOnlineStatus();
    ASSERT_TRUE(waitFor([] { return engine::network::HttpClient::getInstance()->pendingCount() == 0; }));
    addPlayer(R"({"name":"Ed Later","facebook_id":"205"})", false);

    openRoute(SceneRoute::MainMenu);
    ASSERT_TRUE(on<MainMenuScene>());
    VNFacebookManager* manager = VNFacebookManager::sharedManager();
    ASSERT_TRUE(waitFor([manager] {
        return manager->friendList.size() == 2 &&
               std::all_of(manager->friendList.begin(), manager->friendList.end(),
                           [](const auto& f) { return f->isDetailsFetched; });
    })) << manager->friendList.size() << " friends listed";
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> listed = names(screen);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Ana Early", "Ed Later"}));
}

// Three friends who play and one who does not: the three, the favourite
// first, each with its name and tag, online state, star and unread dot, as
// the desktop host reads them.
TEST_F(FriendsScreenTest, TheFriendsWhoPlayWithTheirStateFavouritesFirstAndUnreadDots) {
    const Friend ana = addFriend("201", "Ana Online", R"({"is_online":1})");
    const Friend bo = addFriend("202", "Bo Offline", R"({"is_online":2})");
    const Friend cy = addFriend("203", "Cy Busy", R"({"is_online":3,"gender":2})");
    social().addUser("204", "Di Nogame", std::string("[\"") + kMe + "\"]", false);
    UserDefaultManager::getInstance()->setFavoriteStateForFacbookId(cy.player.userId, true);
    UserDefaultManager::getInstance()->setNewNotificationForFacbookId(bo.player.userId, true);
    ASSERT_TRUE(signInWithFriends(3));

    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Cy Busy", "Ana Online", "Bo Offline"}));
    const struct Row {
        const Friend* who;
        const char* state;
        bool star;
        bool unread;
    } rows[] = {{&ana, "Online", false, false}, {&bo, "Offline", false, true}, {&cy, "Busy", true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.who->name);
        FbFriendListPlayer* row = screen->rowFor(r.who->player.userId);
        ASSERT_NE(row, nullptr);
        const std::string tag = BuddyDetail::tagForUserId(r.who->player.userId);
        EXPECT_EQ(row->getNameText()->getString(), r.who->name + " (" + tag + ")");
        EXPECT_EQ(row->getStatusText()->getString(), r.state);
        EXPECT_EQ(row->getNodeType(), FbPlayerNodeTypeMessage);
        EXPECT_EQ(row->isFavourite(), r.star);
        EXPECT_EQ(row->isUnreadShown(), r.unread);
        const std::string line = rowText(row);
        EXPECT_NE(line.find(r.who->name + " (" + tag + ") \xC2\xB7 " + r.state), std::string::npos) << line;
        EXPECT_NE(line.find(r.star ? "\xE2\x98\x85 starred" : "\xE2\x98\x86 star"), std::string::npos) << line;
        EXPECT_EQ(line.find("unread") != std::string::npos, r.unread) << line;
        EXPECT_NE(line.find("MESSAGE"), std::string::npos) << line;
    }
    EXPECT_FALSE(screen->getNoFriendsText()->isVisible());
    EXPECT_TRUE(shows("list buddy: rows 1-3 of 3")) << driver.screenText();
}

// The server's word on who is online reaches the rows: the friend list's
// 5 s refresh writes the shared records, the rows look again every 2 s.
TEST_F(FriendsScreenTest, TheOnlineStateFollowsTheServer) {
    const Friend ana = addFriend("201", "Ana", R"({"is_online":1})");
    ASSERT_TRUE(signInWithFriends(1));
    BuddyAndInviteScene* screen = open();
    FbFriendListPlayer* row = screen->rowFor(ana.player.userId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getStatusText()->getString(), "Online");
    EXPECT_TRUE(row->getStatusIcon(1)->isVisible());
    change(ana.player, R"({"is_online":3})");
    ASSERT_TRUE(waitFor([row] { return row->getStatusText()->getString() == "Busy"; }, 20.0));
    EXPECT_TRUE(row->getStatusIcon(3)->isVisible());
    EXPECT_FALSE(row->getStatusIcon(1)->isVisible());
    change(ana.player, R"({"is_online":2})");
    ASSERT_TRUE(waitFor([row] { return row->getStatusText()->getString() == "Offline"; }, 20.0));
}

// The list's height: the least height up to five rows, then 185 a row with
// the slider beside it; the words for no friends only with no rows.
TEST_F(FriendsScreenTest, TheListIsSizedForItsRows) {
    ASSERT_TRUE(signIn());
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getNoFriendsText()->isVisible());
    const struct Case {
        int rows;
        float height;
        bool slider;
    } cases[] = {{0, 950.f, false}, {5, 950.f, false}, {6, 1110.f, true}, {9, 1665.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        screen->resizeContainer(c.rows);
        EXPECT_FLOAT_EQ(screen->getScrollView()->getInnerContainerSize().height, c.height);
        EXPECT_EQ(screen->getSlider()->isVisible(), c.slider);
        EXPECT_FLOAT_EQ(screen->getPlaceholder()->getPositionY(), c.height - 100.f);
        EXPECT_EQ(screen->getNoFriendsText()->isVisible(), c.rows == 0);
    }
}

// Typing filters by name or tag in any case; a query as long as the whole
// name no longer finds it by the name; an emptied field shows everyone.
TEST_F(FriendsScreenTest, TypingFiltersTheRowsByNameOrTag) {
    addFriend("201", "Ana");
    const Friend bo = addFriend("202", "Bobby");
    addFriend("203", "Rob");
    ASSERT_TRUE(signInWithFriends(3));
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    type(screen, "OB");
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Bobby", "Rob"}));
    EXPECT_TRUE(shows("list buddy: rows 1-2 of 2")) << driver.screenText();
    screen->getSearchField()->deleteBackward();
    screen->getSearchField()->deleteBackward();
    EXPECT_EQ(names(screen).size(), 3u);
    type(screen, "Rob");
    EXPECT_TRUE(names(screen).empty());  // the whole name
    EXPECT_TRUE(screen->getNoFriendsText()->isVisible());
    screen->getSearchField()->setString("");
    // The tags differ in their last places.
    std::string tail = BuddyDetail::tagForUserId(bo.player.userId).substr(4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    type(screen, tail);
    EXPECT_EQ(names(screen), std::vector<std::string>{"Bobby"});
}

// With no friend matching when the keyboard closes, the text is a player
// tag looked up on the server: the player found shows as the one row; the
// next change of the text removes it again.
TEST_F(FriendsScreenTest, ATagNoFriendHasFindsThePlayerOnTheServer) {
    addFriend("201", "Ana");
    const testsupport::ServerPlayer zed = addStranger("Zed Stranger");
    ASSERT_TRUE(signInWithFriends(1));
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    const std::string tag = BuddyDetail::tagForUserId(zed.userId);
    std::string lowered = tag;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    type(screen, lowered);
    EXPECT_TRUE(names(screen).empty());
    closeKeyboard(screen);
    ASSERT_TRUE(waitFor([screen] { return screen->getSearchRow() != nullptr; }));
    const std::vector<std::string> asked = queries("user.getDetail");
    EXPECT_NE(asked.back().find("other_user_id=" + std::to_string(zed.userId)), std::string::npos);
    FbFriendListPlayer* found = screen->getSearchRow();
    EXPECT_EQ(found->getNameText()->getString(), "Zed Stranger (" + tag + ")");
    EXPECT_EQ(found->getNodeType(), FbPlayerNodeTypeMessage);
    EXPECT_TRUE(names(screen).empty());
    EXPECT_FALSE(screen->getNoFriendsText()->isVisible());
    EXPECT_TRUE(shows("Zed Stranger (" + tag + ")")) << driver.screenText();
    screen->getSearchField()->deleteBackward();
    EXPECT_EQ(screen->getSearchRow(), nullptr);
}

// What a tag search does with texts that find nobody.
TEST_F(FriendsScreenTest, TagsThatFindNobody) {
    addPlayer(R"({"name":"Me"})");
    ASSERT_TRUE(signIn());
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    const struct Case {
        const char* what;
        std::string text;
        bool asks;
    } cases[] = {
        {"no tag", "hello", false},
        {"the player's own tag", BuddyDetail::tagForUserId(server()->userId), false},
        {"a tag of nobody", BuddyDetail::tagForUserId(server()->userId + 500), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = queries("user.getDetail").size();
        screen->getSearchField()->setString(c.text);
        closeKeyboard(screen);
        testsupport::pumpFor(0.3);
        EXPECT_EQ(queries("user.getDetail").size(), before + (c.asks ? 1 : 0));
        EXPECT_EQ(screen->getSearchRow(), nullptr);
        EXPECT_TRUE(screen->getNoFriendsText()->isVisible());
    }
}

// Each user.getDetail reply reaches its own request: a friend's details
// still on their way do not show up as the search's result, nor swallow it.
TEST_F(FriendsScreenTest, TheSearchResultIsTheSearchsOwnReply) {
    const testsupport::ServerPlayer zed = addStranger("Zed");
    const testsupport::ServerPlayer other = addStranger("Other");
    addPlayer(R"({"name":"Me"})");
    ASSERT_TRUE(signIn());
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    script(R"({"method":"user.getDetail","delay":400})");
    ServerHandler::BuddyPtr otherDetail;
    server()->getPlayerDetails(other.userId, [&otherDetail](ServerHandler::BuddyPtr p) { otherDetail = p; });
    screen->getSearchField()->setString(BuddyDetail::tagForUserId(zed.userId));
    closeKeyboard(screen);
    ASSERT_TRUE(waitFor([&] { return otherDetail != nullptr && screen->getSearchRow() != nullptr; }));
    EXPECT_EQ(screen->getSearchRow()->getDetail()->userId, zed.userId);
    EXPECT_EQ(otherDetail->userId, other.userId);
}

// The message button opens the conversation when there are unread
// messages (clearing the dots and the stored flag), else the send view.
TEST_F(FriendsScreenTest, TheMessageButtonOpensTheChatWindow) {
    const Friend ana = addFriend("201", "Ana");
    const Friend bo = addFriend("202", "Bo");
    UserDefaultManager::getInstance()->setNewNotificationForFacbookId(ana.player.userId, true);
    ASSERT_TRUE(signInWithFriends(2));
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    FbFriendListPlayer* anaRow = screen->rowFor(ana.player.userId);
    ASSERT_TRUE(anaRow->isUnreadShown());
    driver.tap(engine::ui::NodeFinder::find(anaRow->getGroup(FbPlayerNodeTypeMessage), "messageButton"));
    driver.pass(0.6f);
    EXPECT_TRUE(screen->getChatWindow()->isHistoryViewShown());
    EXPECT_EQ(screen->getChatWindow()->getPartner(), ana.player.userId);
    EXPECT_FALSE(anaRow->isUnreadShown());
    EXPECT_FALSE(record(ana.player.userId)->hasNewMessage);
    EXPECT_FALSE(UserDefaultManager::getInstance()->getNewNotificationForFacbookId(ana.player.userId));
    ASSERT_TRUE(press("DONE"));

    driver.tap(engine::ui::NodeFinder::find(screen->rowFor(bo.player.userId)->getGroup(1), "messageButton"));
    driver.pass(0.6f);
    EXPECT_TRUE(screen->getChatWindow()->isSendViewShown());
    EXPECT_EQ(screen->getChatWindow()->getPartner(), bo.player.userId);
}

// A message that comes while the screen shows lights the row's dot.
TEST_F(FriendsScreenTest, AMessageThatComesLightsTheRowsDot) {
    const Friend ana = addFriend("201", "Ana");
    ASSERT_TRUE(signInWithFriends(1));
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    FbFriendListPlayer* row = screen->rowFor(ana.player.userId);
    ASSERT_FALSE(row->isUnreadShown());
    ASSERT_TRUE(ChatSocketServerHandler::getInstance()->socketConnected);
    // Ana's own chat connection sends it.
    ASSERT_TRUE(chatFrom(ana.player, server()->userId, "are you there?"));
    ASSERT_TRUE(waitFor([row] { return row->isUnreadShown(); }, 15.0));
    EXPECT_TRUE(shows("unread")) << driver.screenText();
}

// The star marks a favourite: stored, the social-network manager's list
// puts favourites first for the next list made from it; this list keeps
// its order.
TEST_F(FriendsScreenTest, TheStarMarksAFavourite) {
    const Friend ana = addFriend("201", "Ana");
    const Friend bo = addFriend("202", "Bo");
    ASSERT_TRUE(signInWithFriends(2));
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(names(screen), (std::vector<std::string>{"Ana", "Bo"}));
    FbFriendListPlayer* boRow = screen->rowFor(bo.player.userId);
    driver.tap(boRow->getStar(false));
    driver.frame();
    EXPECT_TRUE(boRow->isFavourite());
    EXPECT_TRUE(boRow->getStar(true)->isVisible());
    EXPECT_FALSE(boRow->getStar(false)->isVisible());
    EXPECT_TRUE(UserDefaultManager::getInstance()->getFavoriteStateForFacbookId(bo.player.userId));
    EXPECT_TRUE(record(bo.player.userId)->isFavourite);
    EXPECT_EQ(VNFacebookManager::sharedManager()->friendList.front()->userId, bo.player.userId);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ana", "Bo"}));
    driver.tap(boRow->getStar(true));
    driver.frame();
    EXPECT_FALSE(UserDefaultManager::getInstance()->getFavoriteStateForFacbookId(bo.player.userId));
    EXPECT_FALSE(boRow->isFavourite());
}

// The invitation goes to the plug-in kit's share with the game's words and
// the store page, and lands in the desktop kit's record.
TEST_F(FriendsScreenTest, TheInvitationIsSharedThroughTheKit) {
    engine::UserDefault::getInstance()->setStringForKey(kStorePageSetting, "https://store.example.net/donkey");
    ASSERT_TRUE(signIn());
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(press("INVITE"));
    std::ifstream file(engine::FileUtils::getInstance()->getWritablePath() + kit::DesktopShare::kFileName);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    rapidjson::Document shared;
    shared.Parse(line.c_str());
    ASSERT_TRUE(shared.IsObject()) << line;
    EXPECT_STREQ(shared["text"].GetString(), "#Quarrow - vornel card game, Lets play!");
    EXPECT_STREQ(shared["title"].GetString(), "vornel card");
    EXPECT_STREQ(shared["link"].GetString(), "https://store.example.net/donkey");
    EXPECT_STREQ(shared["image"].GetString(), "");
}

// The back button and the back key go to the main menu, the key even while
// the screen is busy.
TEST_F(FriendsScreenTest, BackGoesToTheMainMenu) {
    ASSERT_TRUE(signIn());
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(press("BACK"));
    EXPECT_TRUE(on<MainMenuScene>());
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->getLoadingIndicator()->show("");
    backKey();
    driver.frame();
    EXPECT_TRUE(on<MainMenuScene>());
}

// A tag search's reply that comes after the screen has gone changes
// nothing.
TEST_F(FriendsScreenTest, ALateSearchReplyChangesNothing) {
    const testsupport::ServerPlayer zed = addStranger("Zed");
    addPlayer(R"({"name":"Me"})");
    ASSERT_TRUE(signIn());
    testsupport::LateReply late(testsupport::GameServerControl(local().server()), "user.getDetail");
    BuddyAndInviteScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->getSearchField()->setString(BuddyDetail::tagForUserId(zed.userId));
    const ServerHandler::Ticket search = server()->nextTicket();
    closeKeyboard(screen);
    EXPECT_TRUE(server()->playerDetailsCallback.has(search));
    backKey();
    driver.frame();
    ASSERT_TRUE(on<MainMenuScene>());
    EXPECT_FALSE(server()->playerDetailsCallback.has(search));
    ASSERT_TRUE(late.deliver());
    EXPECT_TRUE(on<MainMenuScene>());
}

// Every 3 s the screen asks a chat channel that is down to come back.
TEST_F(FriendsScreenTest, TheChatChannelIsKeptJoined) {
    addFriend("201", "Ana");
    ASSERT_TRUE(signInWithFriends(1));
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    ASSERT_TRUE(chat->socketConnected);
    chat->disconnectSocket();
    ASSERT_FALSE(chat->socketConnected);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(waitFor([chat] { return chat->socketConnected; }, 15.0));
}

}  // namespace
