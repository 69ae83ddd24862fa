/*
 * Seats the local player plus up to three picks, then takes the full room through two server waits
 * to the waiting room. Row buttons call back into addSeat and deleteSeat, which keep seats_,
 * memberCount_ and the start button in step and may reorder the rows. Typed text filters the
 * listed friends, and closing the keyboard with no match goes on to a tag search. Sign-in and the
 * saved rooms share the pending button in the game data, so it has to be cleared wherever that
 * path ends. Server and login replies pass through lifeline_, which onExit ends first.
 */
#include "screens/friends/BuddyPlayScene.h"

#include <algorithm>
#include <new>
#include <optional>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "platform/kit/PluginKit.h"
#include "screens/WaitingRoomPlayer.h"
#include "screens/chat/MessagePopup.h"
#include "screens/friends/ChatConnectionCheck.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

using engine::ui::NodeFinder;

namespace {
constexpr int kChatWindowZ = 50;
constexpr const char* kUnsavedTitle = "QUICK GAME";
constexpr const char* kUnsavedText = "Current selected players have\nnot been saved to the Quick Game.";

VNDataManager* data() { return VNDataManager::getInstance(); }
// Read afresh at each use, since a sign-in made on this screen changes the answer while the screen
// shows.
bool signedInToSocial() { return UserDefaultManager::getInstance()->isFacbookLogin(); }
}  // namespace

// A scene that fails to build still has its creation reference, so it is released here. Only a
// built scene is autoreleased, and callers get null on failure.
BuddyPlayScene* BuddyPlayScene::createScene(bool) {
    auto* scene = new (std::nothrow) BuddyPlayScene();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

BuddyPlayScene::BuddyPlayScene()
    : FriendListParts(kLeastListHeight, kPlaceholderDepth), startWait_(this) {}

// Balances the retain that addSeat takes for each entry of seats_.
BuddyPlayScene::~BuddyPlayScene() {
    for (WaitingRoomPlayer* seat : seats_) seat->release();
}

// Returns false only when the frame, the seat place or the list is absent. The buttons, the search
// field and the label are optional, so later code tests them for null. The order matters: the list
// must be attached before any seat is added, because addSeat reorders the rows, and the chat
// window must exist before addFriendsDetails hands it to them.
bool BuddyPlayScene::build() {
    if (!initFramed(kLayout)) return false;
    data()->setCurrentSceneType(SceneTypeBuddyPlay);
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics())
        analytics->setScreenName("BuddyPlayScene");
    screen::bindButton(frameBackButton(), [this] { backAction(); });

    engine::Node* panel = getPanel();
    search_ = screen::bindTextField(panel, "SearchbAr/txtSearch",
                                    [this](engine::ui::TextFieldEventType type) { textFieldEvent(type); });
    noFriends_ = NodeFinder::findAs<engine::ui::Text>(panel, "txtNoFriendsFound");
    seatPanel_ = NodeFinder::find(panel, "playersPanel");
    seatPlace_ = seatPanel_ != nullptr ? seatPanel_->getChildByName("startPosition_PH") : nullptr;
    if (seatPlace_ == nullptr ||
        !list_.attach(NodeFinder::findAs<engine::ui::ScrollView>(panel, "buddyScrollView"),
                      NodeFinder::findAs<engine::ui::Slider>(panel, "buddyScrollViewSlider"))) {
        engine::log("BuddyPlayScene: %s lacks its seats or its list", kLayout);
        return false;
    }
    startButton_ = screen::bindButton(panel, "btnStrat", [this] { startButtonPressed(); });
    // Disabled until addSeat fills the last place. It has to come before the local player is
    // seated, as that call also goes through addSeat.
    showStartEnabled(false);
    signInButton_ = screen::bindButton(panel, "btnFB", [this] { fbLoginButtonPressed(); });
    if (signInButton_ != nullptr) signInButton_->setVisible(!signedInToSocial());
    signInHolder_ = NodeFinder::find(panel, "btnFBHolder");

    // The local player takes the first seat.
    auto me = std::make_shared<BuddyDetail>();
    // The record is copied, so the user id set next changes the seat's own detail and not the one
    // the defaults manager holds. Without a stored record the seat starts from an empty detail
    // with just the id.
    if (const BuddyDetail* mine = UserDefaultManager::getInstance()->getMyBuddyDetail()) *me = *mine;
    me->userId = ServerHandler::getInstance()->userId;
    addPlayersToQuickGameList(me);

    // The button says nothing while a pending action waits: it plays its
    // click itself.
    screen::bindButton(panel, "btnGameRoom", [this] { gameRoomButtonPressed(); }, false);
    chatWindow_ = MessagePopup::create(getLoadingIndicator(), getCommonPopup());
    if (chatWindow_ != nullptr) addChild(chatWindow_, kChatWindowZ);
    addFriendsDetails();

    screen::bindBackKey(this, [this] {
        // Not while the screen is busy.
        if (getLoadingIndicator() != nullptr && !isBusy()) backAction();
    });
    chatcheck::start(*this, false);
    return true;
}

void BuddyPlayScene::onExit() {
    // However the screen goes, nothing on its way reaches it any more.
    lifeline_.end();
    // The tag search, the start wait and the friends listener are each stopped as well, because
    // the wait's failure callback and the listener capture this directly, without the lifeline.
    tagSearch_.cancel();
    startWait_.stop();
    stopListeningForFriends();
    VNLoginManager::getInstance()->forgetScreen(this);
    FramedScreen::onExit();
}

// --- the seats -----------------------------------------------------------------------

bool BuddyPlayScene::isSeated(std::uint64_t userId) const {
    return std::any_of(seats_.begin(), seats_.end(),
                       [userId](const WaitingRoomPlayer* seat) { return seat->getDetail()->userId == userId; });
}

// Changes both whether the button accepts presses and how it looks. startFailed uses the separate
// touch flag, which leaves this state alone.
void BuddyPlayScene::showStartEnabled(bool enabled) {
    if (startButton_ == nullptr) return;
    startButton_->setEnabled(enabled);
    startButton_->setBright(enabled);
}

// Lays the seats out from the placeholder to the right by index: with a pitch of 205, seat 2
// stands 410 units from seat 0. Run after each insertion or removal so that the seats close up
// without a gap.
void BuddyPlayScene::placeSeats() {
    for (std::size_t i = 0; i < seats_.size(); ++i)
        seats_[i]->setPosition(seatPlace_->getPosition() + engine::Vec2(kSeatPitch * static_cast<float>(i), 0.0f));
}

// The list variants pass true, so picked players' rows move to the front. The search variants pass
// false: a reorder would size the container for every row and place them all again, spoiling the
// view of the one found player.
void BuddyPlayScene::addPlayersToQuickGameList(const BuddyPtr& detail) { addSeat(detail, true); }
void BuddyPlayScene::deletePlayersFromQuickGameList(const BuddyPtr& detail) { deleteSeat(detail, true); }
void BuddyPlayScene::addSearchPlayersToQuickGameList(const BuddyPtr& detail) { addSeat(detail, false); }
void BuddyPlayScene::deleteSearchPlayersFromQuickGameList(const BuddyPtr& detail) { deleteSeat(detail, false); }

void BuddyPlayScene::addSeat(const BuddyPtr& detail, bool reorder) {
    if (!detail) return;
    if (memberCount_ >= kRoomSize) {
        // The row has already switched itself to its delete button before calling here, so a
        // refused pick must be switched back to add.
        if (FbFriendListPlayer* row = rowFor(detail->userId)) row->setNodeType(FbPlayerNodeTypeAddAndMessage);
        if (CommonPopup* popup = getCommonPopup())
            popup->show(1, "Maximum room size", "You can add maximum of 3\nplayers in your room", "OKAY", "", nullptr,
                        nullptr, 0.0f);
        return;
    }
    // One seat a player: a second row of the same player adds nobody.
    if (isSeated(detail->userId) && !seats_.empty()) return;
    WaitingRoomPlayer* seat = WaitingRoomPlayer::create();
    if (seat == nullptr) return;
    // Tested before the increment: with the local player and two friends seated the count is 3, so
    // this addition makes four and opens the start.
    if (memberCount_ == kRoomSize - 1) showStartEnabled(true);
    ++memberCount_;
    seat->setScale(kSeatScale);
    seat->updatePlayerDetails(detail);
    // A reference of our own, besides the one the panel takes as parent. seats_ can then be read
    // and released whatever happens to the panel.
    seat->retain();
    seats_.push_back(seat);
    seatPanel_->addChild(seat);
    placeSeats();
    if (reorder) reorderFbFriendListPlayer();
}

void BuddyPlayScene::deleteSeat(const BuddyPtr& detail, bool reorder) {
    if (!detail) return;
    // The count follows the seats: a player on no seat removes nobody.
    const auto it = std::find_if(seats_.begin() + (seats_.empty() ? 0 : 1), seats_.end(),
                                 [&detail](const WaitingRoomPlayer* s) { return s->getDetail()->userId == detail->userId; });
    showStartEnabled(false);
    if (it == seats_.end()) return;
    // Kept in a local because erasing the entry loses the pointer. The parent's reference goes
    // first and ours last, after which the seat must not be touched. The search above begins at
    // the second entry, so the local player's seat is never taken out.
    WaitingRoomPlayer* seat = *it;
    seats_.erase(it);
    seat->removeFromParent();
    seat->release();
    --memberCount_;
    placeSeats();
    if (reorder) reorderFbFriendListPlayer();
}

// --- the list ------------------------------------------------------------------------

void BuddyPlayScene::addFriendsDetails() {
    const std::uint64_t me = ServerHandler::getInstance()->userId;
    // The local player's id may have changed with a sign-in since the seat was made, so it is
    // written again before the friends are compared with the seats.
    if (!seats_.empty()) seats_.front()->getDetail()->userId = me;
    for (const VNFacebookManager::BuddyPtr& detail : FriendList::friendsInOrder()) {
        // Skips records without an id, players who are not social-network friends, and the local
        // player.
        if (!detail || detail->userId == 0 || !detail->isFacebookFriend || detail->userId == me) continue;
        // A friend already listed (a second build of the rows) keeps the row.
        if (rowFor(detail->userId) != nullptr || isSeated(detail->userId)) continue;
        // Callbacks go through the lifeline, so a row that outlives the screen's exit does not
        // call back into it.
        list_.add(FbFriendListPlayer::create(
            detail, lifeline_.guard([this](const BuddyPtr& d) { addPlayersToQuickGameList(d); }),
            lifeline_.guard([this](const BuddyPtr& d) { deletePlayersFromQuickGameList(d); }),
            FbPlayerNodeTypeAddAndMessage, chatWindow_));
    }
    resizeContainer(static_cast<int>(list_.size()));
    for (std::size_t i = 0; i < list_.size(); ++i) list_.place(list_.rows()[i], i);
}

// Brings the rows of seated players to the front of the list in seat order, then sizes and places
// all rows again. The local player's id is passed too.
void BuddyPlayScene::reorderFbFriendListPlayer() {
    std::vector<std::uint64_t> seated;
    for (const WaitingRoomPlayer* seat : seats_) seated.push_back(seat->getDetail()->userId);
    list_.putFirst(seated);
    repositionBuddyList();
}

void BuddyPlayScene::repositionBuddyList() {
    resizeContainer(static_cast<int>(list_.size()));
    for (std::size_t i = 0; i < list_.size(); ++i) list_.place(list_.rows()[i], i);
}

// Negative counts are taken as zero, since a cast of -1 to an unsigned size would give a huge
// list. The label for an empty list appears only to a player who is not signed in.
void BuddyPlayScene::resizeContainer(int rows) {
    list_.resize(rows > 0 ? static_cast<std::size_t>(rows) : 0);
    if (noFriends_ != nullptr) noFriends_->setVisible(rows <= 0 && !signedInToSocial());
}

// --- the search ----------------------------------------------------------------------

void BuddyPlayScene::textFieldEvent(engine::ui::TextFieldEventType type) {
    // An event that yields no query is ignored, while an empty string inside the optional is still
    // a query and is passed on.
    if (search_ == nullptr) return;
    // Closing the keyboard also asks the server when no friend answers.
    if (std::optional<std::string> query = screen::searchQuery(type, *search_))
        searchFbFriends(*query, type == engine::ui::TextFieldEventType::DetachWithIme);
}

// Keeps the matches in matched_, which refreshFriendList reads later, also after a rejected tag.
// While the player is typing, byTagWhenEmpty is false, so no server request is made for each
// letter.
void BuddyPlayScene::searchFbFriends(const std::string& query, bool byTagWhenEmpty) {
    matched_ = list_.search(query);
    if (matched_.empty() && byTagWhenEmpty) {
        searchByTag(query);
        return;
    }
    refreshFriendList();
    reorderFbFriendListPlayer();
}

void BuddyPlayScene::refreshFriendList() {
    list_.showOnly(matched_);
    resizeContainer(static_cast<int>(matched_.size()));
}

void BuddyPlayScene::searchByTag(const std::string& text) {
    const PlayerTagSearch::Outcome outcome = tagSearch_.search(
        text, lifeline_.guard([this](const BuddyPtr& player) { refreshFriendListBySearchTag(player); }));
    // Only text that is no valid tag is settled here, by showing the current matches. For other
    // outcomes the rows stay as they are, and a found player arrives through the callback.
    if (outcome == PlayerTagSearch::Outcome::Invalid) refreshFriendList();
}

// Shows the found player alone at the top. A friend who already has a row keeps it, with its stars
// and its reordering callbacks; anyone else gets a new row in the list with the search callbacks
// and no stars.
void BuddyPlayScene::refreshFriendListBySearchTag(const BuddyPtr& detail) {
    if (!detail) return;
    list_.resize(0);
    if (noFriends_ != nullptr) noFriends_->setVisible(false);
    for (FbFriendListPlayer* row : list_.rows()) row->setVisible(false);
    // Done before a row is made, because the row's first refresh prints the record's tag.
    detail->setTag();
    FbFriendListPlayer* row = rowFor(detail->userId);
    if (row == nullptr) {
        row = FbFriendListPlayer::create(
            detail, lifeline_.guard([this](const BuddyPtr& d) { addSearchPlayersToQuickGameList(d); }),
            lifeline_.guard([this](const BuddyPtr& d) { deleteSearchPlayersFromQuickGameList(d); }),
            FbPlayerNodeTypeAddAndMessage, chatWindow_);
        if (row == nullptr) return;
        list_.add(row);
        row->hideFavouriteStars();
    }
    row->setVisible(true);
    if (signInButton_ != nullptr && signInHolder_ != nullptr) signInButton_->setPosition(signInHolder_->getPosition());
    // A new row starts with the add button, so for a player who already has a seat it is switched
    // to delete.
    if (isSeated(detail->userId)) row->setNodeType(FbPlayerNodeTypeDeleteAndMessage);
    list_.place(row, 0);
    searchRow_ = row;
}

// --- the start -----------------------------------------------------------------------

void BuddyPlayScene::startButtonPressed() {
    // starting_ blocks a second press while a request runs. The connection is tested last, so its
    // pop-up cannot appear for a room that is not full.
    if (starting_ || memberCount_ != kRoomSize || !isConnected()) return;
    std::string ids;
    // Starts at 1 to leave out the local player: seats with ids 5, 12, 34 and 56 give "12,34,56".
    for (std::size_t i = 1; i < seats_.size(); ++i) {
        if (!ids.empty()) ids += ",";
        ids += std::to_string(seats_[i]->getDetail()->userId);
    }
    data()->setPreviousSceneType(SceneTypeBuddyPlay);
    starting_ = true;
    // Stays off until startFailed turns it on again; on success the waiting room replaces this
    // screen.
    if (startButton_ != nullptr) startButton_->setTouchEnabled(false);
    ServerHandler* server = ServerHandler::getInstance();
    startWait_.start(
        server->roomStartCallback,
        [this, server, ids] {
            server->buddyRoomStart(StartBuddyRoomTypeNew, ids, 0, lifeline_.guard([this] { roomIdSetCallback(); }));
        },
        [this] { startFailed(); });
}

// Second stage of the start: the room exists, so the first wait is finished and startWait_ is used
// again for the player count. A reply that comes after startFailed finds starting_ false and is
// dropped.
void BuddyPlayScene::roomIdSetCallback() {
    if (!starting_) return;
    startWait_.finished();
    ServerHandler* server = ServerHandler::getInstance();
    startWait_.start(
        server->roomPlayerCountCallback,
        [this, server] {
            server->getRoomStatus(lifeline_.guard([this](int n) { playerCountSetCallback(n); }),
                                  lifeline_.guard([this](WaitingRoomStatus s) { onRoomStatus(s); }), nullptr, nullptr);
        },
        [this] { startFailed(); });
}

// Other statuses are ignored, as the count comes through its own callback. One that arrives after
// the count has no effect, because startFailed returns once starting_ is false.
void BuddyPlayScene::onRoomStatus(WaitingRoomStatus status) {
    // A failed status request, or a room already closed, brings no count.
    if (status == WaitingRoomStatusFailed || status == WaitingRoomStatusClosed) startFailed();
}

void BuddyPlayScene::playerCountSetCallback(int playerCount) {
    if (!starting_) return;
    // Cleared before the route opens, so a repeated count or a late failure cannot open the
    // waiting room twice or show the error over it.
    starting_ = false;
    startWait_.finished();
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    data()->setPreviousSceneType(SceneTypeBuddyPlay);
    RouteArgs args;
    args.title = kWaitingRoomTitle;
    args.seats = playerCount;
    data()->openRoute(SceneRoute::WaitingRoom, args);
}

// Shared end for a failed wait at either stage and for a bad room status. The first call clears
// starting_, so the player sees one pop-up even if several failures arrive. The seats are kept for
// another try.
void BuddyPlayScene::startFailed() {
    if (!starting_) return;
    starting_ = false;
    startWait_.stop();
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    if (startButton_ != nullptr) startButton_->setTouchEnabled(true);
    if (CommonPopup* popup = getCommonPopup())
        popup->show(1, kWaitingRoomTitle, "The room could not be started.\nPlease try again.", "OKAY", "", nullptr,
                    nullptr, 0.0f);
}

// --- the saved rooms and the social-network sign-in ----------------------------------

void BuddyPlayScene::gameRoomButtonPressed() {
    if (data()->getPendingButton() != 0) return;
    screen::playClick();
    if (!isConnected()) return;
    // Recorded once the device is online: an offline press leaves nothing
    // pending that would lock the button.
    data()->setPendingButton(kPendingSavedRooms);
    warnUnsaved([this] { checkAndLoadSavedGameRoomScreen(); });
}

// The connection is tested again because the warning pop-up may have stayed open for a while since
// the press. Each way out clears the pending button except the login choice, which leaves it set
// so that onGetFaceBookFriends can go on to the saved rooms.
void BuddyPlayScene::checkAndLoadSavedGameRoomScreen() {
    if (!isConnected()) {
        data()->setPendingButton(0);
        return;
    }
    if (signedInToSocial()) {
        data()->setPendingButton(0);
        data()->openRoute(SceneRoute::SavedRooms);
        return;
    }
    CommonPopup* popup = getCommonPopup();
    if (popup == nullptr) {
        data()->setPendingButton(0);
        return;
    }
    popup->show(2, "Facebook login required", "This feature is exclusively available\nwith Facebook login only",
                "FB login", "CANCEL", [this] { fbLoginButtonPressed(); }, [] { data()->setPendingButton(0); },
                0.0f);
}

// Reached from the sign-in button, with nothing pending, and from the saved rooms pop-up, with
// that action pending. The callbacks that follow tell the two apart by the pending value.
void BuddyPlayScene::fbLoginButtonPressed() {
    VNLoginManager* login = VNLoginManager::getInstance();
    login->useScreen(this);
    login->facebookLogin(lifeline_.guard([this](bool ok) { fbLoggedInCallback(ok); }));
}

void BuddyPlayScene::fbLoggedInCallback(bool ok) {
    if (!ok) {
        data()->setPendingButton(0);
        return;
    }
    // An earlier sign-in may have left its listener in place; removing it first keeps one at a
    // time. The new one is added before the fetch starts, so an update sent during the fetch is
    // not missed.
    stopListeningForFriends();
    friendsListener_ = engine::EventListenerCustom::create(
        VNFacebookManager::kFriendsUpdatedEvent, [this](engine::EventCustom*) { onFBFriendsDetailRefreshed(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(friendsListener_,
                                                                                                 this);
    VNLoginManager::getInstance()->fetchFacebookFriends(lifeline_.guard([this](bool ok) { onGetFaceBookFriends(ok); }));
}

void BuddyPlayScene::onGetFaceBookFriends(bool ok) {
    if (!ok) {
        // A failed fetch leaves nothing pending that would lock the saved
        // rooms button.
        if (data()->getPendingButton() == kPendingSavedRooms) data()->setPendingButton(0);
        return;
    }
    if (signInButton_ != nullptr) signInButton_->setVisible(false);
    // May run after the update event has already built the rows; friends who are listed keep
    // theirs, so nothing is doubled.
    addFriendsDetails();
    if (data()->getPendingButton() == kPendingSavedRooms) {
        data()->setPendingButton(0);
        data()->openRoute(SceneRoute::SavedRooms);
    }
}

// Serves one event and then stops listening. Rows are built only into an empty list, leaving an
// existing one and its current search alone.
void BuddyPlayScene::onFBFriendsDetailRefreshed() {
    stopListeningForFriends();
    if (list_.size() == 0) addFriendsDetails();
}

void BuddyPlayScene::stopListeningForFriends() {
    if (friendsListener_ == nullptr) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(friendsListener_);
    friendsListener_ = nullptr;
}

// --- back ----------------------------------------------------------------------------

void BuddyPlayScene::warnUnsaved(std::function<void()> then) {
    CommonPopup* popup = getCommonPopup();
    // One seat means only the local player, so there is no choice to lose and the action runs at
    // once. It also runs at once without a pop-up, or the player could not leave the screen.
    if (seats_.size() <= 1 || popup == nullptr) {
        then();
        return;
    }
    popup->show(1, kUnsavedTitle, kUnsavedText, "OKAY", "", std::move(then), nullptr, 0.0f);
}

void BuddyPlayScene::backAction() {
    warnUnsaved([this] { leave(); });
}

void BuddyPlayScene::leave() {
    VNLoginManager* login = VNLoginManager::getInstance();
    // The login manager is released here only if it still uses this screen's indicator; onExit
    // does so in any case.
    if (login->getIndicatorLayer() == getLoadingIndicator()) login->forgetScreen(this);
    data()->openRoute(SceneRoute::MainMenu);
}
