/*
 * Lists the player's Facebook friends as rows that open a shared chat window, and searches them. A
 * search first filters the rows into matched_; if nothing matches and the keyboard closes, the
 * server is asked for a player by tag. That player is shown in searchRow_, a single row kept
 * outside list_, and a new result or a refreshed list removes it first. The screen's exit ends
 * lifeline_, so a late answer does not reach it.
 */
#include "screens/friends/BuddyAndInviteScene.h"

#include <new>
#include <optional>

#include "core/BuddyDetail.h"
#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/PluginKit.h"
#include "screens/chat/MessagePopup.h"
#include "screens/friends/ChatConnectionCheck.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "ui/StorePage.h"

using engine::ui::NodeFinder;

namespace {
constexpr int kChatWindowZ = 50;
}

// The argument is ignored. A scene whose build fails gives up its one reference and is destroyed,
// and a built one is autoreleased for the caller to take over.
BuddyAndInviteScene* BuddyAndInviteScene::createScene(bool) {
    auto* scene = new (std::nothrow) BuddyAndInviteScene();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

BuddyAndInviteScene::BuddyAndInviteScene() : FriendListParts(kLeastListHeight, kPlaceholderDepth) {}

BuddyAndInviteScene::~BuddyAndInviteScene() {
    // The result row has a reference of its own, apart from the one its parent holds.
    if (searchRow_ != nullptr) searchRow_->release();
}

// The chat window is made before the rows because each row is handed its pointer, and the list
// must be attached before rows are added.
bool BuddyAndInviteScene::build() {
    if (!initFramed(kLayout)) return false;
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics())
        analytics->setScreenName("BuddyAndInviteScene");
    screen::bindButton(frameBackButton(), [this] { leave(); });

    chatWindow_ = MessagePopup::create(getLoadingIndicator(), getCommonPopup());
    if (chatWindow_ != nullptr) addChild(chatWindow_, kChatWindowZ);
    engine::Node* panel = getPanel();
    screen::bindButton(panel, "btnInvite", [this] { inviteButtonPressed(); });
    search_ = screen::bindTextField(panel, "SearchbAr/txtSearch",
                                    [this](engine::ui::TextFieldEventType type) { textFieldEvent(type); });
    noFriends_ = NodeFinder::findAs<engine::ui::Text>(panel, "txtNoFriendsFound");
    if (!list_.attach(NodeFinder::findAs<engine::ui::ScrollView>(panel, "buddyScrollView"),
                      NodeFinder::findAs<engine::ui::Slider>(panel, "buddyScrollViewSlider"))) {
        engine::log("BuddyAndInviteScene: %s lacks its list", kLayout);
        return false;
    }

    const std::uint64_t me = ServerHandler::getInstance()->userId;
    for (const VNFacebookManager::BuddyPtr& detail : FriendList::friendsInOrder()) {
        // Leaves out empty records, players without an id, friends who are not from Facebook, and
        // the player's own record.
        if (!detail || detail->userId == 0 || !detail->isFacebookFriend || detail->userId == me) continue;
        list_.add(FbFriendListPlayer::create(detail, nullptr, nullptr, FbPlayerNodeTypeMessage, chatWindow_));
    }
    resizeContainer(static_cast<int>(list_.size()));
    list_.placeAll();

    // The back key, the frame's back button and backAction all go through leave, so they end on
    // the same route.
    screen::bindBackKey(this, [this] { leave(); });
    chatcheck::start(*this, true);
    return true;
}

// The lifeline ends before the search is cancelled, so an answer set off by the cancelling would
// find its guard already closed. The base class comes last.
void BuddyAndInviteScene::onExit() {
    // However the screen goes, a search still on its way finds nothing.
    lifeline_.end();
    tagSearch_.cancel();
    FramedScreen::onExit();
}

void BuddyAndInviteScene::leave() { VNDataManager::getInstance()->openRoute(SceneRoute::MainMenu); }
void BuddyAndInviteScene::backAction() { leave(); }

// --- the list ------------------------------------------------------------------------

void BuddyAndInviteScene::resizeContainer(int rows) {
    // A negative count is turned into 0 before the cast, which would otherwise make a huge size of
    // it.
    list_.resize(rows > 0 ? static_cast<std::size_t>(rows) : 0);
    if (noFriends_ != nullptr) noFriends_->setVisible(rows == 0);
}

// removeFromParent drops the list view's reference and release drops the screen's own. Setting the
// pointer to null makes a second call do nothing and keeps the destructor from releasing again.
void BuddyAndInviteScene::removeSearchRow() {
    if (searchRow_ == nullptr) return;
    searchRow_->removeFromParent();
    searchRow_->release();
    searchRow_ = nullptr;
}

// Shows the rows in matched_, so searchFbFriends must have filled it for the current text. A
// player found by tag gives way to the friends.
void BuddyAndInviteScene::refreshFriendList() {
    removeSearchRow();
    list_.showOnly(matched_);
    if (noFriends_ != nullptr) noFriends_->setVisible(matched_.empty());
}

// --- the search ----------------------------------------------------------------------

void BuddyAndInviteScene::textFieldEvent(engine::ui::TextFieldEventType type) {
    if (search_ == nullptr) return;
    // Closing the keyboard also asks the server when no friend answers.
    if (std::optional<std::string> query = screen::searchQuery(type, *search_))
        searchFbFriends(*query, type == engine::ui::TextFieldEventType::DetachWithIme);
}

// While the player types, a text without a match just empties the list and shows the text for no
// friends. The same text on closing the keyboard goes to the server instead, and a match among the
// friends keeps the server out.
void BuddyAndInviteScene::searchFbFriends(const std::string& query, bool byTagWhenEmpty) {
    matched_ = list_.search(query);
    if (matched_.empty() && byTagWhenEmpty) {
        searchByTag(query);
        return;
    }
    refreshFriendList();
}

// The earlier result goes at once, but the friend rows stay as they are until the answer comes.
// Text that the tag search calls invalid brings no answer, so the list is refreshed here; matched_
// is empty by then and the text for no friends shows.
void BuddyAndInviteScene::searchByTag(const std::string& text) {
    removeSearchRow();
    const PlayerTagSearch::Outcome outcome = tagSearch_.search(
        text, lifeline_.guard([this](const BuddyPtr& player) { refreshFriendListBySearchTag(player); }));
    if (outcome == PlayerTagSearch::Outcome::Invalid) refreshFriendList();
}

// Runs when the server answers. An empty answer leaves the screen as it is. Otherwise the friend
// rows are hidden, not removed, so the next search can show them again.
void BuddyAndInviteScene::refreshFriendListBySearchTag(const BuddyPtr& detail) {
    if (!detail) return;
    removeSearchRow();
    list_.resize(0);
    if (noFriends_ != nullptr) noFriends_->setVisible(false);
    for (FbFriendListPlayer* row : list_.rows()) row->setVisible(false);
    detail->setTag();
    searchRow_ = FbFriendListPlayer::create(detail, nullptr, nullptr, FbPlayerNodeTypeMessage, chatWindow_);
    if (searchRow_ == nullptr || list_.view() == nullptr) return;
    // Keeps the row valid for as long as searchRow_ points to it, even if the list view drops it.
    // removeSearchRow or the destructor gives this reference back.
    searchRow_->retain();
    list_.view()->addChild(searchRow_, FriendList::kRowZ);
    // Takes the first place, which is free because all friend rows were hidden above.
    list_.place(searchRow_, 0);
}

// --- the invitation ------------------------------------------------------------------

void BuddyAndInviteScene::inviteButtonPressed() {
    // Without a sharing service the button does nothing.
    if (kit::Share* share = kit::PluginKit::getInstance()->share())
        share->share(kit::ShareContent{kInviteText, kInviteTitle, "", storePageAddress()});
}
