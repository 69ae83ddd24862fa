/*
 * Sets up the accounts the friend screens are tested with and brings the signed-in player's client
 * to a known state. SetUp registers the player on the social network, addFriend and addStranger
 * add other players, and signInWithFriends then signs in and waits for their details and online
 * states, so friends must be added before it. After that, change and chatFrom act from the
 * server's side or another player's, while record and rowText read what the client made of it.
 * Waits pump the main loop until a condition holds, and most report failure through a bool the
 * caller must check.
 */
#include "tests/screens/friends/FriendScreens.h"

#include <algorithm>
#include <sstream>

#include "core/BuddyDetail.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/ui/Text.h"
#include "platform/network/SocketIOClient.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "tests/support/MainLoopPump.h"

namespace friendstest {

void FriendScreenTest::SetUp() {
    ServerScreenTest::SetUp();
    social().addUser(kMe, "Me Myself");
    social().loginAs(kMe);
}

// The new user's friend list names kMe, and the same social id goes into the player's facebook_id,
// which ties the social account to the game account.
Friend FriendScreenTest::addFriend(const std::string& socialId, const std::string& name,
                                   const std::string& playerJson) {
    social().addUser(socialId, name, std::string("[\"") + kMe + "\"]");
    std::string json = playerJson;
    const std::size_t open = json.find('{');
    const std::string fields = "\"name\":\"" + name + "\",\"facebook_id\":\"" + socialId + "\"";
    // A comma is added only when the object already has fields: {} takes the two fields alone,
    // while {"is_online":1} becomes {"name":"Ana","facebook_id":"201","is_online":1}.
    json.insert(open + 1, json.find('}') == open + 1 ? fields : fields + ",");
    Friend f;
    f.socialId = socialId;
    f.name = name;
    f.player = addPlayer(json, false);
    return f;
}

testsupport::ServerPlayer FriendScreenTest::addStranger(const std::string& name) {
    return addPlayer("{\"name\":\"" + name + "\"}", false);
}

// The id is inserted with a comma after it, so fieldsJson must hold at least one field:
// {"is_online":3} for user 7 becomes {"user_id":"7","is_online":3}.
void FriendScreenTest::change(const testsupport::ServerPlayer& player, const std::string& fieldsJson) {
    std::string json = fieldsJson;
    json.insert(json.find('{') + 1, "\"user_id\":\"" + std::to_string(player.userId) + "\",");
    control("change", json);
}

bool FriendScreenTest::signInWithFriends(std::size_t friends) {
    if (!signIn(true)) return false;
    VNFacebookManager* manager = VNFacebookManager::sharedManager();
    const bool listed = waitFor([manager, friends] {
        const auto& list = manager->friendList;
        return list.size() == friends &&
               std::all_of(list.begin(), list.end(), [](const auto& f) { return f->isDetailsFetched; });
    });
    if (!listed || friends == 0) return listed;
    // The online states come with the first refresh after the details.
    bool refreshed = false;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Listening starts before the refresh is asked for, so its event cannot be missed. The lambda
    // holds a reference to a local, which is why the listener is removed whether or not the wait
    // succeeds.
    engine::EventListenerCustom* listener = events->addCustomEventListener(
        VNFacebookManager::kFriendsUpdatedEvent, [&refreshed](engine::EventCustom*) { refreshed = true; });
    manager->refreshFriendList();
    const bool ok = waitFor([&refreshed] { return refreshed; });
    events->removeEventListener(listener);
    return ok;
}

bool FriendScreenTest::chatFrom(const testsupport::ServerPlayer& from, std::uint64_t to, const std::string& text) {
    using engine::network::SocketIOClient;
    std::unique_ptr<SocketIOClient> socket = SocketIOClient::connect(local().server().url("/chat"), nullptr,
                                                                     work.file("cacert.pem"));
    if (!socket || !testsupport::pumpUntil([&socket] { return socket->isConnected(); })) return false;
    bool joined = false;
    bool sent = false;
    socket->on("chat_joined", [&joined](SocketIOClient*, const std::string&) { joined = true; });
    socket->on("message_sent", [&sent](SocketIOClient*, const std::string&) { sent = true; });
    const std::string id = std::to_string(from.userId);
    socket->emit("join_chat", "{\"user_id\":" + id + ",\"access_token\":\"" + from.accessToken + "\"}");
    // The message is sent only after the server has confirmed the join.
    if (!testsupport::pumpUntil([&joined] { return joined; })) return false;
    socket->emit("message", "{\"sender_id\":" + id + ",\"access_token\":\"" + from.accessToken +
                                "\",\"receiver_id\":" + std::to_string(to) + ",\"message\":\"" + text + "\"}");
    const bool ok = testsupport::pumpUntil([&sent] { return sent; });
    // Both handlers write to locals of this method, so they are taken off before it returns.
    socket->on("chat_joined", nullptr);
    socket->on("message_sent", nullptr);
    socket->release();
    return ok;
}

VNFacebookManager::BuddyPtr FriendScreenTest::record(std::uint64_t userId) {
    return VNFacebookManager::sharedManager()->getBuddyDetailByUserId(userId);
}

std::string FriendScreenTest::rowText(const FbFriendListPlayer* row) {
    std::istringstream lines(driver.screenText());
    const std::string wanted = row->getNameText()->getString();
    for (std::string line; std::getline(lines, line);)
        if (line.find(wanted) != std::string::npos && line.find("] ") != std::string::npos) return line;
    // The wanted name is returned in place of a row, so a failed expectation prints what was
    // looked for.
    return "<no row " + wanted + ">";
}

void FriendScreenTest::passAtFrameRate(double seconds) {
    // The end is fixed on the Director's virtual clock before the first frame; a frame may step
    // past it, hence the >= below.
    const double until = engine::Director::getInstance()->getVirtualTime() + seconds;
    testsupport::pumpUntilAtFrameRate(
        [until] { return engine::Director::getInstance()->getVirtualTime() >= until; }, seconds + 10.0);
}

}  // namespace friendstest
