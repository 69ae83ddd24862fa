#pragma once

#include "core/CardProperties.h"
#include "platform/engine/Ref.h"

// One card request that the server reports: who asked, whose cards go, and
// (once carried out) the cards that moved.
class CardBorrowRequest : public engine::Ref {
public:
    static CardBorrowRequest* create(int requestFrom = 0, int requestedTo = 0);

    int request_from = 0;   // room player id of the borrower
    int requested_to = 0;   // room player id of the lender
    CardList card_received; // empty for a request not carried out yet

private:
    CardBorrowRequest() = default;
};
