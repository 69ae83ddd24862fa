#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/CardProperties.h"
#include "platform/engine/Ref.h"

// Shuffles the pack and deals it round the table for games played on the
// device. Keeps the lists of the last deal so that a problem report made
// during the game can list the dealt hands.
class VNCardDistributor : public engine::Ref {
public:
    static constexpr int kMinSeats = 2;
    static constexpr int kMaxSeats = 10;

    static VNCardDistributor* getInstance();

    // Deals a fresh shuffled pack to seat lists 1 to playerCount. A count
    // outside 2 to 10 is refused (logged, false) and the last deal is kept.
    bool distributeTheCards(int playerCount);
    // The four-seat deal of a bot game; returns the number of cards dealt.
    int doCustomDistributeTheCards();
    // Forgets the last deal (an online table, where the server deals, must
    // not report the hands of an earlier bot game).
    void clearSeatCards();

    int getPlayerCount() const { return playerCount_; }
    // List 1 to 10; list 0 and anything outside is an empty list.
    const CardList& getSeatCards(int list) const;

    // The draw order of one deal: a uniform permutation of 1 to 52, each value
    // drawn uniformly from 1 to 52 with the repeats drawn again.
    // uniform(min, max) is the shared random engine's inclusive draw.
    static std::vector<int> drawPack(const std::function<int(int, int)>& uniform);
    // The card of a drawn value: 1 to 13 spades (two to ace), 14 to 26 hearts,
    // 27 to 39 clubs, 40 to 52 diamonds.
    static void cardForDrawnValue(int value, int& suit, int& number);

private:
    VNCardDistributor() = default;

    int playerCount_ = 0;
    std::array<CardList, kMaxSeats + 1> seatCards_;
    CardList empty_;
};
