/*
 * Plays a whole game between computer seats on a headless table, in virtual time, and reports the
 * moves, ranks, loser or a fault. The constructor checks the options, builds the table and wires
 * each seat through callbacks that write into the runner. Running to the end then advances the
 * engine's director step by step until the game ends, stalls, exceeds its time limit or fails a
 * card check. A setup that failed leaves its fault in the result, which is returned without
 * playing. One first-turn flag is shared by the seats and their advisors.
 */
#include "ai/BotGameRunner.h"

#include <algorithm>

#include "ai/AIPlayer.h"
#include "ai/AllAiManager.h"
#include "ai/LevelThreeAdvisor.h"
#include "ai/PlayerAssistanceAI.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "table/FollowSuit.h"
#include "table/HeadlessTable.h"
#include "table/VNGameManager.h"

namespace {
constexpr float kStep = 0.25f;
constexpr double kStallSeconds = 120.0;

bool contains(const std::vector<int>& seats, int index) {
    return std::find(seats.begin(), seats.end(), index) != seats.end();
}

// The local seat's choice when its clock runs out: the assistant, brought in
// step with the seat as the local seat brings its own, suggests; a
// suggestion the table would refuse gives way to the first card that may be
// played (the led suit while the hand holds it).
CardProperties* assistantChoice(PlayerAssistanceAI& assistant, AIPlayer& seat, RoundType type) {
    CardProperties* suggested = assistant.suggestFor(seat);
    // Zero stands for no led suit, on a lead or when the table is still empty.
    const int led = type == RoundTypeFollow && !seat.tableCards.empty() ? seat.tableCards.at(0)->suit : 0;
    const bool holdsLed = std::any_of(seat.hand.begin(), seat.hand.end(),
                                      [led](const CardProperties* card) { return card->suit == led; });
    CardProperties* first = nullptr;
    for (CardProperties* card : seat.hand) {
        // Playability is tested before the suggestion, so an illegal suggestion can't be returned.
        // With hearts led and a hand of spade 5, heart 9, heart king, a suggested spade 5 is
        // skipped and heart 9 is played. The result is the hand's own card object, matched by
        // value, or null if no card may be played.
        if (!FollowSuit::mayPlay(card->suit, led, holdsLed)) continue;
        if (suggested && card->isSameCard(*suggested)) return card;
        if (!first) first = card;
    }
    return first;
}
}  // namespace

BotGameRunner::BotGameRunner(const Options& options) : options_(options) {
    // Given hands decide the seat count, otherwise the levels do. Four hands with three levels are
    // refused below, because each seat's level is looked up by its index.
    const int seatCount = static_cast<int>(options.hands.empty() ? options.levels.size() : options.hands.size());
    if (seatCount < VNGameManager::kMinSeats || seatCount > VNGameManager::kMaxSeats ||
        options.levels.size() != static_cast<std::size_t>(seatCount)) {
        result_.fault = "a game needs 2 to 4 seats, each with a level";
        engine::log("BotGameRunner: %s", result_.fault.c_str());
        return;
    }
    HeadlessTable::Options table;
    table.seed = options.seed;
    table.seats = seatCount;
    table.banners = options.banners;
    table.hands = options.hands;
    table.namePrefix = "Bot ";
    firstTurn_ = std::make_unique<TableFirstTurnFlag>();
    table_ = std::make_unique<HeadlessTable>(table);

    VNGameManager::Services services;
    // The callbacks hold a pointer to this runner, so it must stay in place while the table can
    // call them. The flag and the table already exist at this point because the callback
    // dereferences both.
    services.makeSeat = [this](VNGameManager&, int index, PlayerProperties* record) -> VNPlayer* {
        AIPlayer* seat = AIPlayer::create(GameModeBot, options_.levels[static_cast<std::size_t>(index)], record,
                                          index, table_->root(), table_->banners());
        if (!seat) return nullptr;
        seat->onTurnStart = options_.onTurnStart;
        seat->setFirstTurnFlag(firstTurn_.get());
        if (contains(options_.seatsWithoutLeadBorrowing, index)) seat->setLeadBorrowing(false);
        if (contains(options_.assistedSeats, index)) {
            PlayerAssistanceAI* assistant = PlayerAssistanceAI::create(GameModeBot, BotLevelIntermediate, record);
            if (!assistant) return nullptr;
            // A child of the seat, as the local seat holds its own: it goes with it.
            assistant->setVisible(false);
            seat->addChild(assistant);
            // The local player's place: computer seats never take its hand.
            seat->setPlayerType(PlayerTypeLocal);
            // The captured plain pointer stays valid because the seat, which owns this chooser,
            // also holds the assistant as its child.
            seat->chooser = [this, assistant](AIPlayer& s, RoundType type) {
                // The local seat raises "PlayerFirstTurn" on its lead; the
                // top level's first follower reads it.
                if (type != RoundTypeFollow || s.tableCards.empty()) firstTurn_->set(true);
                return assistantChoice(*assistant, s, type);
            };
        }
        // Each entry joins seat and card, such as "s2:" followed by the wire code. The length of
        // this list is also what the stall check watches for progress.
        seat->onCardPlaced = [this](AIPlayer& s, CardProperties& card) {
            result_.moves.push_back("s" + std::to_string(s.getSeatIndex()) + ":" + card.getWireCode());
        };
        return seat;
    };
    services.makeAdvisor = &AllAiManager::attachToTable;
    services.hooks.showResult = [this](int, int, int) { gameEnded_ = true; };
    services.hooks.showPopup = [](const TablePopupMessage&) {};
    // A negative table level means the lowest level among the seats: level values 2, 1 and 2 give
    // 1.
    const int tableLevel =
        options.tableLevel >= 0 ? options.tableLevel : *std::min_element(options.levels.begin(), options.levels.end());
    VNGameManager* manager = table_->start(GameModeBot, static_cast<BotLevel>(tableLevel), services);
    if (!manager) {
        result_.fault = "the table could not be set up";
        return;
    }
    // A top-level seat at a lower table still leads through the advisor (the
    // table makes it only when it deals for the top level).
    if (tableLevel != BotLevelAdvanced &&
        std::find(options.levels.begin(), options.levels.end(), BotLevelAdvanced) != options.levels.end())
        AllAiManager::attachToTable(*manager);
    // This has to follow both places where an advisor can be attached. Seats without one give a
    // null cast and are skipped.
    for (int i = 0; i < seatCount; ++i) {
        AIPlayer* s = seat(i);
        if (auto* advisor = s ? dynamic_cast<AllAiManager*>(s->sharedAdvisor().get()) : nullptr)
            advisor->setFirstTurnFlag(firstTurn_.get());
    }
}

// Defined here, where the types held by the unique pointers are complete and can be destroyed.
BotGameRunner::~BotGameRunner() = default;

VNGameManager* BotGameRunner::manager() const { return table_ ? table_->manager() : nullptr; }

AIPlayer* BotGameRunner::seat(int index) const {
    VNGameManager* m = manager();
    // The cast relies on the seat factory above, which creates nothing but AIPlayer seats.
    return m ? static_cast<AIPlayer*>(m->getSeat(index)) : nullptr;
}

// The condition is tested before the clock, so one that already holds returns true without
// advancing time. The limit is in virtual seconds, spent in steps of a sixtieth.
bool BotGameRunner::runUntil(const std::function<bool()>& condition, double limit) {
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getVirtualTime();
    while (!condition()) {
        if (director->getVirtualTime() - start > limit) return false;
        director->advance(1.f / 60.f);
    }
    return true;
}

BotGameRunner::Result BotGameRunner::runToEnd() {
    VNGameManager* m = manager();
    if (!m) return result_;
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getVirtualTime();
    double lastMove = start;
    std::size_t movesSeen = result_.moves.size();
    while (!gameEnded_ && !m->isGameOver()) {
        const double now = director->getVirtualTime();
        if (now - start > options_.limitSeconds) {
            result_.fault = "the game did not end";
            break;
        }
        // Any new move restarts the stall clock. Moves are noticed once per step, so the time
        // recorded is that of this check, not of the card itself.
        if (result_.moves.size() != movesSeen) {
            movesSeen = result_.moves.size();
            lastMove = now;
        } else if (now - lastMove > kStallSeconds) {
            result_.fault = "no card placed for " + std::to_string(static_cast<int>(kStallSeconds)) + " s";
            break;
        }
        director->fastForward(kStep);
        // A failed check writes its own description into the fault, which also keeps the game from
        // being marked completed below.
        if (options_.checkInvariants && !m->checkCardsAccountedFor(&result_.fault)) break;
    }
    result_.virtualSeconds = director->getVirtualTime() - start;
    // Ranks are filled in only for a game the manager itself calls over and that has no fault;
    // elapsed time is recorded in either case.
    if (m->isGameOver() && result_.fault.empty()) {
        result_.completed = true;
        result_.ranks.clear();
        for (VNPlayer* seat : m->seats) {
            result_.ranks.push_back(seat->rank);
            // A seat loses if it has not finished, has a negative rank or ranks last, which is
            // rank 4 when the player count is 4.
            if (!seat->isFinished() || seat->rank < 0 || seat->rank == m->playerCount)
                result_.loser = seat->getSeatIndex();
        }
    }
    return result_;
}

// The runner and its table last only for this call; the result is returned by value and outlives
// them.
BotGameRunner::Result BotGameRunner::play(const Options& options) {
    BotGameRunner runner(options);
    return runner.runToEnd();
}
