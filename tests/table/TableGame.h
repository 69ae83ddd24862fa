#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "table/HeadlessTable.h"
#include "table/RoundResult.h"
#include "table/VNGameManager.h"
#include "tests/table/FirstCardSeat.h"

// A whole bot game on a headless table: the shared random engine seeded
// before the deal, four first-legal-card seats, the virtual clock run in
// fast-forward. Records every move so that runs can be compared.
class TableGame {
public:
    struct Options {
        std::uint32_t seed = 1;
        int seats = 4;
        BotLevel level = BotLevelBasic;
        // Percent chance, at each turn start, that the seat to play asks its
        // left neighbour's cards, and that some other seat asks one of its
        // neighbours' (queued when it is not that seat's turn).
        int borrowChance = 0;
        int queuedBorrowChance = 0;
        bool withBanners = true;
        // Check the invariants after every step (the benchmark turns it off).
        bool checkInvariants = true;
        // Scripted hands (wire codes) in place of a shuffled deal.
        std::vector<std::vector<std::string>> hands;
    };

    explicit TableGame(const Options& options);
    ~TableGame();

    // Runs until the result screen is asked for or `limit` virtual seconds
    // pass, checking after every step that all 52 cards are accounted for
    // and that some move happened in the last 60 s. False with the fault.
    bool runToEnd(double limit, std::string* fault);
    void advance(double seconds);
    // Steps the clock until the condition holds (false after `limit` seconds).
    bool runUntil(const std::function<bool()>& condition, double limit = 120.0);

    VNGameManager& manager() { return *table_.manager(); }
    FirstCardSeat* seat(int index) const;

    std::vector<std::string> moves;  // "s2:10-3", "b1<3" (borrow), "r0=2" (rank)
    std::vector<TablePopupMessage> popups;
    bool resultShown = false;
    int resultPosition = -100;
    int resultSeatCount = 0;
    int leadsGiven = 0;
    std::vector<std::string> leaderFaults;

private:
    void onTurnStart(FirstCardSeat& seat);

    static HeadlessTable::Options tableOptions(const Options& options);

    Options options_;
    HeadlessTable table_;
    std::mt19937 chaos_;
    std::size_t lastMoveCount_ = 0;
    double lastMoveTime_ = 0.0;
};
