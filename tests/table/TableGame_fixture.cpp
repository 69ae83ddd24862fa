/*
 * Builds a bot game from the options, logs its moves, popups and result through callbacks, and
 * steps the virtual clock while looking for faults. The constructor gives the table and its seats
 * callbacks that write into this object; the one for a turn start also checks who leads and may
 * set off borrows. runToEnd reads what they left behind after each step, so a fault noted inside a
 * callback surfaces in the loop.
 */
#include "tests/table/TableGame.h"

#include "platform/engine/Director.h"
#include "table/CardBorrowController.h"

// Runs in the constructor's initializer list before table_ exists, so it works from its argument
// alone.
HeadlessTable::Options TableGame::tableOptions(const Options& options) {
    HeadlessTable::Options table;
    table.seed = options.seed;
    table.seats = options.seats;
    table.banners = options.withBanners;
    table.hands = options.hands;
    return table;
}

// Borrow rolls come from an engine of their own, so they take no numbers from the shared one that
// deals; seed 1 gives 7936 here. The callbacks capture this, so the object must stay at its
// address while the table lives. start() comes last, when the members the callbacks write to are
// ready.
TableGame::TableGame(const Options& options)
    : options_(options), table_(tableOptions(options)), chaos_(options.seed * 7919u + 17u) {
    VNGameManager::Services services;
    services.makeSeat = [this](VNGameManager&, int index, PlayerProperties* record) -> VNPlayer* {
        FirstCardSeat* seat = FirstCardSeat::create(GameModeBot, record, index,
                                                    index == 0 ? PlayerTypeLocal : PlayerTypeComputer, table_.root(),
                                                    table_.banners());
        if (!seat) return nullptr;
        seat->onTurnStart = [this](FirstCardSeat& s) { onTurnStart(s); };
        seat->onPlaced = [this](FirstCardSeat& s, CardProperties& card) {
            moves.push_back("s" + std::to_string(s.getSeatIndex()) + ":" + card.getWireCode());
        };
        return seat;
    };
    services.hooks.showPopup = [this](const TablePopupMessage& message) { popups.push_back(message); };
    services.hooks.showResult = [this](int position, int seatCount, int) {
        resultShown = true;
        resultPosition = position;
        resultSeatCount = seatCount;
    };
    services.hooks.gameCoins = [] { return 120; };
    table_.start(GameModeBot, options.level, services);
}

TableGame::~TableGame() = default;

FirstCardSeat* TableGame::seat(int index) const {
    return static_cast<FirstCardSeat*>(table_.manager()->getSeat(index));
}

void TableGame::onTurnStart(FirstCardSeat& seat) {
    VNGameManager& m = manager();
    if (seat.roundType == RoundTypeLead) {
        ++leadsGiven;
        // The first round is the ace of spades' holder's; later rounds are
        // checked against the seat the last round end named (or the seat
        // that took its cards, or the next seat with cards).
        if (leadsGiven == 1 && !seat.haveSpadeOfA())
            leaderFaults.push_back("first leader lacks the ace of spades");
        // The seat the last round end named leads, unless its cards are gone.
        const std::size_t np = m.lastRoundLog.rfind(" NP");
        // The marker is three characters long, so the number starts at np + 3: a log ending in "
        // NP2" names seat 2. stoi stops at the first non-digit and throws if no number follows.
        if (np != std::string::npos) {
            const int named = std::stoi(m.lastRoundLog.substr(np + 3));
            VNPlayer* namedSeat = m.getSeat(named);
            if (namedSeat && namedSeat->holdsCards() && named != seat.getSeatIndex())
                leaderFaults.push_back("seat " + std::to_string(seat.getSeatIndex()) + " leads after " +
                                       m.lastRoundLog);
        }
        if (!seat.holdsCards()) leaderFaults.push_back("a seat without cards leads");
    }
    // A roll is 0 to 99, so a chance of 30 passes on 30 of the 100 values. At chance 0 the test
    // stops early and draws nothing, which leaves the sequence for later rolls unchanged.
    if (options_.borrowChance > 0 && static_cast<int>(chaos_() % 100) < options_.borrowChance &&
        seat.leftPlayer && seat.leftPlayer != &seat) {
        // Made before the borrow, so the entry names the neighbour that was asked even if the call
        // changes the ring.
        const std::string move = "b" + std::to_string(seat.getSeatIndex()) + "<" +
                                 std::to_string(seat.leftPlayer->getSeatIndex());
        if (m.cardBorrow(&seat, seat.leftPlayer)) moves.push_back(move);
    }
    if (options_.queuedBorrowChance > 0 && static_cast<int>(chaos_() % 100) < options_.queuedBorrowChance) {
        // An index that lands on the seat to play or on a finished seat is dropped, not drawn
        // again, so such borrows come up somewhat less often than the option's percentage.
        VNPlayer* asker = m.getSeat(static_cast<int>(chaos_() % static_cast<unsigned>(m.playerCount)));
        if (asker && asker != &seat && !asker->isFinished()) {
            VNPlayer* target = chaos_() % 2 ? asker->leftPlayer : asker->rightPlayer;
            if (target && target != asker) {
                // A false result is still logged, as "q", unlike the borrow above, which is logged
                // only when it succeeds. Either entry counts as a move for the stall check in
                // runToEnd.
                const bool now = m.cardBorrow(asker, target);
                moves.push_back(std::string(now ? "b" : "q") + std::to_string(asker->getSeatIndex()) + "<" +
                                std::to_string(target->getSeatIndex()));
            }
        }
    }
}

void TableGame::advance(double seconds) { engine::Director::getInstance()->fastForward(static_cast<float>(seconds)); }

bool TableGame::runUntil(const std::function<bool()>& condition, double limit) {
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getVirtualTime();
    // The condition is tested before the first step, so one that already holds costs no virtual
    // time. Steps are one frame long, so the clock stops within a frame of the change.
    while (!condition()) {
        if (director->getVirtualTime() - start > limit) return false;
        director->advance(1.f / 60.f);
    }
    return true;
}

// Returns at the first fault, with its text in fault where the pointer is given. The loop tests
// resultShown only between steps, so the step that ends the game still goes through the checks
// below.
bool TableGame::runToEnd(double limit, std::string* fault) {
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getVirtualTime();
    lastMoveTime_ = start;
    while (!resultShown) {
        const double now = director->getVirtualTime();
        if (now - start > limit) {
            if (fault) *fault = "the game did not end";
            return false;
        }
        director->fastForward(0.25f);
        if (options_.checkInvariants && !table_.manager()->checkCardsAccountedFor(fault)) return false;
        // Any growth of the log restarts the stall clock. With the last move seen at 40 s, the run
        // fails at the first step past 100 s, unless the game is over and only the result is
        // awaited.
        if (moves.size() != lastMoveCount_) {
            lastMoveCount_ = moves.size();
            lastMoveTime_ = director->getVirtualTime();
        } else if (director->getVirtualTime() - lastMoveTime_ > 60.0 && !table_.manager()->isGameOver()) {
            if (fault) *fault = "no move for 60 s";
            return false;
        }
        if (!leaderFaults.empty()) {
            if (fault) *fault = leaderFaults.front();
            return false;
        }
    }
    return true;
}
