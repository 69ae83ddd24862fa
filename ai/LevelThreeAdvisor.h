#pragma once

class AIPlayer;
class CardProperties;

// What a top-level computer seat asks of the shared advisor that sees every
// hand. The advisor itself is built elsewhere; a seat without one plays as
// an intermediate seat.
class LevelThreeAdvisor {
public:
    virtual ~LevelThreeAdvisor() = default;

    // Cleared at every turn start of a top-level seat: one borrow per turn.
    virtual void clearBorrowTried() = 0;
    virtual CardProperties* getCardForNewRound(AIPlayer* seat, int roundNumber) = 0;
    // Whether every seat after `seatIndex` (up to seat 3) still holding cards
    // holds the suit.
    virtual bool isRemainAllPlayerHaveSuitTypeExceptActualPlayer(int seatIndex, int suit) = 0;
    virtual bool isNextSafeRoundAvailableForPlayer(int seatIndex, int suit) = 0;
    virtual bool isCatchCardsAvailableForOnGoingRound(int localSeatIndex, int seatIndex, int suit) = 0;

    // Whether the current round is safe to win; written by the advisor's lead
    // and by the first top-level follow of a round the local player led.
    bool roundSafe = false;
};

// The flag between seats kept under "PlayerFirstTurn": set when the local
// player leads a round, cleared by every top-level lead and follow that reads it.
class FirstTurnFlag {
public:
    static constexpr const char* kKey = "PlayerFirstTurn";
    virtual ~FirstTurnFlag() = default;
    virtual bool get() = 0;
    virtual void set(bool value) = 0;
};

// The flag kept in the engine's settings store, where the local seat writes it.
class SettingsFirstTurnFlag : public FirstTurnFlag {
public:
    bool get() override;
    void set(bool value) override;
};

// The flag held by one table alone, for games without a local player: a
// headless game then never reads what another game left in the store.
class TableFirstTurnFlag : public FirstTurnFlag {
public:
    bool get() override { return value_; }
    void set(bool value) override { value_ = value; }

private:
    bool value_ = false;
};
