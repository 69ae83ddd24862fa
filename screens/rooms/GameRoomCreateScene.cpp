/*
 * Lets the player pick friends for a room and save it. The friend list and the row of seats are
 * kept in step: adding or removing a friend changes the chosen players, then the seat tiles, then
 * the order of the list, where seated players come first. Saving sends a copy to the server, and
 * the shared room record is altered only when a reply with a room id arrives. Leaving compares
 * that record with the current choice and asks before dropping changes.
 */
#include "screens/rooms/GameRoomCreateScene.h"

#include <algorithm>
#include <new>
#include <optional>

#include "core/BuddyDetail.h"
#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "screens/WaitingRoomPlayer.h"
#include "screens/chat/MessagePopup.h"
#include "screens/friends/ChatConnectionCheck.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

using engine::ui::NodeFinder;

namespace {
constexpr int kChatWindowZ = 50;

// Compares user ids rather than pointers, so two separate records of one player count as the same.
// Null entries are passed over.
bool hasPlayer(const std::vector<GameRoomCreateScene::BuddyPtr>& players, std::uint64_t userId) {
    return std::any_of(players.begin(), players.end(),
                       [userId](const GameRoomCreateScene::BuddyPtr& p) { return p && p->userId == userId; });
}
}  // namespace

GameRoomCreateScene* GameRoomCreateScene::createScene(const SavedRoomPtr& room, const std::string& name) {
    // The constructor's room_ is read without checks from buildRows() on, so a null room is
    // stopped here.
    if (!room) return nullptr;
    auto* scene = new (std::nothrow) GameRoomCreateScene(room, name);
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

GameRoomCreateScene::GameRoomCreateScene(const SavedRoomPtr& room, const std::string& name)
    : room_(room), name_(name), list_(kLeastListHeight, kPlaceholderDepth), wait_(this) {}

// Drops the references taken in addWaitingRoomPlayer(). The player's own tile is not in tiles_ and
// belongs to the panel alone.
GameRoomCreateScene::~GameRoomCreateScene() {
    for (WaitingRoomPlayer* tile : tiles_) tile->release();
}

bool GameRoomCreateScene::build() {
    if (!initFramed(kLayout)) return false;
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });
    engine::Node* panel = getPanel();
    if (auto* title = NodeFinder::findAs<engine::ui::Text>(panel, "txtPageTitle")) {
        title->setString(name_);
        const float width = title->getContentSize().width;
        // Shrinks a long title to fit and never enlarges a short one: a text twice the allowed
        // width gets scale 0.5.
        if (width > kTitleWidth) title->setScale(kTitleWidth / width);
    }
    screen::bindButton(panel, "btnSave", [this] { saveButtonPressed(); });

    playersPanel_ = NodeFinder::find(panel, "playersPanel");
    // Null whenever the panel is null, so a check of tilePlace_ covers both.
    tilePlace_ = playersPanel_ ? NodeFinder::find(playersPanel_, "startPosition_PH") : nullptr;
    if (tilePlace_ != nullptr) {
        ownTile_ = WaitingRoomPlayer::create();
        if (ownTile_ != nullptr) {
            ownTile_->setScale(kTileScale);
            ownTile_->setPosition(tilePlace_->getPosition());
            // The tile takes a shared pointer while the settings hand out a plain one, so it is
            // given its own copy of the record.
            if (BuddyDetail* mine = UserDefaultManager::getInstance()->getMyBuddyDetail())
                ownTile_->updatePlayerDetails(std::make_shared<BuddyDetail>(*mine));
            playersPanel_->addChild(ownTile_);
        }
    }

    search_ = screen::bindTextField(panel, "SearchbAr/txtSearch",
                                    [this](engine::ui::TextFieldEventType type) { textFieldEvent(type); });
    noFriends_ = NodeFinder::findAs<engine::ui::Text>(panel, "txtNoFriendsFound");
    // The list is the one part of the panel the scene cannot do without; the other nodes may be
    // missing.
    if (!list_.attach(NodeFinder::findAs<engine::ui::ScrollView>(panel, "buddyScrollView"),
                      NodeFinder::findAs<engine::ui::Slider>(panel, "buddyScrollViewSlider"))) {
        engine::log("GameRoomCreateScene: %s lacks its list", kLayout);
        return false;
    }
    chatWindow_ = MessagePopup::create(getLoadingIndicator(), getCommonPopup());
    if (chatWindow_ != nullptr) addChild(chatWindow_, kChatWindowZ);
    // Needs the list attached and chatWindow_ set, since each row is handed that window when it is
    // made.
    buildRows();
    chatcheck::start(*this, true);
    screen::bindBackKey(this, [this] { onKeyReleased(); });
    return true;
}

void GameRoomCreateScene::buildRows() {
    const std::uint64_t me = ServerHandler::getInstance()->userId;
    const auto add = [this](const BuddyPtr& detail) { addPlayerToBuddyRoomList(detail); };
    const auto remove = [this](const BuddyPtr& detail) { removePlayerFromBuddyRoomList(detail); };
    const std::vector<BuddyPtr>& friends = VNFacebookManager::sharedManager()->friendList;
    // Id 0 marks a room the server has not stored yet. A saved room starts with its invited
    // players, already chosen and seated, followed by the rest of the friend list; a new one
    // starts with no one chosen and offers Facebook friends only.
    const bool saved = room_->roomId != 0;
    if (saved) {
        for (const BuddyPtr& player : room_->invitedPlayers) {
            if (!player) continue;
            list_.add(FbFriendListPlayer::create(player, add, remove, FbPlayerNodeTypeDeleteAndMessage, chatWindow_));
            chosen_.push_back(player);
            addWaitingRoomPlayer(player);
        }
    }
    for (const BuddyPtr& detail : friends) {
        // Leaves out empty entries, players without an id and the player's own record.
        if (!detail || detail->userId == 0 || detail->userId == me) continue;
        // A saved room lists whoever the friend list holds beside its players.
        if (saved ? hasPlayer(room_->invitedPlayers, detail->userId) : !detail->isFacebookFriend) continue;
        list_.add(FbFriendListPlayer::create(detail, add, remove, FbPlayerNodeTypeAddAndMessage, chatWindow_));
    }
    resizeContainer(static_cast<int>(list_.size()));
    list_.placeAll();
}

void GameRoomCreateScene::onExit() {
    // The save reply and the pop-up buttons capture this and are wrapped by lifeline_, so it is
    // ended, and the wait stopped, before the base class leaves.
    lifeline_.end();
    wait_.stop();
    FramedScreen::onExit();
}

void GameRoomCreateScene::showMessage(const std::string& title, const std::string& text) {
    if (CommonPopup* popup = getCommonPopup()) popup->show(1, title, text, "OKAY", "", nullptr, nullptr, 0.0f);
}

// --- the list ------------------------------------------------------------------------

void GameRoomCreateScene::resizeContainer(int count) {
    // A negative count is turned into 0 first, as the cast would make a huge size of it.
    list_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (noFriends_ != nullptr) noFriends_->setVisible(count <= 0);
}

// Moves the rows of the seated players to the front, in seat order, and then lays the list out
// again.
void GameRoomCreateScene::reorderFbFriendListPlayer() {
    std::vector<std::uint64_t> ids;
    for (const WaitingRoomPlayer* tile : tiles_) ids.push_back(tile->getDetail()->userId);
    list_.putFirst(ids);
    // While a search shows its hits they stay together, in the new order:
    // placing every row would leave the hidden ones' places empty.
    if (search_ != nullptr && !search_->getString().empty()) {
        searchFbFriends(search_->getString());
        return;
    }
    resizeContainer(static_cast<int>(list_.size()));
    for (std::size_t i = 0; i < list_.size(); ++i) list_.place(list_.rows()[i], i);
}

void GameRoomCreateScene::textFieldEvent(engine::ui::TextFieldEventType type) {
    if (search_ == nullptr) return;
    // An event that yields no query leaves the list as it is.
    if (std::optional<std::string> query = screen::searchQuery(type, *search_)) searchFbFriends(*query);
}

void GameRoomCreateScene::searchFbFriends(const std::string& query) {
    // The hits are kept in a member because refreshFriendList() sizes and fills the list from
    // them. With no hits, the text for an empty list appears.
    hits_ = list_.search(query);
    refreshFriendList();
}

void GameRoomCreateScene::refreshFriendList() {
    resizeContainer(static_cast<int>(hits_.size()));
    list_.showOnly(hits_);
}

// --- the seats -----------------------------------------------------------------------

void GameRoomCreateScene::addWaitingRoomPlayer(const BuddyPtr& detail) {
    // Without a place for tiles the player gets no seat but stays in chosen_, which is why the
    // room's size is counted there and not in tiles_.
    if (playersPanel_ == nullptr || tilePlace_ == nullptr || !detail) return;
    WaitingRoomPlayer* tile = WaitingRoomPlayer::create();
    if (tile == nullptr) return;
    tile->setScale(kTileScale);
    // The player's own tile stands at the start, so guests begin one pitch to its right. With two
    // guests seated, the third goes 3 pitches along. The size is read before the tile is added.
    tile->setPosition(tilePlace_->getPositionX() + kTilePitch * static_cast<float>(tiles_.size() + 1),
                      tilePlace_->getPositionY());
    tile->updatePlayerDetails(detail);
    playersPanel_->addChild(tile);
    // tiles_ holds plain pointers; this reference keeps a tile valid until it is removed or the
    // scene is destroyed.
    tile->retain();
    tiles_.push_back(tile);
}

// Closes the gap a removed guest leaves, by the same spacing as addWaitingRoomPlayer(). The caller
// checks tilePlace_ first.
void GameRoomCreateScene::placeTiles() {
    for (std::size_t j = 0; j < tiles_.size(); ++j)
        tiles_[j]->setPosition(tilePlace_->getPositionX() + kTilePitch * static_cast<float>(j + 1),
                               tilePlace_->getPositionY());
}

void GameRoomCreateScene::addPlayerToBuddyRoomList(const BuddyPtr& detail) {
    if (!detail) return;
    if (chosen_.size() < kRoomPlayers) {
        chosen_.push_back(detail);
        addWaitingRoomPlayer(detail);
        reorderFbFriendListPlayer();
        return;
    }
    // The room is full: the row goes back to its add state, so it does not look chosen.
    if (FbFriendListPlayer* row = list_.rowFor(detail->userId)) row->setNodeType(FbPlayerNodeTypeAddAndMessage);
    showMessage("Maximum room size", "You can add maximum of 3\nplayer in your saved room");
}

void GameRoomCreateScene::removePlayerFromBuddyRoomList(const BuddyPtr& detail) {
    if (!detail) return;
    // Looked up by pointer, so a row has to pass back the very record that was put in chosen_. The
    // tile below is found by user id instead.
    const auto chosen = std::find(chosen_.begin(), chosen_.end(), detail);
    if (chosen != chosen_.end()) chosen_.erase(chosen);
    const auto tile = std::find_if(tiles_.begin(), tiles_.end(), [&detail](const WaitingRoomPlayer* t) {
        return t->getDetail() && t->getDetail()->userId == detail->userId;
    });
    // Both the panel's reference and the one held for tiles_ end here; the entry is erased last
    // because the iterator is still used to reach the tile.
    if (tile != tiles_.end()) {
        (*tile)->removeFromParent();
        (*tile)->release();
        tiles_.erase(tile);
    }
    if (tilePlace_ != nullptr) placeTiles();
    reorderFbFriendListPlayer();
}

// --- saving --------------------------------------------------------------------------

void GameRoomCreateScene::saveButtonPressed() {
    if (isBusy()) return;
    if (chosen_.size() < kRoomPlayers) {
        showMessage("Minimum Room size", "Add at least 3 players for room");
        return;
    }
    // What is sent is a copy: the record changes only once the server took it.
    SavedRoom toSave;
    // A zero id asks for a new room, any other one for a change to that room.
    toSave.roomId = room_->roomId;
    toSave.name = name_;
    toSave.invitedPlayers = chosen_;
    ServerHandler* server = ServerHandler::getInstance();
    wait_.start(
        server->savedRoomSaveCallback,
        [this, server, toSave] {
            server->buddyRoomSave(toSave, lifeline_.guard([this](int roomId, bool refused) {
                                      saveAnswered(roomId, refused);
                                  }));
        },
        [this] { showMessage("Room not saved", "Your room could not be saved.\nPlease try again later."); },
        "Saving");
}

void GameRoomCreateScene::saveAnswered(int roomId, bool refused) {
    // The wait ends and both indicators are hidden before any outcome is shown, whichever branch
    // follows.
    wait_.finished();
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    VNDataManager::getInstance()->hideIndicator();
    if (refused) {
        showMessage("Room Name!", "You cannot keep offensive words as a room name!");
        return;
    }
    // A reply without the room's id saved nothing we can tell: the record
    // keeps its id, so the next save does not make a second room.
    if (roomId == 0) {
        showMessage("Room not saved", "Your room could not be saved.\nPlease try again later.");
        return;
    }
    // Read before the id is overwritten. If the id was 0 and the reply brings 57, the message says
    // created; the next save sends 57 and says updated.
    const bool updated = room_->roomId != 0;
    room_->roomId = roomId;
    room_->name = name_;
    room_->invitedPlayers = chosen_;
    CommonPopup* popup = getCommonPopup();
    if (popup == nullptr) return;
    // DONE goes to the saved rooms. MODIFY has no action, so the scene stays open, and as the
    // record now matches the choice, going back at once asks nothing.
    popup->show(2, updated ? "Room Updated" : "Room Created",
                updated ? "Your room has been updated" : "Your room has been created", "DONE", "MODIFY",
                lifeline_.guard([this] { toSavedRooms(); }), nullptr, 0.0f);
}

// --- leaving -------------------------------------------------------------------------

bool GameRoomCreateScene::unchanged() const {
    const std::vector<BuddyPtr>& invited = room_->invitedPlayers;
    // An empty invited list counts as changed, so leaving a new room asks even if nobody was
    // chosen.
    if (invited.empty() || invited.size() != chosen_.size() || room_->name != name_) return false;
    // The sizes are equal by now, so it is enough that each chosen player is among the invited.
    // Order does not matter: A, B, C against C, A, B is unchanged.
    return std::all_of(chosen_.begin(), chosen_.end(),
                       [&invited](const BuddyPtr& p) { return p && hasPlayer(invited, p->userId); });
}

void GameRoomCreateScene::toSavedRooms() { VNDataManager::getInstance()->openRoute(SceneRoute::SavedRooms); }

void GameRoomCreateScene::backButtonPressed() {
    // No leaving while a save is under way; the back key comes through here too.
    if (isBusy()) return;
    backAction();
}

void GameRoomCreateScene::onKeyReleased() { backButtonPressed(); }

void GameRoomCreateScene::backAction() {
    if (unchanged()) {
        toSavedRooms();
        return;
    }
    // Discarding needs no undo, because the edits live in chosen_ and the room record has not been
    // touched.
    if (CommonPopup* popup = getCommonPopup())
        popup->show(2, "Changes not saved",
                    "Your changes not saved,\nAre you sure you want to\ndiscard your changes?", "YES", "NO",
                    lifeline_.guard([this] { toSavedRooms(); }), nullptr, 0.0f);
}
