/*
 * Builds one queue entry for the round results, copying the lists and the message it is given and
 * taking over the follow-up.
 */
#include "table/RoundResultDetail.h"

#include <new>


RoundResultDetail* RoundResultDetail::createWith(RoundResultType type, Callback callback,
                                                 const std::string& message,
                                                 const CardList& tableCards,
                                                 const engine::Vector<VNCard*>& tableSprites,
                                                 const CardList& cards, VNPlayer* lender,
                                                 VNPlayer* receiver) {
    auto* detail = new (std::nothrow) RoundResultDetail();
    if (!detail) return nullptr;
    detail->type = type;
    detail->callback = std::move(callback);
    detail->message = message;
    detail->tableCards = tableCards;
    detail->tableSprites = tableSprites;
    detail->cards = cards;
    detail->lender = lender;
    detail->receiver = receiver;
    // Marks shows too large for the numbered holders: 13 cards give false, 14 give true.
    detail->moreThan13 = cards.size() > 13;
    // The caller owns no reference and must retain the detail, or queue it, to keep it.
    detail->autorelease();
    return detail;
}
