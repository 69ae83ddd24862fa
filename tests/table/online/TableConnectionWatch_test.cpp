/*
 * Runs TableConnectionWatch without a socket or a table by handing it a Link of lambdas that count
 * calls, store callbacks or answer from the fixture's flags. A test sets the flags, makes a
 * request, then moves the virtual clock to just before and just after a delay to pin its length.
 * Replies from the network come when the test invokes a stored callback, so lateness and silence
 * are under its control. The counters add up over a whole test, so an unchanged count is how a
 * refused request shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "table/TableConnectionWatch.h"

namespace {

// The watch's world: a channel that connects when asked, a pop-up with its
// recorded type, and the join replies the test sends when it likes.
class ConnectionWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->runWithScene(engine::Scene::create());
        director->advance(1.f / 60.f);
        TableConnectionWatch::Link link;
        link.socketConnected = [this] { return connected; };
        link.networkAvailable = [this] { return network; };
        link.popupType = [this] { return popupType; };
        link.setPopupType = [this](int type) { popupType = type; };
        // Stays true from the first pop-up to the end of the test, because hidePopup counts its
        // calls and leaves the vector alone.
        link.popupVisible = [this] { return !popups.empty(); };
        link.hidePopup = [this] { ++hides; };
        link.showPopup = [this](const TablePopupMessage& m) { popups.push_back(m); };
        link.showIndicator = [this](bool shown) { indicator.push_back(shown); };
        link.keptRoomState = [this] { return kept; };
        // The watch also passes an empty callback here to clear the channel's one, which the
        // give-up test checks.
        link.setJoinCallback = [this](TableConnectionWatch::StateCallback cb) { joinCallback = std::move(cb); };
        // Connecting stops here: the callback is kept and the connected flag is untouched, so a
        // test that wants success sets the flag and then calls onConnect itself.
        link.connectSocket = [this](std::function<void()> onConnected) {
            ++connects;
            onConnect = std::move(onConnected);
        };
        link.sendJoinRoom = [this](TableConnectionWatch::StateCallback cb) {
            ++joinRequests;
            joinReply = std::move(cb);
        };
        link.rejoined = [this](std::shared_ptr<card_played_response> state) { rebuiltFrom.push_back(state); };
        link.rescheduleAfterReconnecting = [this] { ++reschedules; };
        link.dropGamePlayCallbacks = [this] { ++drops; };
        link.removeSocketFailedListener = [this] { ++listenerRemovals; };
        link.quitToMainMenu = [this] { ++quits; };
        watch = std::make_unique<TableConnectionWatch>(link);
    }
    void TearDown() override {
        // The watch goes first, while the director and the fixture members its lambdas capture
        // through this still exist. Left to member destruction it would outlive popups, indicator
        // and the others declared after it.
        watch.reset();
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    void advance(float seconds) { director->advance(seconds); }
    static std::shared_ptr<card_played_response> state(int id) {
        auto s = std::make_shared<card_played_response>();
        // The id is the one field set; tests tell states apart by it or by comparing pointers.
        s->response_id = id;
        return s;
    }

    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<TableConnectionWatch> watch;
    bool connected = true;
    bool network = true;
    int popupType = 0;
    int hides = 0, connects = 0, joinRequests = 0, reschedules = 0, drops = 0, listenerRemovals = 0, quits = 0;
    std::vector<TablePopupMessage> popups;
    std::vector<bool> indicator;
    std::shared_ptr<card_played_response> kept;
    TableConnectionWatch::StateCallback joinCallback, joinReply;
    std::function<void()> onConnect;
    std::vector<std::shared_ptr<card_played_response>> rebuiltFrom;
};

TEST_F(ConnectionWatchTest, ALostChannelIsRejoinedTwoSecondsLaterAndTheReplyRebuildsTheTable) {
    connected = false;
    watch->scheduleServerCallbacks();
    EXPECT_EQ(indicator, std::vector<bool>{true});
    EXPECT_EQ(reschedules, 1);
    EXPECT_FALSE(watch->isReconnectAllowed());
    // 1.9 s is just short of the 2 s wait and the next 0.2 s brings the clock to 2.1 s, so the
    // connect must fall between the two.
    advance(1.9f);
    EXPECT_EQ(connects, 0);
    advance(0.2f);
    ASSERT_EQ(connects, 1);
    watch->scheduleServerCallbacks();  // a second request during the reconnection
    EXPECT_EQ(reschedules, 1);
    // Set before onConnect so that the watch sees a live channel when it goes on to send the join
    // request.
    connected = true;
    onConnect();
    ASSERT_EQ(joinRequests, 1);
    auto reply = state(9);
    joinReply(reply);
    ASSERT_EQ(rebuiltFrom.size(), 1u);
    EXPECT_EQ(rebuiltFrom[0], reply);
    EXPECT_TRUE(watch->isReconnectAllowed());
    EXPECT_EQ(indicator.back(), false);
    // Well past the 65 s limit, so a give-up timer left running after the rejoin would show its
    // pop-up here.
    advance(70.f);
    EXPECT_TRUE(popups.empty()) << "the give-up was cancelled";
}

TEST_F(ConnectionWatchTest, AKeptRoomStateIsUsedAtOnceButNotWhenAResyncAskedForTheRejoin) {
    kept = state(4);
    watch->scheduleServerCallbacks();
    advance(2.1f);
    ASSERT_EQ(rebuiltFrom.size(), 1u);
    EXPECT_EQ(rebuiltFrom[0], kept);
    EXPECT_EQ(joinRequests, 0);

    // The kept state is the record that did not fit: a fresh one is asked for.
    watch->requestResync();
    advance(2.1f);
    // The kept state is still set, yet no second rebuild comes from it; the count grows when the
    // join reply arrives.
    EXPECT_EQ(rebuiltFrom.size(), 1u);
    ASSERT_EQ(joinRequests, 1);
    joinReply(state(5));
    EXPECT_EQ(rebuiltFrom.back()->response_id, 5);
}

TEST_F(ConnectionWatchTest, WithoutAReplyTheGameIsGivenUpAfter65sAndALateReplyChangesNothing) {
    watch->scheduleServerCallbacks();
    advance(2.1f);
    ASSERT_TRUE(joinCallback) << "connected, nothing kept: the next state completes the rejoin";
    // A copy, because the give-up empties joinCallback; calling the copy later plays a reply that
    // was already on its way.
    TableConnectionWatch::StateCallback late = joinCallback;
    // 2.1 + 62 = 64.1 s since the request, still under 65 s; one more second makes 65.1 s and
    // brings the pop-up.
    advance(62.f);
    EXPECT_TRUE(popups.empty());
    advance(1.f);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].title, "Sorry");
    EXPECT_EQ(popups[0].text, "We are not able to\nReconnect the game");
    EXPECT_EQ(popupType, TableConnectionWatch::kPopupConnectionLost);
    EXPECT_FALSE(joinCallback) << "the give-up clears the channel's join callback";
    EXPECT_EQ(drops, 1) << "and the controller's game callbacks: no later state reaches the table";
    late(state(7));
    EXPECT_TRUE(rebuiltFrom.empty());
    EXPECT_FALSE(watch->isReconnectAllowed());
    // Clears the recorded pop-up type, since a pop-up can itself cause a refusal; what refuses the
    // next request is then the give-up.
    popupType = 0;
    watch->scheduleServerCallbacks();
    EXPECT_EQ(reschedules, 1) << "given up for good";
    popups[0].onFirst();
    EXPECT_EQ(quits, 1);
}

TEST_F(ConnectionWatchTest, AShortAbsenceRejoinsAfterHalfASecondWithoutTheIndicatorButCanStillGiveUp) {
    connected = false;
    watch->scheduleServerCallbacksForBelow3Seconds();
    // 0.4 s and then 0.6 s bracket the half-second wait of the short path.
    advance(0.4f);
    EXPECT_EQ(connects, 0);
    advance(0.2f);
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(indicator.empty());
    // The server check notices the channel still down at 3 s and starts a
    // full reconnection, whose give-up comes 65 s later.
    advance(3.f);
    EXPECT_EQ(reschedules, 1);
    // The clock reaches 0.6 + 3 + 66 = 69.6 s, past the 68 s at which a reconnection begun at 3 s
    // gives up.
    advance(66.f);
    ASSERT_FALSE(popups.empty()) << "a connect that never completes still ends in the give-up";
    EXPECT_EQ(popups.back().title, "Sorry");
}

TEST_F(ConnectionWatchTest, NoNetworkShowsTheInternetPopupOnceAndRetryTriesAgain) {
    watch->start();
    connected = false;
    network = false;
    advance(3.1f);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].title, "Internet not connected");
    EXPECT_EQ(popups[0].text, "Your device is not connected\nto Internet, please check and retry.");
    EXPECT_EQ(popupType, TableConnectionWatch::kPopupNoInternet);
    // A direct call while the type is already recorded adds no second pop-up.
    watch->showInternetErrorPopup();
    EXPECT_EQ(popups.size(), 1u);
    watch->scheduleServerCallbacks();
    EXPECT_EQ(reschedules, 0) << "refused under the internet pop-up";

    popups[0].onFirst();  // RETRY, the network still down
    // RETRY lifts the refusal seen just above: the reconnection starts even though the network is
    // still down.
    EXPECT_EQ(reschedules, 1);
    advance(3.1f);
    EXPECT_EQ(popups.size(), 2u) << "shown again within 3 s";
    popups[1].onSecond();
    EXPECT_EQ(quits, 1);
}

TEST_F(ConnectionWatchTest, TheServerCheckRejoinsOnceTheNetworkIsBack) {
    watch->start();
    connected = false;
    network = false;
    // The server check alone (the internet check would show its pop-up).
    watch->serverConnectedCheck();
    EXPECT_EQ(drops, 0);
    network = true;
    watch->serverConnectedCheck();
    EXPECT_EQ(listenerRemovals, 1);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(reschedules, 1);
    watch->deleteServerCallbacks();
    // Stopping the watch drops the game callbacks again, on top of the drop made by the check.
    EXPECT_EQ(drops, 2);
}

}  // namespace
