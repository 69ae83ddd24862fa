/*
 * Turns messages from players missing from the buddy list into list entries and calls to the
 * unknown-sender listener. lookUp either starts a server request or attaches the message to the
 * one already running for that sender; the reply reaches onDetails, which updates the list and
 * then reports the waiting messages. lookUpPartner does the list part alone, without notifying the
 * listener. Both paths keep their waiting entries in maps keyed by user id, and an entry older
 * than kReplyWait no longer holds back a new request.
 */
#include "online/ChatMessageGetter.h"

#include <chrono>
#include <unordered_map>

#include "core/BuddyDetail.h"
#include "online/ChannelServices.h"
#include "ui/ScreenLogLayer.h"

namespace {

// Lookups waiting for their reply, by sender.
std::unordered_map<std::uint64_t, std::shared_ptr<ChatMessageGetter>>& inFlight() {
    static std::unordered_map<std::uint64_t, std::shared_ptr<ChatMessageGetter>> lookups;
    return lookups;
}

// Partner lookups waiting for their reply, with the time each was asked.
std::unordered_map<std::uint64_t, std::chrono::steady_clock::time_point>& partnersAsked() {
    static std::unordered_map<std::uint64_t, std::chrono::steady_clock::time_point> asked;
    return asked;
}

}  // namespace

std::shared_ptr<ChatMessageGetter> ChatMessageGetter::create(const ChatMessage& message) {
    // The constructor is private, so getters come from the two factories and start out owned by a
    // shared_ptr, which shared_from_this needs later. std::make_shared could not reach that
    // constructor.
    std::shared_ptr<ChatMessageGetter> getter(new ChatMessageGetter());
    getter->senderId = message.senderId;
    getter->receiverId = message.receiverId;
    getter->text = message.text;
    getter->isGameRequest = message.isGameRequest;
    return getter;
}

std::shared_ptr<ChatMessageGetter> ChatMessageGetter::create() {
    return std::shared_ptr<ChatMessageGetter>(new ChatMessageGetter());
}

std::size_t ChatMessageGetter::inFlightCount() { return inFlight().size(); }

void ChatMessageGetter::lookUp(const ChatMessagePtr& message) {
    if (!message || message->senderId == 0) return;
    auto getter = create(*message);
    auto it = inFlight().find(message->senderId);
    // A request whose reply never came (the server client drops invalid
    // replies without a call) must not hold later lookups back for ever.
    if (it != inFlight().end() && std::chrono::steady_clock::now() - it->second->startedAt_ > kReplyWait) {
        inFlight().erase(it);
        it = inFlight().end();
    }
    // With the 30-second wait, a message 10 seconds after the request joins it; one 31 seconds
    // after finds the entry erased above and starts its own request.
    if (it != inFlight().end()) {
        it->second->joined_.push_back(getter);
        return;
    }
    getter->getUserDetails();
}

void ChatMessageGetter::lookUpPartner(std::uint64_t partnerId) {
    auto& asked = partnersAsked();
    ChannelServices* services = ChannelServices::getInstance();
    if (partnerId == 0 || services->findBuddy(partnerId)) return;
    const auto now = std::chrono::steady_clock::now();
    auto it = asked.find(partnerId);
    // One request per partner, unless its reply never came.
    if (it != asked.end() && now - it->second <= kReplyWait) return;
    // Recorded before the request, so that a reply delivered during the call still finds its entry
    // to erase.
    asked[partnerId] = now;
    services->requestPlayerDetails(partnerId, [partnerId](std::shared_ptr<BuddyDetail> detail) {
        // Erased ahead of the checks: after an empty or mismatched reply the partner can be asked
        // for again without waiting.
        partnersAsked().erase(partnerId);
        if (!detail || (detail->userId != 0 && detail->userId != partnerId)) return;
        ChannelServices* again = ChannelServices::getInstance();
        if (again->findBuddy(partnerId)) return;
        detail->userId = partnerId;
        detail->isFacebookFriend = false;
        detail->hasNewMessage = false;
        again->addBuddy(detail);
    });
}

void ChatMessageGetter::getUserDetails() {
    ChannelServices* services = ChannelServices::getInstance();
    auto self = shared_from_this();
    startedAt_ = std::chrono::steady_clock::now();
    // Registered before the request goes out. Otherwise a reply delivered during the call would
    // leave a finished lookup in the map, and later messages would join it unheard.
    inFlight()[senderId] = self;
    services->requestPlayerDetails(senderId, [self](std::shared_ptr<BuddyDetail> detail) { self->onDetails(detail); });
}

ChatMessagePtr ChatMessageGetter::messageFor() const {
    auto message = std::make_shared<ChatMessage>();
    message->senderId = senderId;
    message->receiverId = receiverId;
    message->text = text;
    message->isGameRequest = isGameRequest;
    return message;
}

void ChatMessageGetter::onDetails(std::shared_ptr<BuddyDetail> detail) {
    auto self = shared_from_this();  // the registry may hold the last reference
    auto it = inFlight().find(senderId);
    // After a timeout a newer getter may hold this sender's entry, and a late reply must leave
    // that one in place.
    if (it != inFlight().end() && it->second == self) inFlight().erase(it);
    if (!detail) return;
    ChannelServices* services = ChannelServices::getInstance();
    // A reply for somebody else, or a sender who became known meanwhile, is not added.
    if (detail->userId != 0 && detail->userId != senderId) {
        ScreenLogLayer::log(8, "%s", "unknown sender: the reply names another player");
        return;
    }
    detail->userId = senderId;
    ChannelServices::BuddyPtr known = services->findBuddy(senderId);
    if (known) {
        known->hasNewMessage = true;
    } else {
        detail->hasNewMessage = true;
        detail->isFacebookFriend = false;
        services->addBuddy(detail);
    }
    // This getter's own message comes first, then the joined ones in order of arrival. The
    // listener hears them after the list was updated above.
    std::vector<std::shared_ptr<ChatMessageGetter>> all{self};
    all.insert(all.end(), joined_.begin(), joined_.end());
    for (const auto& getter : all) services->notifyUnknownSender(getter->messageFor());
}
