#pragma once

#include <functional>
#include <memory>
#include <string>

#include "screens/RequestTickets.h"

class BuddyDetail;

// Finds any player by player tag on the server (user.getDetail). The text
// is read in upper case; the reply's record comes with its tag computed. A
// new search drops the one still on its way, and so does cancel() (the
// screen going): their replies then find nothing to call.
class PlayerTagSearch {
public:
    using Found = std::function<void(const std::shared_ptr<BuddyDetail>&)>;
    enum class Outcome {
        Sent,     // the request went out
        OwnTag,   // the local player's own tag: nothing to look for
        Invalid,  // no player tag
        Refused,  // the server client refused to send it
    };

    // `found` is called with the player when the server knows one; a reply
    // without a player calls nothing.
    Outcome search(const std::string& text, Found found);
    void cancel() { tickets_.dropAll(); }

private:
    RequestTickets tickets_;
};
