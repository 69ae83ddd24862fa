/*
 * Turns typed text into a user id on the device and asks the server for that player only when the
 * tag is valid and belongs to somebody else.
 */
#include "screens/friends/PlayerTagSearch.h"

#include <algorithm>

#include "core/BuddyDetail.h"
#include "core/VNGameUtility.h"
#include "online/ServerHandler.h"

PlayerTagSearch::Outcome PlayerTagSearch::search(const std::string& text, Found found) {
    // Comes before the checks, so even a search that ends as Invalid or OwnTag drops the earlier
    // request.
    cancel();
    std::string tag = text;
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (!VNGameUtility::isValidTag(tag)) return Outcome::Invalid;
    // A tag whose places decode to no user id (its digits are not checked)
    // names nobody.
    const int decoded = VNGameUtility::getUserIdFromTag(tag);
    if (decoded <= 0) return Outcome::Invalid;
    const auto userId = static_cast<std::uint64_t>(decoded);
    ServerHandler* server = ServerHandler::getInstance();
    if (userId == server->userId) return Outcome::OwnTag;
    // The outcome tells only whether the request went out; the player arrives later through found.
    const bool sent = tickets_.send(server->playerDetailsCallback, [server, userId, found = std::move(found)] {
        server->getPlayerDetails(userId, [found](ServerHandler::BuddyPtr player) {
            if (!player) return;
            player->setTag();
            if (found) found(player);
        });
    });
    return sent ? Outcome::Sent : Outcome::Refused;
}
