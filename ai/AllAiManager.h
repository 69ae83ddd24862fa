#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ai/LevelThreeAdvisor.h"
#include "core/CardProperties.h"

class AIPlayer;
class VNGameManager;
class VNPlayer;

// The top level's shared advisor. It looks into every hand at the table,
// the local player's (seat 0) included, and chooses the card a top-level
// computer seat leads; the top level's follow asks it three questions.
// Seats: 0 the local player, 1 on its left, 2 opposite, 3 on its right.
//
// Ownership: the computer seats share it (each holds it by shared pointer)
// and it holds the four seats by plain pointers, so it goes with the last
// seat of the game and keeps no seat alive. It caches nothing between calls
// and never changes a hand itself (the seat it leads for may borrow).
class AllAiManager : public LevelThreeAdvisor {
public:
    // Null (logged) unless all four seats are given.
    static std::shared_ptr<AllAiManager> create(VNPlayer* seat0, VNPlayer* seat1, VNPlayer* seat2, VNPlayer* seat3);
    // The controller's hook: makes the advisor for a four-seat table and
    // hands it to each top-level computer seat among seats 1 to 3. A table
    // of another size gets none (logged): those seats play as level 2.
    static void attachToTable(VNGameManager& manager);

    // --- the hook --------------------------------------------------------
    void clearBorrowTried() override { borrowTried = false; }
    CardProperties* getCardForNewRound(AIPlayer* seat, int round) override;
    bool isRemainAllPlayerHaveSuitTypeExceptActualPlayer(int seatIndex, int suit) override;
    bool isNextSafeRoundAvailableForPlayer(int seatIndex, int suit) override;
    bool isCatchCardsAvailableForOnGoingRound(int firstSeatIndex, int secondSeatIndex, int suit) override;

    // --- shared vocabulary -----------------------------------------------
    static CardList getCardsOfSuitType(int suit, const CardList& cards);
    static bool isPlayerHaveSuitType(const VNPlayer* seat, int suit);
    bool isAllPlayerHaveSuitType(int suit) const;
    bool isHighestCardWithPlayer(int suit) const;
    CardProperties* getSafeCardByWhichPlayerGetLead(const VNPlayer* seat, bool humanTakesLead) const;
    CardProperties* getSafeCardByWhichPlayerGetLeadAndOnlyTwoPlayers(const VNPlayer* seat, bool humanTakesLead) const;
    CardProperties* getCatchCardsForPlayers(const VNPlayer* humanSeat, const VNPlayer* leader) const;
    // The highest card of `cards` under `card`, else their lowest-run top.
    static CardProperties* justLowerThanCurrentCards(const CardList& cards, const CardProperties* card);

    // --- catch, trap and lead-transfer cards -------------------------------
    CardProperties* checkCatchCards(const VNPlayer* seat) const;
    bool isOppositeAiHaveCatchCards() const { return getOppositeAiHaveCatchCards() != nullptr; }
    CardProperties* getOppositeAiHaveCatchCards() const;
    // Despite its name it answers seat 3's catch card (or null).
    CardProperties* isRightAiHaveCatchCard() const;
    CardProperties* getRightAiHaveCatchCard() const;
    bool canTransferLeadByTakingOneCut(const VNPlayer* seat, const VNPlayer* other) const;
    CardProperties* getCardPropertiesByTransferLead(const VNPlayer* seat, const VNPlayer* other) const;
    CardProperties* checkTrapCardPresentToPlayer(const VNPlayer* seat, int seatIndex) const;

    VNPlayer* getSeat(int index) const;
    int playersLeft() const;

    // --- seams for tests and measurements ---------------------------------
    // Where "PlayerFirstTurn" lives (the settings store unless set; not owned).
    void setFirstTurnFlag(FirstTurnFlag* flag) { firstTurnFlag_ = flag; }
    // How the leading seat borrows (its own borrow unless set).
    std::function<bool(AIPlayer& seat)> borrow;
    // The trap gate's draw in [0, 1) (the C library's rand unless set).
    std::function<double()> trapDraw;

    bool borrowTried = false;

private:
    explicit AllAiManager(const std::array<VNPlayer*, 4>& seats) : seats_(seats) {}

    CardProperties* decide(AIPlayer* seat, int round);
    CardProperties* borrowAndDecideAgain(AIPlayer* seat, int round);
    // Whether the seat holds some suit that its next seat holds as well.
    static bool holdsSuitOfNextSeat(const VNPlayer* seat);
    CardProperties* commonTail(AIPlayer* seat);
    CardProperties* randomTail(AIPlayer* seat) const;
    CardProperties* gatedTrapCard(const VNPlayer* seat, int seatIndex) const;
    CardProperties* finish(CardProperties* card);
    std::vector<int> safeSuits() const;
    // The seat's suits in the order they first appear in its hand.
    static std::vector<int> suitsOf(const VNPlayer* seat);
    static CardProperties* lowestRunTop(const VNPlayer* seat, int suit);
    static CardProperties* highest(const VNPlayer* seat, int suit);
    static CardProperties* lowest(const VNPlayer* seat, int suit);
    FirstTurnFlag& firstTurnFlag() { return firstTurnFlag_ ? *firstTurnFlag_ : settingsFlag_; }

    std::array<VNPlayer*, 4> seats_{};
    const std::array<int, 4> suitTypes_{{CardSuitSpade, CardSuitHeart, CardSuitClub, CardSuitDiamond}};
    FirstTurnFlag* firstTurnFlag_ = nullptr;
    SettingsFirstTurnFlag settingsFlag_;
};
