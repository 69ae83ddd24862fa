/*
 * Asks the server for one leaderboard at a time and rebuilds the scroll list from each reply.
 * requestList() starts a request, setLeaderBoardData() ends the wait, and updateLeaderBoardData()
 * replaces the texts, headers and rows. Two fields track the lists: shownList_ is the one last
 * asked for, listedList_ the one last filled in, and they differ while a request is under way.
 * Leaving the screen ends the lifeline and the wait that the callbacks depend on.
 */
#include "screens/player/LeadeboardScreen.h"

#include <new>

#include "core/CoreTypes.h"
#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/PluginKit.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

const RowStack kEntries{167.0f, 770.0f, 75.0f};

// Ranks 1 to 25 are gold, 26 to 50 silver and 51 onwards bronze. updateLeaderBoardData() draws the
// same bands from indexes that start at 0, so the limits in both places must change together.
LeaderboardListType styleForRank(int rank) {
    if (rank < 26) return LeaderboardListTypeGold;
    if (rank < 51) return LeaderboardListTypeSilver;
    return LeaderboardListTypeBronze;
}

}  // namespace

// A screen that fails to build is released here and the caller gets null; a built one is handed
// over autoreleased.
LeadeboardScreen* LeadeboardScreen::createScene() {
    auto* scene = new (std::nothrow) LeadeboardScreen();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

LeadeboardScreen::LeadeboardScreen() : list_(kEntries), wait_(this) {}

bool LeadeboardScreen::build() {
    if (!initFramed(kLayout)) return false;
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics())
        analytics->setScreenName("LeadeboardScreen");
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });
    screen::bindBackKey(this, [this] { onKeyReleased(); });

    engine::Node* panel = getPanel();
    if (engine::Node* place = engine::ui::NodeFinder::find(panel, "playerRank")) {
        const BuddyDetail* own = UserDefaultManager::getInstance()->getMyBuddyDetail();
        // This is the rank in the locally held record; a reply that lists the player replaces it
        // through updateRank().
        const int rank = own->statistics[LEADERBOARD_RANK];
        ownRow_ = LeaderboardPlayerNode::create(own, rank, styleForRank(rank));
        if (ownRow_ != nullptr) place->addChild(ownRow_);
    }
    subtitle_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(panel, "txtSubTitle");
    list_.attach(engine::ui::NodeFinder::findAs<engine::ui::ScrollView>(panel, "buddyScrollView"),
                 engine::ui::NodeFinder::findAs<engine::ui::Slider>(panel, "buddyScrollViewSlider"));
    if (engine::Node* button = screen::bindButton(panel, "btnFriends", [this] { leaderboardChangeButtonPressed(); }))
        switchLabel_ = button->getChildByName("btnTxt");

    requestList(LeaderboardTypeGlobal);
    return true;
}

// Going from the global list to the friends' list sets shownList_ at once, while listedList_ stays
// global until the reply. If the request fails, shownList_ goes back to global, and the next press
// asks for the friends again.
void LeadeboardScreen::requestList(LeaderboardType type) {
    shownList_ = type;
    ServerHandler* server = ServerHandler::getInstance();
    wait_.start(
        server->leaderboardCallback,
        [this, server, type] {
            // The guard ties the reply to lifeline_, which onExit() ends, because the callback
            // uses this screen.
            server->getLeaderboardData(
                type, lifeline_.guard([this](ServerHandler::BuddyList list) { setLeaderBoardData(list); }), kLimit);
        },
        [this] {
            // The switch goes on from the list the player sees.
            shownList_ = listedList_;
            if (CommonPopup* popup = getCommonPopup())
                popup->show(1, "Leaderboard", "The leaderboard could not be loaded.\nPlease try again later.", "OKAY",
                            "", nullptr, nullptr, 0.0f);
        });
}

// --- leaving -------------------------------------------------------------------------

void LeadeboardScreen::onExit() {
    // Callbacks holding this screen are cut off before the base class leaves the stage: first the
    // guarded replies, then the wait, then the login manager's hold on the screen.
    lifeline_.end();
    wait_.stop();
    VNLoginManager::getInstance()->forgetScreen(this);
    FramedScreen::onExit();
}

void LeadeboardScreen::backButtonPressed() {
    // A busy screen ignores both the button and the back key, as the key takes this same path.
    if (isBusy()) return;
    VNLoginManager::getInstance()->deleteAllCallbacks();
    wait_.stop();
    VNDataManager::getInstance()->openRoute(SceneRoute::MainMenu);
}

void LeadeboardScreen::onKeyReleased() { backButtonPressed(); }
void LeadeboardScreen::backAction() { onKeyReleased(); }

// --- the lists -------------------------------------------------------------------------

void LeadeboardScreen::setLeaderBoardData(const ServerHandler::BuddyList& list) {
    wait_.finished();
    // The reply does not say which list it is, so the type comes from shownList_, set when the
    // request was made.
    updateLeaderBoardData(shownList_, list);
    // A reply may come before the screen is on stage, where the notice
    // below does not reach: its own indicator is hidden directly.
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    VNDataManager::getInstance()->hideIndicator();
}

engine::Node* LeadeboardScreen::makeHeader(const char* band) {
    engine::Node* header = engine::LayoutLoader::createNode(kHeaderLayout);
    if (header == nullptr) return nullptr;
    if (engine::Node* look = header->getChildByName(band)) look->setVisible(true);
    return header;
}

void LeadeboardScreen::updateLeaderBoardData(LeaderboardType type, const ServerHandler::BuddyList& list) {
    const bool friends = type == LeaderboardTypeFriends;
    // Set before the check for a view, so the switch follows the reply even when there is nowhere
    // to put rows.
    listedList_ = type;
    if (subtitle_ != nullptr) subtitle_->setString(friends ? "Friends :" : "Global :");
    // The button names the list a press would bring, the opposite of the subtitle.
    if (auto* label = dynamic_cast<engine::ui::Text*>(switchLabel_)) label->setString(friends ? "GLOBAL" : "FRIENDS");
    if (list_.view() == nullptr) return;
    // The old rows go before shown_ is replaced, because they point at records which that
    // assignment may free.
    list_.clear();
    // The rows point into the list: it is kept while they are shown.
    shown_ = list;

    const std::uint64_t me = ServerHandler::getInstance()->userId;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        LeaderboardListType style = LeaderboardListTypeFriends;
        if (shownList_ != LeaderboardTypeFriends) {
            const char* header = nullptr;
            // Index 24 is rank 25, the last gold one; index 25 opens silver. A band's header goes
            // in before its first player is checked, so it appears even if that player is then
            // skipped. A list of 50 or fewer gets no bronze header, and the friends' list has no
            // headers at all.
            if (i < 25) {
                style = LeaderboardListTypeGold;
                if (i == 0) header = "sprGold";
            } else if (i < 50) {
                style = LeaderboardListTypeSilver;
                if (i == 25) header = "sprSilver";
            } else {
                style = LeaderboardListTypeBronze;
                if (i == 50) header = "sprBronze";
            }
            if (header != nullptr)
                list_.add(makeHeader(header));
        }
        const BuddyDetail* player = shown_[i].get();
        if (player == nullptr || player->name.empty()) continue;  // its rank is skipped
        // The rank comes from the place in the reply, not from the rows added: if index 3 is
        // skipped, index 4 still shows rank 5.
        const int rank = static_cast<int>(i) + 1;
        LeaderboardPlayerNode* row = LeaderboardPlayerNode::create(player, rank, style);
        if (row == nullptr) continue;
        // A user id of 0 matches nobody. The own row takes the rank of whichever list is being
        // filled, so with the friends' list it shows the place among friends.
        if (me != 0 && player->userId == me && ownRow_ != nullptr) ownRow_->updateRank(rank);
        list_.add(row);
    }
    // Headers and rows are laid out together once all are in.
    repositionLeaderboardList();
}

void LeadeboardScreen::repositionLeaderboardList() { list_.layOut(); }

// --- switching lists -------------------------------------------------------------------

void LeadeboardScreen::leaderboardChangeButtonPressed() {
    if (shownList_ == LeaderboardTypeFriends) {
        requestList(LeaderboardTypeGlobal);
        return;
    }
    // When the gate answers false nothing is requested here; a login made from its popup asks for
    // the friends' list later, through fbLoggedInCallback().
    if (!isFacebookConnected()) return;
    requestList(LeaderboardTypeFriends);
}

// Returns at once without waiting for the popup, so false means not connected yet, even if the
// player goes on to log in.
bool LeadeboardScreen::isFacebookConnected() {
    if (UserDefaultManager::getInstance()->isFacbookLogin()) return true;
    if (CommonPopup* popup = getCommonPopup()) {
        popup->show(2, "Facebook login required", "This feature is exclusively available\nwith Facebook login only",
                    "FB login", "Cancel",
                    [this] {
                        VNLoginManager* login = VNLoginManager::getInstance();
                        // The login manager is given this screen before the login starts; onExit()
                        // makes it forget the screen again.
                        login->useScreen(this);
                        login->facebookLogin(lifeline_.guard([this](bool ok) { fbLoggedInCallback(ok); }));
                    },
                    nullptr, 0.0f);
    }
    return false;
}

void LeadeboardScreen::fbLoggedInCallback(bool ok) {
    // A failed login changes nothing: the list on screen and the switch stay as they were.
    if (ok) requestList(LeaderboardTypeFriends);
}
