/*
 * Lists the blocked players and carries out an unblock as two requests in a row. The screen asks
 * for the list while it is built; the reply is copied into shown_ and gives a row for each player
 * with a name. A confirmed unblock comes back from the row, is sent to the server, and its reply
 * asks for the list again, which then decides the next screen instead of changing the rows in
 * place. Both kinds of request share the one wait_, and their replies are guarded by lifeline_,
 * which ends when the screen exits.
 */
#include "screens/settings/BlockedUserScreen.h"

#include <new>

#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/PluginKit.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {
const RowStack kRows{167.0f, 770.0f, 75.0f};
}

BlockedUserScreen* BlockedUserScreen::createScene() {
    auto* scene = new (std::nothrow) BlockedUserScreen();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

BlockedUserScreen::BlockedUserScreen() : list_(kRows), wait_(this) {}

std::vector<BlockedUserNode*> BlockedUserScreen::getRows() const {
    std::vector<BlockedUserNode*> rows;
    // The cast holds because updateBlockedUserData is the one place that adds to list_, and it
    // adds BlockedUserNode rows.
    for (engine::Node* row : list_.rows()) rows.push_back(static_cast<BlockedUserNode*>(row));
    return rows;
}

bool BlockedUserScreen::build() {
    if (!initFramed(kLayout)) return false;
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics())
        analytics->setScreenName("BlockedUserScreen");
    // The screen has a back button of its own: the frame's would do nothing.
    if (engine::Node* unused = frameBackButton()) unused->setVisible(false);
    screen::bindBackKey(this, [this] { onKeyReleased(); });

    engine::Node* panel = getPanel();
    screen::bindButton(panel, "btnBck", [this] { backButtonPressed(); });
    subtitle_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(panel, "txtSubTitle");
    list_.attach(engine::ui::NodeFinder::findAs<engine::ui::ScrollView>(panel, "buddyScrollView"),
                 engine::ui::NodeFinder::findAs<engine::ui::Slider>(panel, "buddyScrollViewSlider"));
    // Asked for last: updateBlockedUserData gives up on a reply that finds no scroll view
    // attached.
    requestList();
    return true;
}

void BlockedUserScreen::showFailure(const char* text) {
    if (CommonPopup* popup = getCommonPopup()) popup->show(1, "Blocked players", text, "OKAY", "", nullptr, nullptr, 0.0f);
}

void BlockedUserScreen::requestList() {
    ServerHandler* server = ServerHandler::getInstance();
    // The wait gets the server's callback slot, the step that sends the request and the failure
    // notice; setBlockedUserData ends it with finished().
    wait_.start(
        server->blockedListCallback,
        [this, server] {
            server->getBlockedUserData(
                lifeline_.guard([this](ServerHandler::BuddyList list) { setBlockedUserData(list); }));
        },
        [this] { showFailure("The list could not be loaded.\nPlease try again later."); });
}

// --- leaving -------------------------------------------------------------------------

void BlockedUserScreen::onExit() {
    // Guarded replies are cut off first, then the wait, and the base class's exit comes last.
    lifeline_.end();
    wait_.stop();
    FramedScreen::onExit();
}

void BlockedUserScreen::backButtonPressed() {
    // Back does nothing while the screen is busy; the key obeys this too, since it comes here
    // through onKeyReleased.
    if (isBusy()) return;
    VNLoginManager::getInstance()->deleteAllCallbacks();
    wait_.stop();
    VNDataManager::getInstance()->openRoute(SceneRoute::Settings);
}

void BlockedUserScreen::onKeyReleased() { backButtonPressed(); }
void BlockedUserScreen::backAction() { onKeyReleased(); }

// --- the list --------------------------------------------------------------------------

void BlockedUserScreen::setBlockedUserData(const ServerHandler::BuddyList& list) {
    // The wait ends before the rows are made, so a list that yields no rows, or a layout without a
    // scroll view, still closes it.
    wait_.finished();
    updateBlockedUserData(list);
    // A reply may come before the screen is on stage, where the notice
    // below does not reach: its own indicator is hidden directly.
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    VNDataManager::getInstance()->hideIndicator();
}

void BlockedUserScreen::updateBlockedUserData(const ServerHandler::BuddyList& list) {
    if (list_.view() == nullptr) return;
    // The old rows go first, because the assignment below may free the records they point at.
    list_.clear();
    // The rows point into the list: it is kept while they are shown.
    shown_ = list;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const BuddyDetail* player = shown_[i].get();
        if (player == nullptr || player->name.empty()) continue;  // its serial number is skipped
        // The number comes from the record's place, i + 1: of three records with the second
        // unnamed, the rows read "1." and "3.".
        BlockedUserNode* row = BlockedUserNode::create(player, static_cast<int>(i) + 1,
                                                       [this](const BuddyDetail& who) { unblockPlayer(who); });
        list_.add(row);
    }
    repositionBlockedUserList();
}

void BlockedUserScreen::repositionBlockedUserList() { list_.layOut(); }

// --- unblocking ------------------------------------------------------------------------

void BlockedUserScreen::unblockPlayer(const BuddyDetail& player) {
    ServerHandler* server = ServerHandler::getInstance();
    // The id is copied, not the reference, so the sending step does not depend on shown_ still
    // holding the record.
    const std::uint64_t id = player.userId;
    // Held as a closure for the unblock's reply to start. Its own reply goes to
    // getBlockedUserCount, which opens a route, and not to setBlockedUserData.
    const auto listAgain = [this, server] {
        wait_.start(
            server->blockedListCallback,
            [this, server] {
                server->getBlockedUserData(lifeline_.guard(
                    [](ServerHandler::BuddyList list) { BlockedUserNode::getBlockedUserCount(list); }));
            },
            [this] { showFailure("The list could not be loaded.\nPlease try again later."); });
    };
    wait_.start(
        server->blockCallback,
        [this, server, id, listAgain] {
            server->blockUser(id, lifeline_.guard([this, listAgain](bool) {
                                  // finished() has to come before listAgain, which starts the same
                                  // wait_ anew. The reply's flag is not looked at: the list is
                                  // asked for either way.
                                  wait_.finished();
                                  listAgain();
                              }),
                              2);
        },
        [this] { showFailure("The player could not be unblocked.\nPlease try again later."); });
}
