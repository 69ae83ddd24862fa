/*
 * Supplies the two friends' screens, both prepared by the same fill, which signs the player in and
 * puts generated friends in the shared list that other cases also write to.
 */
#include "bench/support/FriendScreenCases.h"

#include <memory>
#include <string>

#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "screens/friends/BuddyAndInviteScene.h"
#include "screens/friends/BuddyPlayScene.h"

namespace benchsupport {

namespace {

constexpr std::uint64_t kOwnId = 800000;
constexpr std::uint64_t kFirstFriend = 810000;
constexpr int kFriends = 30;

// The friends who play, as the social-network manager lists them after the
// sign-in; a few online and a few favourites.
void fill() {
    ServerHandler::getInstance()->userId = kOwnId;
    UserDefaultManager::getInstance()->setFacebookLoggedIn(true);
    VNFacebookManager* social = VNFacebookManager::sharedManager();
    // The list is kept if it is already this one. Eight friends left by the room cases, or 200
    // chat partners, fail the size test and are replaced.
    if (social->friendList.size() == static_cast<std::size_t>(kFriends) &&
        social->friendList.front()->userId >= kFirstFriend)
        return;
    social->friendList.clear();
    for (int i = 0; i < kFriends; ++i) {
        auto f = std::make_shared<BuddyDetail>();
        f->userId = kFirstFriend + static_cast<std::uint64_t>(i);
        f->facebookId = 0;
        f->name = "Friend " + std::to_string(i);
        // Status cycles through 1, 2 and 3. Friends 0, 7, 14, 21 and 28 become favourites; the
        // others are explicitly set to false, which overwrites any earlier state.
        f->status = 1 + i % 3;
        f->isDetailsFetched = true;
        f->setTag();
        social->friendList.push_back(f);
        UserDefaultManager::getInstance()->setFavoriteStateForFacbookId(f->userId, i % 7 == 0);
    }
}

}  // namespace

std::vector<ScreenCase> friendScreenCases() {
    return {
        {"FriendsAndInvite", [] { return BuddyAndInviteScene::createScene(false); }, fill},
        {"BuddyPlay", [] { return BuddyPlayScene::createScene(false); }, fill},
    };
}

}  // namespace benchsupport
