/*
 * Builds one request record and compares two records by order number.
 */
#include "table/CardBorrowDetail.h"

#include <new>

#include "table/VNPlayer.h"

CardBorrowDetail* CardBorrowDetail::createCardBorrowDetail(VNPlayer* lender, VNPlayer* borrower,
                                                           int orderId) {
    // The object is handed out autoreleased, so a caller that keeps it must hold a reference.
    auto* detail = new (std::nothrow) CardBorrowDetail();
    if (!detail) return nullptr;
    detail->lender = lender;
    detail->borrower = borrower;
    detail->orderId = orderId;
    if (lender) detail->lenderHand = lender->hand;
    detail->autorelease();
    return detail;
}

bool CardBorrowDetail::sortByCardBorrowOrderId(const CardBorrowDetail* a, const CardBorrowDetail* b) {
    // Strictly less, as a sort needs: equal numbers put neither first.
    return a->orderId < b->orderId;
}
