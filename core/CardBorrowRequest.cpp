/*
 * Makes an autoreleased request carrying the two player ids and an empty card list, or returns
 * null when allocation fails.
 */
#include "core/CardBorrowRequest.h"

#include <new>

CardBorrowRequest* CardBorrowRequest::create(int requestFrom, int requestedTo) {
    auto* request = new (std::nothrow) CardBorrowRequest();
    if (!request) return nullptr;
    request->request_from = requestFrom;
    request->requested_to = requestedTo;
    request->autorelease();
    return request;
}
