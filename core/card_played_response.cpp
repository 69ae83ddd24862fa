/*
 * Keeps one reference to the reported card, retaining the new card before releasing the old so
 * that setting the same card again is harmless.
 */
#include "core/card_played_response.h"

card_played_response::card_played_response() { setCardPlayed(nullptr); }

card_played_response::~card_played_response() {
    if (card_played) card_played->release();
}

void card_played_response::setCardPlayed(CardProperties* card) {
    if (!card) card = CardProperties::create();
    if (!card) return;
    card->retain();
    if (card_played) card_played->release();
    card_played = card;
}
