/*
 * Keeps the player's social-network session and the friend records built from it. A friend fetch
 * comes back from the kit in onFetchFriends, which fills fetchedFriends and friendIdList;
 * refreshFriendList then asks the game server about those ids, and onRefreshReply rebuilds
 * friendList and requests the details still lacking. A scheduler entry repeats the refresh without
 * fetching again from the kit. After a reply both lists point to the same shared records, so a
 * change made through one shows in the other. Login, profile and friend calls store their callback
 * before they turn to the kit, and the matching listener method calls it.
 */
#include "online/VNFacebookManager.h"

#include <algorithm>

#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "core/VNSoundManager.h"
#include "core/VNStringUtils.h"
#include "online/ChatSocketServerHandler.h"
#include "online/PeekNotificationHandler.h"
#include "online/ServerHandler.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/kit/PluginKit.h"

namespace {
engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
void dispatch(const char* event) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }
}  // namespace

VNFacebookManager* VNFacebookManager::sharedManager() {
    // Built on the first call and kept from then on. The two calls inside the initialiser must not
    // lead back to sharedManager(), because entering the initialisation of a local static again
    // from within itself is undefined.
    static VNFacebookManager* instance = [] {
        auto* manager = new VNFacebookManager();
        manager->network();
        manager->installServerLinks();
        return manager;
    }();
    return instance;
}

void VNFacebookManager::installServerLinks() {
    OnlineLinks& links = ServerHandler::getInstance()->links;
    links.friendByUserId = [this](std::uint64_t id) { return getBuddyDetailByUserId(id); };
    // This lookup searches fetchedFriends, not friendList, so a friend can be found by social id
    // between the kit's fetch and the first server reply, when friendList does not hold the record
    // yet.
    links.friendByFacebookId = [this](std::uint64_t id) { return getBuddyDetailByFbServerId(id); };
    // The lambda returns a copy of the vector, so rebuilding friendList does not disturb whoever
    // loops over it. The records inside are still the shared ones.
    links.friendList = [this] { return friendList; };
    links.addChatPartner = [this](const BuddyPtr& record) { addNewBuddyDetail(record); };
    links.unknownSender = [this](const ChatMessagePtr& message) {
        if (!unknownSenderListener) return;
        auto listener = unknownSenderListener;  // a listener may replace itself
        listener(message);
    };
}

kit::SocialNetwork* VNFacebookManager::network() {
    kit::SocialNetwork* part = kit::PluginKit::getInstance()->socialNetwork();
    // Registered on every use (see VNLoginManager::games).
    if (part) part->init(this);
    listenedNetwork_ = part;
    return part;
}

void VNFacebookManager::loginToFaceBook(std::function<void(bool)> callback) {
    // A second login request replaces the callback of one still running; only the newest caller
    // hears the outcome.
    loginCallback_ = std::move(callback);
    kit::SocialNetwork* part = network();
    if (!part) {
        // Called through a copy, because the callback may start another login and so assign
        // loginCallback_ while it is running.
        if (auto fn = loginCallback_) fn(false);
        return;
    }
    if (part->isLoggedIn()) {
        if (auto fn = loginCallback_) fn(true);
        return;
    }
    part->login({"user_friends", "public_profile"});
    // Sound is off while the login is under way. onLogin turns it on again after success and
    // failure alike, provided the audio setting is on.
    VNSoundManager::getInstance()->disableSound();
}

void VNFacebookManager::onLogin(bool ok, const std::string& message) {
    if (ok) {
        // The token is stored before the callback runs, so the callback already finds it in the
        // settings.
        if (kit::SocialNetwork* part = network()) settings()->setFacebookAccessToken(part->getAccessToken());
    } else {
        engine::log("VNFacebookManager: login failed (%s)", message.c_str());
    }
    if (auto fn = loginCallback_) fn(ok);
    if (settings()->isAudioEnable()) VNSoundManager::getInstance()->enableSound();
}

void VNFacebookManager::getPlayerFacebookDetails(std::function<void(bool)> callback) {
    profileCallback_ = std::move(callback);
    kit::SocialNetwork* part = network();
    if (!part) {
        if (auto fn = profileCallback_) fn(false);
        return;
    }
    // The answer arrives in onAPI, which uses only id and name out of the fields requested here.
    part->graphRequest("me", "GET", {{"fields", "id,name,email,first_name,installed,last_name"}}, "me");
}

void VNFacebookManager::adoptName(const std::string& name) {
    // An empty name never overwrites the stored one, and an unchanged name ends here, so logging
    // in again under the same name costs no server request.
    if (name.empty() || name == settings()->getPlayerName()) return;
    settings()->setFBPlayerName(name);
    settings()->setPlayerName(name);
    ServerHandler::getInstance()->updatePlayerDetail(nullptr, name, 1, 0, 0, 0, 0, false);
}

void VNFacebookManager::onAPI(const std::string&, const std::string& json) {
    engine::ValueMap reply = VNStringUtils::getValueMapFromString(json);
    auto text = [&reply](const char* key) {
        const auto it = reply.find(key);
        // A missing key reads as empty text; find() is used so that looking does not insert the
        // key.
        return it == reply.end() ? std::string() : it->second.asString();
    };
    const std::string id = text("id");
    // An error reply carries no id: nothing of the stored profile is
    // overwritten with it, and the caller hears of the failure.
    if (id.empty() || UserDefaultManager::parseId(id) == 0) {
        engine::log("VNFacebookManager: profile reply without an id");
        if (auto fn = profileCallback_) fn(false);
        return;
    }
    settings()->setFacebookPlayerId(id);
    const std::string name = text("name");
    // Set even when adoptName finds the name unchanged, since
    // VNLoginManager::connectedToChatCallback reads playerName later in the sign-in.
    if (!name.empty()) playerName = name;
    adoptName(name);
    dispatch(kNameUpdatedEvent);
    if (auto fn = profileCallback_) fn(true);
}

void VNFacebookManager::onGetUserInfo(const kit::KitUser& user) {
    adoptName(user.name);
    if (!user.id.empty()) settings()->setFacebookPlayerId(user.id);
    if (kit::SocialNetwork* part = network()) settings()->setFacebookAccessToken(part->getAccessToken());
}

void VNFacebookManager::fetchFaceBookFriends(std::function<void(bool)> callback) {
    friendsCallback_ = std::move(callback);
    kit::SocialNetwork* part = network();
    if (!part) {
        if (auto fn = friendsCallback_) fn(false);
        return;
    }
    part->fetchFriends();
}

void VNFacebookManager::onFetchFriends(bool ok, const std::string& message) {
    // Emptied before the outcome is looked at. After a failed fetch friendIdList is therefore
    // empty, refreshFriendList returns at once and friendList keeps its earlier contents.
    fetchedFriends.clear();
    friendIdList.clear();
    if (!ok) engine::log("VNFacebookManager: friend fetch failed (%s)", message.c_str());
    kit::SocialNetwork* part = network();
    if (ok && part) {
        for (const kit::KitUser& user : part->getFriends()) {
            const std::uint64_t id = UserDefaultManager::parseId(user.id);
            if (id == 0) {
                engine::log("VNFacebookManager: friend without a usable id skipped");
                continue;
            }
            auto record = std::make_shared<BuddyDetail>();
            record->facebookId = id;
            record->name = user.name;
            fetchedFriends.push_back(record);
            // The comma depends on the text so far, not on the loop position, so skipped friends
            // leave no gap: ids 11, unusable, 12 give "11,12", also when the unusable one comes
            // first.
            if (!friendIdList.empty()) friendIdList += ",";
            friendIdList += std::to_string(id);
        }
    }
    refreshFriendList();
    // The callback waits for the kit's fetch, not for the server's reply to the refresh, so
    // friendList may still be the previous one when it runs.
    if (auto fn = friendsCallback_) fn(ok);
}

void VNFacebookManager::startUpdateOnlineStatus() {
    // Removing the entry first leaves one refresh timer however often this is called. The key
    // together with this identifies it for stopping and for the query below.
    scheduler()->unschedule(kRefreshKey, this);
    scheduler()->schedule([this](float dt) { autoRefreshFriendList(dt); }, this, kRefreshInterval,
                          engine::Scheduler::kRepeatForever, 0.f, false, kRefreshKey);
}

void VNFacebookManager::stopUpdateOnlineStatus() { scheduler()->unschedule(kRefreshKey, this); }

bool VNFacebookManager::isUpdatingOnlineStatus() const { return scheduler()->isScheduled(kRefreshKey, this); }

void VNFacebookManager::autoRefreshFriendList(float) { refreshFriendList(); }

void VNFacebookManager::refreshFriendList() {
    // With no ids there is nothing to ask, and no update event follows either.
    if (friendIdList.empty()) return;
    ServerHandler::getInstance()->setUserIdAndOnlineStatusForFacebookFriend(friendIdList,
                                                                            [this] { onRefreshReply(); });
}

namespace {
// Returns the first match in list order, or null. An id of 0 is not special: it matches a record
// whose field is still 0.
VNFacebookManager::BuddyPtr findIn(const std::vector<VNFacebookManager::BuddyPtr>& list,
                                   bool (*match)(const BuddyDetail&, std::uint64_t), std::uint64_t id) {
    for (const auto& record : list)
        if (match(*record, id)) return record;
    return nullptr;
}
bool byUserId(const BuddyDetail& r, std::uint64_t id) { return r.userId == id; }
bool byFacebookId(const BuddyDetail& r, std::uint64_t id) { return r.facebookId == id; }
}  // namespace

void VNFacebookManager::onRefreshReply() {
    // Friends the server gave no user id are dropped before the merge below, which compares by
    // user id. They come back only with the next fetch from the kit.
    fetchedFriends.erase(std::remove_if(fetchedFriends.begin(), fetchedFriends.end(),
                                        [](const BuddyPtr& record) { return record->userId == 0; }),
                         fetchedFriends.end());
    // Chat partners who are not friends (added by a chat lookup) stay after
    // the friends: without them the inbox would lose their conversations.
    std::vector<BuddyPtr> partners;
    for (const BuddyPtr& record : friendList) {
        // Former friends missing from the new fetch fall away here, as do partners who are now
        // among the friends. With friend 7 fetched and 7, 9, 9 in the old list, the result is 7,
        // 9.
        if (record->isFacebookFriend || findIn(fetchedFriends, byUserId, record->userId)) continue;
        if (!findIn(partners, byUserId, record->userId)) partners.push_back(record);
    }
    friendList = fetchedFriends;
    friendList.insert(friendList.end(), partners.begin(), partners.end());
    // Sent before the details are requested, so listeners can meet records whose isDetailsFetched
    // is still false.
    dispatch(kFriendsUpdatedEvent);
    const double now = engine::Director::getInstance()->getVirtualTime();
    for (const BuddyPtr& record : friendList) {
        if (record->isDetailsFetched) continue;
        record->setTag();
        record->hasNewMessage = settings()->getNewNotificationForFacbookId(record->userId);
        const std::uint64_t userId = record->userId;
        // One request per friend at a time, not one more every 5 s; one that
        // went unanswered is taken as lost and sent again.
        const auto asked = detailsAsked_.find(userId);
        // A request sent at time 100 holds back the refreshes at 105 to 125; at 130 the difference
        // is no longer below 30 and it goes out again. A clock that reads earlier than the stored
        // time counts as expired, so it cannot block a friend.
        if (asked != detailsAsked_.end() && now >= asked->second && now - asked->second < kDetailsRetryAfter)
            continue;
        // Noted before the call, because the reply erases the entry. Noted afterwards, a reply
        // given at once would leave an entry that holds the friend back for kDetailsRetryAfter.
        detailsAsked_[userId] = now;
        ServerHandler::getInstance()->getPlayerDetails(userId, [this, userId](ServerHandler::BuddyPtr reply) {
            // Erased for a null reply too, so the next refresh asks again without waiting for the
            // retry time.
            detailsAsked_.erase(userId);
            moreDetailAboutFriend(reply);
        });
    }
    // Favourites are moved to the front once per session; logging out clears the flag, so the next
    // account's list is ordered as well.
    if (!firstRefreshDone) {
        firstRefreshDone = true;
        reorderBuddyList();
    }
    PeekNotificationHandler::getInstance()->setOnlineStatusMsg(friendList);
}

void VNFacebookManager::moreDetailAboutFriend(const BuddyPtr& reply) {
    if (!reply) return;
    // Looked up again by id, as friendList may have been rebuilt while the request was under way.
    // Someone no longer in it is ignored.
    BuddyPtr record = getBuddyDetailByUserId(reply->userId);
    if (!record) return;
    record->isDetailsFetched = true;
    record->name = reply->name;
    for (int i = 0; i < 3; ++i) record->statistics[i] = reply->statistics[i];
    if (!reply->onlinePreference) {
        record->onlinePreference = false;
        record->status = 2;
    }
}

void VNFacebookManager::reorderBuddyList() {
    // Stable, so the order within each group survives: A, B (favourite), C, D (favourite) becomes
    // B, D, A, C.
    std::stable_partition(friendList.begin(), friendList.end(),
                          [](const BuddyPtr& record) { return record->isFavourite; });
}

void VNFacebookManager::addNewBuddyDetail(const BuddyPtr& record) {
    // Duplicates are not looked for here; the merge in onRefreshReply reduces them to one.
    if (record) friendList.push_back(record);
}

void VNFacebookManager::addOtherDetail(std::uint64_t userId) {
    ServerHandler::getInstance()->getPlayerDetails(userId, [this](ServerHandler::BuddyPtr reply) {
        if (reply) friendList.push_back(reply);
    });
}


VNFacebookManager::BuddyPtr VNFacebookManager::getBuddyDetailByUserId(std::uint64_t userId) const {
    return findIn(friendList, byUserId, userId);
}
VNFacebookManager::BuddyPtr VNFacebookManager::getBuddyDetailByFbServerId(std::uint64_t facebookId) const {
    return findIn(fetchedFriends, byFacebookId, facebookId);
}
VNFacebookManager::BuddyPtr VNFacebookManager::getBuddyDetailByFbId(std::uint64_t facebookId) const {
    return findIn(friendList, byFacebookId, facebookId);
}

// Also works when nobody is logged in to the network: the lists and connections are then left
// alone, and only the name, settings and picture choice are reset.
void VNFacebookManager::logout() {
    kit::SocialNetwork* part = network();
    if (part && part->isLoggedIn()) {
        friendIdList.clear();
        friendList.clear();
        firstRefreshDone = false;
        part->logout();
        ServerHandler::getInstance()->stopListeningForNotification();
        ChatSocketServerHandler::getInstance()->disconnectSocket();
    }
    VNLoginManager::getInstance()->showGoogleName();
    settings()->setFacebookLoggedIn(false);
    // One number serves twice, as the gender sent to the server and as the local picture
    // preference: 1 when getPlayerGender() is true, otherwise 2.
    const int choice = settings()->getPlayerGender() ? 1 : 2;
    // The picture is no longer the social one: category 2 (own picture),
    // gender as chosen.
    ServerHandler::getInstance()->updatePlayerDetail(nullptr, "", 2, 0, choice, 0, 0, false);
    settings()->setPlayerProfilePicPreference(choice);
}
