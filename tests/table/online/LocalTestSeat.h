#pragma once

#include <string>

#include "table/VNPlayer.h"

// A stand-in for the local player's seat at an online table: it places the
// card a test names (sending it to the server after its flight), plays the
// card the server reports for it, and arms the leave watchdog when its
// clock runs out.
class LocalTestSeat : public VNPlayer {
public:
    static LocalTestSeat* create(PlayerProperties* record, engine::Node* tableNode, RoundResult* roundResult);

    // Places the held card with that wire code; false when it is not held.
    bool place(const std::string& code);

    void selectCardAfterTimeout() override;
    bool sendCardRequest(VNPlayer* target) override;
    void receiveCardRequest(VNPlayer* requester) override;
    void sendCards(VNPlayer* receiver) override;
    void receiveCards(VNPlayer* giver, const CardList& cards) override;
    bool serverPlayed(CardProperties* card) override;

    int turnsGiven = 0;
    void play(RoundType type, int round, const CardList& table) override;

private:
    LocalTestSeat(PlayerProperties* record, engine::Node* tableNode, RoundResult* roundResult);
};
