#pragma once

#include "core/CardProperties.h"
#include "platform/engine/Ref.h"

class VNPlayer;

// One waiting card request: whose cards go to whom, the lender's hand when
// asked, and its place in the round's order. The seats live as long as the
// game controller, so they are held without references.
class CardBorrowDetail : public engine::Ref {
public:
    static CardBorrowDetail* createCardBorrowDetail(VNPlayer* lender, VNPlayer* borrower, int orderId);
    static bool sortByCardBorrowOrderId(const CardBorrowDetail* a, const CardBorrowDetail* b);

    VNPlayer* lender = nullptr;
    VNPlayer* borrower = nullptr;
    CardList lenderHand;
    int orderId = 0;

private:
    CardBorrowDetail() = default;
};
