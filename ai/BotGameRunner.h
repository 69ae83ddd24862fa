#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AIPlayer;
class CardProperties;
class FirstTurnFlag;
class HeadlessTable;
class VNGameManager;

// One whole game of computer seats on a headless table, run in fast
// forward: the shared random engine is seeded before the deal, so a seed and
// the seats' levels give the same game card for card on every run. Uses the
// engine's director (main thread; one table at a time).
class BotGameRunner {
public:
    struct Options {
        std::uint32_t seed = 1;
        // One level per seat (2 to 4 seats); seat 0 is a computer seat too
        // unless it is an assisted seat.
        std::vector<int> levels{0, 0, 0, 0};
        // The level the controller deals for (level 3 tells every seat every
        // dealt card); -1 takes the lowest seat level.
        int tableLevel = -1;
        bool banners = true;
        // Check after every step that each of the 52 cards is in one place.
        bool checkInvariants = false;
        double limitSeconds = 7200.0;
        // Hands as wire codes in place of a shuffled deal (tests).
        std::vector<std::vector<std::string>> hands;
        std::function<void(AIPlayer& seat)> onTurnStart;
        // Seats whose advanced lead never borrows (measurements only).
        std::vector<int> seatsWithoutLeadBorrowing;
        // Seats played as the local seat plays a bot game's timed-out turn:
        // the assistant's suggestion (intermediate, never a borrow) when it
        // may be played, else the first card that may. Such a seat is the
        // local player's place to the others, who never take its hand.
        std::vector<int> assistedSeats;
    };

    struct Result {
        bool completed = false;
        std::string fault;
        // The seat left holding cards (or ranked last); -1 when unfinished.
        int loser = -1;
        std::vector<int> ranks;
        // "s2:10-3" for every card placed, in order.
        std::vector<std::string> moves;
        double virtualSeconds = 0.0;
    };

    explicit BotGameRunner(const Options& options);
    ~BotGameRunner();
    BotGameRunner(const BotGameRunner&) = delete;
    BotGameRunner& operator=(const BotGameRunner&) = delete;

    // Null when the table could not be set up.
    VNGameManager* manager() const;
    AIPlayer* seat(int index) const;
    // Runs the virtual clock until the game ends, a fault shows or the limit passes.
    Result runToEnd();
    // Steps the clock in frames until the condition holds; false after `limit` seconds.
    bool runUntil(const std::function<bool()>& condition, double limit = 60.0);
    const std::vector<std::string>& moves() const { return result_.moves; }

    // Sets up, plays and tears down one game.
    static Result play(const Options& options);

private:
    Options options_;
    Result result_;
    bool gameEnded_ = false;
    // "PlayerFirstTurn" for this game only, false at the deal as a local
    // seat would leave it; declared before the table, which outlives its use.
    std::unique_ptr<FirstTurnFlag> firstTurn_;
    std::unique_ptr<HeadlessTable> table_;
};
