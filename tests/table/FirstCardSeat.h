#pragma once

#include <functional>

#include "table/VNPlayer.h"

// A test-only seat that plays like a computer seat (picks its card when its
// turn starts, shows it when the 5 s clock passes 4 s) but always picks the
// first legal card of its hand: the first card of the led suit, or the
// first card when it has none of it (a cut) or leads.
class FirstCardSeat : public VNPlayer {
public:
    static FirstCardSeat* create(GameMode mode, PlayerProperties* record, int seatIndex, PlayerType type,
                                 engine::Node* tableNode, RoundResult* roundResult);

    ~FirstCardSeat() override;
    void selectCardAfterTimeout() override;
    void play(RoundType type, int round, const CardList& table) override;
    // The cards join the hand; their pictures leave the table.
    void addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) override;
    bool sendCardRequest(VNPlayer* target) override;
    void receiveCardRequest(VNPlayer* requester) override;
    void sendCards(VNPlayer* receiver) override;
    void receiveCards(VNPlayer* giver, const CardList& cards) override;
    bool serverPlayed(CardProperties*) override { return false; }
    CardProperties* getPendingCard() const override { return chosen_; }

    // Runs at every turn start before the card is chosen (tests ask for
    // borrows from here).
    std::function<void(FirstCardSeat&)> onTurnStart;
    // Runs when the seat shows its card, before the controller takes it.
    std::function<void(FirstCardSeat&, CardProperties&)> onPlaced;

private:
    FirstCardSeat(GameMode mode, PlayerProperties* record, int seatIndex, PlayerType type,
                  engine::Node* tableNode, RoundResult* roundResult);

    CardProperties* chosen_ = nullptr;  // out of the hand, not yet on the table
};
