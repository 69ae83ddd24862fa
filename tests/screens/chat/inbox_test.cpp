// The chat inbox against the local test server: a second player on a chat
// connection of its own, the real server client, chat channel and history.
#include <functional>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ChatHistroyHandler.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ChannelServices.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/GameRequestNode.h"
#include "screens/chat/MessageNode.h"
#include "screens/chat/NotificationListPlayer.h"
#include "screens/chat/NotificationScene.h"
#include "tests/screens/chat/ChatInbox.h"
#include "tests/support/AppReset.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

using chattest::Finger;
using Bubbles = std::vector<std::pair<bool, std::string>>;

namespace {

// Checks the inbox scene together with the real chat channel, the saved history and the partner
// list. Tests open the inbox, act through its send button, a finger or a second player's
// connection, and then wait for the result, since messages go by way of the server. Tests in which
// partners exchange words connect the chat before opening the inbox; the one about sending while
// disconnected leaves that to the inbox. The scene, the socket handler, the history and the friend
// list are shared through singletons, so several tests replace the friend list or set the handlers
// up themselves.
class ChatInboxTest : public chattest::InboxTest {};

TEST_F(ChatInboxTest, TwoPlayersExchangeMessagesAndEachSeesThemInOrder) {
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    NotificationScene* inbox = openInbox();
    // Bo is the only friend here, so the list has one row, and opening the inbox selects it
    // without a tap.
    ASSERT_EQ(rowNames(inbox), (std::vector<std::string>{"Bo Plays"}));
    EXPECT_EQ(inbox->getSelectedPartner(), boPlayer.userId);
    EXPECT_TRUE(inbox->getRows().front()->isSelected());
    EXPECT_TRUE(inbox->getNoMessagesText()->isVisible());

    const std::string wave = "hi Ann \xF0\x9F\x91\x8B";  // a four-byte character
    send(inbox, "hello Bo");
    EXPECT_EQ(inbox->getInput()->getString(), "");
    // Bo hearing the message and the player's own bubble appearing are separate events. Waiting
    // for each message before the next one is sent fixes the order that is compared below.
    ASSERT_TRUE(waitFor([&] { return boPeer->heard.size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return bubbles(inbox->getConversation()).size() == 1; }));
    boPeer->say(me.userId, wave);
    ASSERT_TRUE(waitFor([&] { return bubbles(inbox->getConversation()).size() == 2; }));
    send(inbox, "second");
    ASSERT_TRUE(waitFor([&] { return bubbles(inbox->getConversation()).size() == 3; }));
    ASSERT_TRUE(waitFor([&] { return boPeer->heard.size() == 2; }));

    EXPECT_EQ(bubbles(inbox->getConversation()), (Bubbles{{true, "hello Bo"}, {false, wave}, {true, "second"}}));
    EXPECT_EQ(boPeer->heard, (std::vector<std::string>{"hello Bo", "second"}));
    EXPECT_FALSE(inbox->getNoMessagesText()->isVisible());
    // Newest at the top of the turned list's container, each below the next.
    const auto& entries = inbox->getConversation()->getEntries();
    // Entries run from oldest to newest, so index 2 is "second". It sits at the container's full
    // height, and the entry before it lies lower by the height of entry 2.
    const float top = inbox->getConversation()->getList()->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(entries.at(2)->getPositionY(), top);
    EXPECT_FLOAT_EQ(entries.at(1)->getPositionY(), top - entries.at(2)->getEntryHeight());
    EXPECT_FLOAT_EQ(entries.at(0)->getPositionX(), 5.0f);  // own
    // The partner's bubble is placed at 1395, as far from 1400 as the player's own is from 0.
    EXPECT_FLOAT_EQ(entries.at(1)->getPositionX(), 1400.0f - 5.0f);
    // Read as they came, nothing unread is left.
    EXPECT_FALSE(bo->hasNewMessage);
    // The unread mark exists twice, on the friend object and in the saved settings; one left in
    // the settings would outlast this inbox.
    EXPECT_FALSE(UserDefaultManager::getInstance()->getNewNotificationForFacbookId(boPlayer.userId));
}

// Partner ids of eight digits and more, past a signed 32-bit int, are
// partners like any other: the text goes to them and is cleared only then.
TEST_F(ChatInboxTest, MessagesReachPartnersOfLargeIdsAndWithoutAPartnerTheTextStays) {
    ASSERT_TRUE(connectChat());
    {
        // With no friends there is no row to select, so the inbox opens with no partner.
        VNFacebookManager::sharedManager()->friendList.clear();
        NotificationScene* lonely = openInbox();
        EXPECT_EQ(lonely->getSelectedPartner(), NotificationScene::kNoPartner);
        send(lonely, "to nobody");
        // Nothing is expected to happen, so there is no event to wait for; the pause gives a
        // wrongly sent text time to show up.
        settle(0.2);
        EXPECT_EQ(lonely->getInput()->getString(), "to nobody");
        EXPECT_TRUE(lonely->getConversation()->getEntries().empty());
    }
    // The first id has eight digits. The second is 2147483655, just above the largest signed
    // 32-bit value, 2147483647, and would turn negative if narrowed to that type. The third lies
    // further up but still fits in 32 unsigned bits.
    const std::uint64_t ids[] = {10000000ull, 2147483648ull + 7, 3000000000ull};
    for (const std::uint64_t id : ids) {
        SCOPED_TRACE(id);
        const Player far = addPlayer(R"({"name":"Far","user_id":)" + std::to_string(id) + "}");
        // The server must have given the player the id that was asked for, or the round would test
        // some other number.
        ASSERT_EQ(far.userId, id);
        addFriend(far, "Far " + std::to_string(id));
        std::unique_ptr<chattest::Peer> farPeer = peer(far);
        NotificationScene* inbox = openInbox();
        // Friends from earlier rounds stay in the list, so the new one can't be relied on to be
        // selected on opening; the row is chosen explicitly.
        inbox->listItemClicked(id);
        ASSERT_EQ(inbox->getSelectedPartner(), id);
        send(inbox, "hello far \xC3\xA9");
        ASSERT_TRUE(waitFor([&] { return farPeer->heard.size() == 1; }));
        EXPECT_EQ(farPeer->heard[0], "hello far \xC3\xA9");
        EXPECT_EQ(inbox->getInput()->getString(), "");
        // The count starts from one in each round because every id has a conversation of its own.
        ASSERT_TRUE(waitFor([&] { return bubbles(inbox->getConversation()).size() == 1; }));
        farPeer->say(me.userId, "back");
        ASSERT_TRUE(waitFor([&] { return bubbles(inbox->getConversation()).size() == 2; }));
        EXPECT_EQ(bubbles(inbox->getConversation()), (Bubbles{{true, "hello far \xC3\xA9"}, {false, "back"}}));
    }
}

TEST_F(ChatInboxTest, AMessageFromAnotherFriendMarksItsRowAndMovesItToTheTop) {
    const Player cy = addPlayer(R"({"name":"Cy"})");
    const Player di = addPlayer(R"({"name":"Di"})");
    addFriend(cy, "Cy");
    addFriend(di, "Di");
    ASSERT_TRUE(connectChat());
    std::unique_ptr<chattest::Peer> diPeer = peer(di);
    NotificationScene* inbox = openInbox();
    ASSERT_EQ(rowNames(inbox), (std::vector<std::string>{"Bo Plays", "Cy", "Di"}));

    diPeer->say(me.userId, "psst");
    ASSERT_TRUE(waitFor([&] { return rowNames(inbox).front() == "Di"; }));
    // Only Di's row moves; Bo and Cy keep their order and each slide down one place.
    EXPECT_EQ(rowNames(inbox), (std::vector<std::string>{"Di", "Bo Plays", "Cy"}));
    EXPECT_TRUE(inbox->rowFor(di.userId)->isUnreadShown());
    EXPECT_TRUE(inbox->rowFor(boPlayer.userId)->isSelected());
    EXPECT_FALSE(inbox->rowFor(di.userId)->isSelected());
    // The selection belongs to the partner, not to the place in the list: Bo stays selected
    // although his row is now second.
    EXPECT_EQ(inbox->getSelectedPartner(), boPlayer.userId);
    // Di's words must not land in the conversation that is open, which is Bo's.
    EXPECT_TRUE(inbox->getConversation()->getEntries().empty());
    // Placed in their new order, 115 apart.
    EXPECT_FLOAT_EQ(inbox->rowFor(di.userId)->getPositionY() - inbox->rowFor(boPlayer.userId)->getPositionY(), 115.0f);

    // Selecting Di shows Di's words and clears the mark.
    Finger::tap(inbox->rowFor(di.userId)->getPanel());
    EXPECT_EQ(inbox->getSelectedPartner(), di.userId);
    EXPECT_FALSE(inbox->rowFor(boPlayer.userId)->isSelected());
    EXPECT_FALSE(inbox->rowFor(di.userId)->isUnreadShown());
    EXPECT_EQ(bubbles(inbox->getConversation()), (Bubbles{{false, "psst"}}));
}

TEST_F(ChatInboxTest, AMessageFromAStrangerBringsTheirRowOnceTheirDetailsCome) {
    // Eve is a player on the server but is never added as a friend, so the inbox starts without a
    // row for her.
    const Player eve = addPlayer(R"({"name":"Eve"})");
    ASSERT_TRUE(connectChat());
    std::unique_ptr<chattest::Peer> evePeer = peer(eve);
    NotificationScene* inbox = openInbox();
    evePeer->say(me.userId, "hello stranger");
    // The row is null until the sender's details have come, so the wait is for the row itself and
    // not for the message.
    ASSERT_TRUE(waitFor([&] { return inbox->rowFor(eve.userId) != nullptr; }));
    EXPECT_EQ(rowNames(inbox), (std::vector<std::string>{"Eve", "Bo Plays"}));
    EXPECT_TRUE(inbox->rowFor(eve.userId)->isUnreadShown());
    EXPECT_FALSE(inbox->rowFor(eve.userId)->getPlayer()->isFacebookFriend);
    EXPECT_EQ(inbox->getSelectedPartner(), boPlayer.userId);
    EXPECT_TRUE(inbox->rowFor(boPlayer.userId)->isSelected());
    Finger::tap(inbox->rowFor(eve.userId)->getPanel());
    // The words came before there was a row to show them under, yet they were kept and appear once
    // the row is tapped.
    EXPECT_EQ(bubbles(inbox->getConversation()), (Bubbles{{false, "hello stranger"}}));
}

TEST_F(ChatInboxTest, TheConversationsSurviveARestartOfTheProgram) {
    const Player cy = addPlayer(R"({"name":"Cy"})");
    addFriend(cy, "Cy");
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    std::unique_ptr<chattest::Peer> cyPeer = peer(cy);
    NotificationScene* inbox = openInbox();
    send(inbox, "one");
    ASSERT_TRUE(waitFor([&] { return boPeer->heard.size() == 1; }));
    boPeer->say(me.userId, "two \xC3\xA9");
    ASSERT_TRUE(waitFor([&] { return bubbles(inbox->getConversation()).size() == 2; }));
    // Cy writes last, which puts Cy first in the list both before and after the restart.
    cyPeer->say(me.userId, "three");
    ASSERT_TRUE(waitFor([&] { return rowNames(inbox).front() == "Cy"; }));

    // The program ends; a new one starts on the same settings file.
    engine::Director::getInstance()->reset();
    ChatSocketServerHandler::destroyInstance();
    ChatHistroyHandler::destroyInstance();
    testsupport::endAppTest();
    // The qualified name runs exactly that class's SetUp and no override further down.
    ChatEntryTest::SetUp();
    recordRoutes();

    inbox = openInbox();
    EXPECT_EQ(rowNames(inbox), (std::vector<std::string>{"Cy", "Bo Plays"}));
    // The chat is not connected again, so this text can only come from the saved history. Cy's row
    // is first and therefore the selected one.
    EXPECT_EQ(bubbles(inbox->getConversation()), (Bubbles{{false, "three"}}));
    Finger::tap(inbox->rowFor(boPlayer.userId)->getPanel());
    EXPECT_EQ(bubbles(inbox->getConversation()), (Bubbles{{true, "one"}, {false, "two \xC3\xA9"}}));
}

TEST_F(ChatInboxTest, AnOffensiveMessageIsRefusedWithThePopUp) {
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    NotificationScene* inbox = openInbox();
    send(inbox, "you badword");
    // The refusal is waited for, unlike the connection pop-up in the next test, which is expected
    // at once.
    ASSERT_TRUE(waitFor([] { return popupShows("Chat! "); }));
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "You cannot post offensive content in the chat!");
    // The pop-up only informs, so a single button is offered and there is nothing to choose.
    EXPECT_TRUE(popup()->getOneButtonGroup()->isVisible());
    // The pause lets a message that slipped through arrive before three places are checked for it:
    // the open conversation, Bo's connection and the saved history.
    settle(0.2);
    EXPECT_TRUE(inbox->getConversation()->getEntries().empty());
    EXPECT_TRUE(boPeer->heard.empty());
    EXPECT_TRUE(ChatHistroyHandler::getInstance()->getChatHistoryWithUser(boPlayer.userId).empty());
}

TEST_F(ChatInboxTest, SendingWhileDisconnectedAsksToConnectAndNeverLosesTheText) {
    // Only Bo is connected. The player's own connection is left out on purpose, so that the first
    // send meets a closed channel.
    boPeer = peer(boPlayer);
    NotificationScene* inbox = openInbox();
    // Offline, even an empty field asks.
    send(inbox, "");
    ASSERT_TRUE(popupShows("Error"));
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "Chat server is not connected");
    answerPopup(false);

    send(inbox, "later");
    ASSERT_TRUE(popupShows("Error"));
    answerPopup(false);  // Cancel
    EXPECT_EQ(inbox->getInput()->getString(), "later");
    // Cancel changes nothing: the text stays in the field and no connection is begun.
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->socketConnected);

    // "later" is still in the field, so only the button is tapped and nothing is typed again.
    Finger::tap(engine::ui::NodeFinder::find(inbox->getConversationGroup(), "btnSend"));
    ASSERT_TRUE(popupShows("Error"));
    answerPopup(true);  // Connect
    EXPECT_TRUE(inbox->getLoadingIndicator()->isVisible());
    EXPECT_EQ(inbox->getLoadingIndicator()->getText()->getString(), "Connecting chat server");
    // Agreeing to connect is enough to send the text; the player doesn't have to press the button
    // a second time once the channel is open.
    ASSERT_TRUE(waitFor([&] { return boPeer->heard.size() == 1; }));
    EXPECT_EQ(boPeer->heard[0], "later");
    EXPECT_FALSE(inbox->getLoadingIndicator()->isVisible());
    EXPECT_EQ(inbox->getInput()->getString(), "");

    // A server that cannot be reached: told, and the text stays.
    ChatSocketServerHandler::getInstance()->disconnectSocket();
    ChannelServices::getInstance()->socketPort = 1;
    send(inbox, "lost?");
    ASSERT_TRUE(popupShows("Error"));
    answerPopup(true);
    ASSERT_TRUE(waitFor([] { return popupShows("Sorry"); }));
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "Chat server is hang up");
    EXPECT_FALSE(inbox->getLoadingIndicator()->isVisible());
    // The field is cleared when a text goes out, not when the player agrees to connect, so a
    // failed connection costs nothing.
    EXPECT_EQ(inbox->getInput()->getString(), "lost?");
}

TEST_F(ChatInboxTest, ALongPressOnARowBlocksThePlayerAndTheirWordsStayOut) {
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    NotificationScene* inbox = openInbox();
    const engine::Vec2 at = Finger::middleOf(inbox->rowFor(boPlayer.userId)->getPanel());
    // Time has to pass between press and release for this to count as a long press; a plain tap on
    // the row would select the partner instead.
    Finger::press(at);
    advance(1.05f);
    Finger::release(at);
    ASSERT_TRUE(popupShows("BLOCK USER"));
    EXPECT_EQ(popup()->getDescriptionText()->getString(), "Are you want to block the \nBo Plays");
    answerPopup(true);
    EXPECT_TRUE(bo->isBlocked);  // at once, before the server answers
    ASSERT_TRUE(waitFor([&] { return queries("user.block").size() == 1; }));
    const std::string query = queries("user.block")[0];
    EXPECT_EQ(parameter(query, "other_user_id"), std::to_string(boPlayer.userId));
    EXPECT_EQ(parameter(query, "type"), "1");
    EXPECT_EQ(popup()->getRecentPopupType(), CommonPopupTypeNone);

    boPeer->say(me.userId, "let me in");
    // A blocked player's message is still written to the history, only not shown. Waiting for it
    // there proves that it arrived; without that, an empty conversation might just mean it was
    // still on its way.
    ASSERT_TRUE(waitFor([&] {
        return ChatHistroyHandler::getInstance()->getChatHistoryWithUser(boPlayer.userId).size() == 1;
    }));
    settle(0.1);
    EXPECT_TRUE(inbox->getConversation()->getEntries().empty());
}

TEST_F(ChatInboxTest, ALongPressOnTheirBubbleReportsTheMessageWithItsIdAndText) {
    ASSERT_TRUE(connectChat());
    boPeer = peer(boPlayer);
    NotificationScene* inbox = openInbox();
    // The text is full of characters that matter in a query. Unescaped, "a&b=c" would end the
    // message at "a" and begin a new parameter named b, and a bare percent sign would read as the
    // start of an escape. The accented letters take two bytes each and the euro sign three.
    const std::string words = "a&b=c \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 100%";
    boPeer->say(me.userId, words);
    ASSERT_TRUE(waitFor([&] { return bubbles(inbox->getConversation()).size() == 1; }));
    auto* bubble = dynamic_cast<MessageNode*>(inbox->getConversation()->getEntries().at(0));
    ASSERT_NE(bubble, nullptr);
    // With an empty id, the comparison with the query further down would prove nothing.
    ASSERT_FALSE(bubble->getMessageId().empty());
    const engine::Vec2 at = Finger::middleOf(bubble->getBox());
    Finger::press(at);
    advance(1.05f);
    Finger::release(at);
    ASSERT_TRUE(popupShows("Report Message!"));
    answerPopup(true);
    ASSERT_TRUE(waitFor([&] { return queries("user.report").size() == 1; }));
    // The query is kept as it was sent; the values read back from it must equal the bubble's id
    // and the exact words.
    const std::string query = queries("user.report")[0];
    EXPECT_EQ(parameter(query, "message_id"), bubble->getMessageId());
    EXPECT_EQ(parameter(query, "message"), words);
    EXPECT_EQ(parameter(query, "chat_type"), "1");
}

TEST_F(ChatInboxTest, ThePartnerListIsSizedForItsRows) {
    VNFacebookManager::sharedManager()->friendList.clear();
    struct Case {
        int rows;
        float height;
        bool slider;
    } cases[] = {{0, 950.0f, false}, {8, 950.0f, false}, {9, 1035.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        VNFacebookManager::sharedManager()->friendList.clear();
        // These friends are made locally and need no server account, as no message is sent to
        // them. The list is emptied before each case, or the rows of the last one would be counted
        // too.
        for (int i = 0; i < c.rows; ++i) addFriend(Player{static_cast<std::uint64_t>(5000 + i), ""}, "F" + std::to_string(i));
        NotificationScene* inbox = openInbox();
        EXPECT_EQ(inbox->getRows().size(), static_cast<std::size_t>(c.rows));
        EXPECT_FLOAT_EQ(inbox->getPartnerList()->getInnerContainerSize().height, c.height);
        EXPECT_EQ(inbox->getSlider()->isVisible(), c.slider);
        EXPECT_EQ(inbox->getNoFriendsText()->isVisible(), c.rows == 0);
        EXPECT_EQ(inbox->getConversationGroup()->isVisible(), c.rows > 0);
        for (std::size_t i = 0; i < inbox->getRows().size(); ++i) {
            // The first row lies 60 below the top and each later one 115 further down. With nine
            // rows the first is at 975 and the last at 975 - 920 = 55.
            EXPECT_FLOAT_EQ(inbox->getRows().at(i)->getPositionY(), c.height - 60.0f - 115.0f * static_cast<float>(i));
        }
    }
}

TEST_F(ChatInboxTest, TheSliderMirrorsThePartnerListAndMovesIt) {
    // With Bo there are 21 rows, 2415 high in all, far more than the 950 at which scrolling
    // begins.
    for (int i = 0; i < 20; ++i) addFriend(Player{static_cast<std::uint64_t>(6000 + i), ""}, "F" + std::to_string(i));
    NotificationScene* inbox = openInbox();
    engine::ui::ScrollView* list = inbox->getPartnerList();
    engine::ui::Slider* slider = inbox->getSlider();
    ASSERT_TRUE(slider->isVisible());
    list->jumpToBottom();
    // The slider counts upwards, against the list: the bottom of the list is 0 and the top is 100.
    EXPECT_EQ(slider->getPercent(), 0);
    list->jumpToTop();
    EXPECT_EQ(slider->getPercent(), 100);
    // The finger on the slider's middle: the list halfway.
    Finger::tap(slider);
    EXPECT_EQ(slider->getPercent(), 50);
    // Here the slider drives the list, where above the list drove the slider; the list's position
    // may be off by up to one percent.
    EXPECT_NEAR(list->getScrolledPercentVertical(), 50.0f, 1.0f);
}

TEST_F(ChatInboxTest, TheInboxReconnectsTheChatEveryThreeSecondsWhenSignedIn) {
    openInbox();
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    // Just past the first three-second check. With the 3.0 further down the total is 6.1, just
    // past the second, so each advance covers one check.
    advance(3.1f);
    EXPECT_EQ(chat->socketState, 0);  // not signed in with the social network: left alone
    UserDefaultManager::getInstance()->setFacebookLoggedIn(true);
    advance(3.0f);
    // The state shows that an attempt has begun; being connected takes the server's answer and is
    // waited for separately.
    EXPECT_EQ(chat->socketState, 1);
    EXPECT_TRUE(waitFor([chat] { return chat->socketConnected; }));
}

TEST_F(ChatInboxTest, TheSearchFindsPartnersByNameOrTagInAnyCase) {
    addFriend(addPlayer(R"({"name":"Cyra"})"), "Cyra");
    addFriend(addPlayer(R"({"name":"bob"})"), "bob");
    NotificationScene* inbox = openInbox();
    const std::string boTag = bo->tag;
    // The tag cases depend on this length: leaving out the first character gives a query of six.
    ASSERT_EQ(boTag.size(), 7u);
    struct Case {
        std::string query;
        std::vector<std::string> found;
    } cases[] = {
        {"bo", {"Bo Plays", "bob"}},
        {"BO", {"Bo Plays", "bob"}},
        {"cyra", {}},  // a whole name finds nothing by the name
        {"yr", {"Cyra"}},
        {boTag.substr(1), {"Bo Plays"}},  // the last six: the ids differ there
        {boTag, {}},  // nor all seven tag characters
        {"zz", {}},
    };
    engine::ui::TextField* field = inbox->getSearchField();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The field is reset first because typing adds to what is there; the second case would
        // otherwise search for "boBO".
        field->setString("");
        field->insertText(c.query);  // typed: the field reports it
        std::vector<std::string> found;
        // Rows that don't match are hidden, not removed, so the visible ones are picked out and
        // compared with the separate list of hits.
        for (NotificationListPlayer* row : inbox->getRows())
            if (row->isVisible()) found.push_back(row->getFullName());
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(inbox->getSearchHits().size(), c.found.size());
        EXPECT_EQ(inbox->getNoFriendsText()->isVisible(), c.found.empty());
    }
    // Deleting back to nothing shows every row again.
    field->setString("x");
    field->deleteBackward();
    EXPECT_EQ(inbox->getSearchHits().size(), 3u);
}

TEST_F(ChatInboxTest, TheBackKeyAndButtonGiveUpTheChatSlots) {
    NotificationScene* inbox = openInbox();
    EXPECT_TRUE(inbox->getSlots().holdsListeners());
    EXPECT_TRUE(ServerHandler::getInstance()->gameRequestListener != nullptr);
    // A visible loading indicator is what makes the inbox busy; the back key is ignored until it
    // is hidden.
    inbox->getLoadingIndicator()->show("");
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    EXPECT_TRUE(routes.empty());  // ignored while busy
    inbox->getLoadingIndicator()->hide();
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    EXPECT_EQ(routes, (std::vector<SceneRoute>{SceneRoute::MainMenu}));
    // Leaving empties three slots, held by the chat socket, the server handler and the friend
    // manager, so none of them can call into an inbox that has gone.
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->messageListener);
    EXPECT_FALSE(ServerHandler::getInstance()->gameRequestListener);
    EXPECT_FALSE(VNFacebookManager::sharedManager()->unknownSenderListener);
}

TEST_F(ChatInboxTest, AnInboxThatGoesAnyOtherWayLeavesTheSlotsToWhoeverCameNext) {
    openInbox();
    // A second inbox (a push notification's) is made before the first goes.
    NotificationScene* second = NotificationScene::createScene();
    ASSERT_NE(second, nullptr);
    show(second);
    EXPECT_TRUE(second->getSlots().holdsListeners());
    // Now the second inbox goes without the back key, and as the holder of the slots it has to
    // empty them.
    show(chattest::BareScreen::create());
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->messageListener);
    EXPECT_FALSE(ServerHandler::getInstance()->gameRequestListener);
    EXPECT_FALSE(VNFacebookManager::sharedManager()->unknownSenderListener);
}

}  // namespace
