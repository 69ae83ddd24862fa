#pragma once

#include <vector>

#include "platform/engine/ui/Widget.h"
#include "table/VNPlayer.h"

class CommonPopup;
class RoundResult;

// The seat of another person in an online game. It decides nothing: its
// cards come and go as the server reports them. It runs the turn clock for
// as long as the server lets a player think and, when the server stays
// silent well beyond that, ends the game for the local player through the
// lost-connection watchdog. It lends and takes cards like every seat.
class OpponentPlayer : public VNPlayer {
public:
    // More borrowed cards than this fly straight to the seat, face down,
    // without the borrowed-cards banner.
    static constexpr std::size_t kBannerCardLimit = 13;

    static OpponentPlayer* create(GameMode mode, PlayerProperties* record, int seatIndex, engine::Node* tableNode,
                                  RoundResult* roundResult, CommonPopup* popup);

    // The icon's touch: the local player asks for this seat's cards.
    void playerIconTouched(engine::Ref* sender, engine::ui::TouchEventType type);

    void selectCardAfterTimeout() override;
    void addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) override;
    void play(RoundType type, int roundNumber, const CardList& tableCards) override;
    bool sendCardRequest(VNPlayer* target) override;
    void receiveCardRequest(VNPlayer* requester) override;
    void sendCards(VNPlayer* receiver) override;
    void receiveCards(VNPlayer* giver, const CardList& cards) override;
    bool serverPlayed(CardProperties* card) override;

private:
    OpponentPlayer(GameMode mode, PlayerProperties* record, int seatIndex, engine::Node* tableNode,
                   RoundResult* roundResult, CommonPopup* popup);
    bool initOpponent();
    // Cards that fly (hidden) from where they are to this seat's place and vanish.
    void flyIn(const std::vector<VNCard*>& sprites);
};
