/*
 * Checks the assistant that suggests a card to a seat without sitting at the table itself. It
 * keeps a copy of the seat's hand, facts and folded rounds, and a suggestion first brings that
 * copy up to date and then chooses from it. The first tests feed the copy by hand; the later ones
 * play whole games through a runner, where a turn-start callback asks for a suggestion and
 * compares it with the real seat. Random numbers come from an engine shared by the whole game, so
 * an extra assistant must leave it as found if the game is to go on unchanged.
 */
#include "ai/PlayerAssistanceAI.h"

#include <random>
#include <string>
#include <vector>

#include "ai/BotGameRunner.h"
#include "ai/CardChoice.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "table/VNGameManager.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

class PlayerAssistanceAITest : public AiTest {
protected:
    // Works on a record of its own, with no table and no neighbours until a test sets them.
    static PlayerAssistanceAI* make(const std::string& cards) {
        PlayerProperties* record = PlayerProperties::create();
        record->cards = P::cards(cards);
        return PlayerAssistanceAI::create(GameModeBot, BotLevelIntermediate, record);
    }
};

// The cases fit a sum over the four suits. Four suits of kind 5 give 1600, so 400 each; two of
// kind 4 with two of kind 6 give 400, so 200 and nothing. Changing one suit from 6 to 3 lifts 70
// to 120. Kinds outside the range add nothing.
TEST_F(PlayerAssistanceAITest, GamePointByTheSuitsRatings) {
    struct Case {
        int kinds[4];
        int expected;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, 120},
        {{0, 1, 2, 6}, 70},
        {{5, 5, 5, 5}, 1600},
        {{4, 4, 6, 6}, 400},
        {{7, -1, 6, 6}, 0},
    };
    PlayerAssistanceAI* assistant = make("2S 3H");
    for (const Case& c : cases) {
        // Suits count from 1 and the array from 0. All four ratings are overwritten for each case,
        // so one assistant can serve them all.
        for (int suit = 1; suit <= 4; ++suit) assistant->setSuitTypeKind(suit, c.kinds[suit - 1]);
        EXPECT_EQ(assistant->getGamePoint(), c.expected) << c.kinds[0] << c.kinds[1] << c.kinds[2] << c.kinds[3];
    }
}

TEST_F(PlayerAssistanceAITest, KeepsTheMirrorItIsGiven) {
    PlayerAssistanceAI* assistant = make("QS 4S 9S 2H");
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->getPlayerType(), PlayerTypeAssistant);
    EXPECT_EQ(assistant->getSeatIndex(), 0);
    EXPECT_EQ(P::names(assistant->hand), "2H 4S 9S QS") << "sorted by number";
    EXPECT_NE(assistant->getGamePoint(), 0) << "the dealt hand is rated at construction";

    assistant->eraseCardPropertie(P::card("9S"));  // another record, same card
    assistant->eraseCardPropertie(P::card("KD"));  // not held: nothing happens
    assistant->eraseCardPropertie(nullptr);
    EXPECT_EQ(P::names(assistant->hand), "2H 4S QS");
    // An added card goes to the end: the hand is sorted when the assistant is created but not on
    // later changes.
    assistant->addCardPropertie(P::card("3C"));
    assistant->addCardPropertie(nullptr);
    EXPECT_EQ(P::names(assistant->hand), "2H 4S QS 3C");
    // A sync replaces the whole hand and keeps the order it is given, so an empty list empties the
    // hand.
    assistant->syncCards(P::cards("7D 5C"));
    EXPECT_EQ(P::names(assistant->hand), "7D 5C");
    assistant->syncCards({});
    EXPECT_TRUE(assistant->hand.empty());

    ASSERT_FALSE(assistant->getFacts().facts().empty()) << "opening beliefs";
    // Source and target are the same list here. Clearing the target before copying would lose
    // every fact.
    assistant->setCurrentMemory(assistant->getFacts().facts());
    EXPECT_FALSE(assistant->getFacts().facts().empty()) << "its own list is kept";
    FactList shared;
    shared.pushBack(AIMemory::create(MemoryLeftGame, P::card("2S")));
    assistant->setCurrentMemory(shared);
    // Handing over the same list twice must leave one fact, as the call replaces the list and does
    // not append to it.
    assistant->setCurrentMemory(shared);
    ASSERT_EQ(assistant->getFacts().facts().size(), 1u);
    EXPECT_EQ(assistant->getFacts().facts().front(), shared.front()) << "the same fact objects";
    assistant->setCurrentMemory({});
    EXPECT_TRUE(assistant->getFacts().facts().empty());

    // The arguments follow the suit order spades, hearts, clubs, diamonds, so the third one is
    // read back for clubs.
    assistant->setRoundCounts(1, 2, 3, 4);
    EXPECT_EQ(assistant->getFacts().foldedRounds(CardSuitClub), 3);
    EXPECT_EQ(assistant->getFacts().foldedRounds(CardSuitDiamond), 4);
}

// What the seat holds and knows now, not as of the last hand-over: facts a
// seat drops (another seat went out) are gone from the assistant too.
TEST_F(PlayerAssistanceAITest, MirrorsTheSeatAsItStandsNow) {
    PlayerAssistanceAI* assistant = make("QS 4S 9S 2H");
    PlayerAssistanceAI* seat = make("2S");
    PlayerAssistanceAI* left = make("3C");
    PlayerAssistanceAI* right = make("3D");
    seat->syncCards(P::cards("KD 2S 7H 2C"));
    seat->leftPlayer = left;
    seat->rightPlayer = right;
    seat->getFacts().setFoldedRounds(CardSuitHeart, 2);
    // A new seat starts with opening beliefs, which are removed so that exactly the two facts
    // below are left to count.
    seat->getFacts().facts().clear();
    seat->getFacts().facts().pushBack(AIMemory::create(MemoryLacksSuit, CardSuitClub, 1));
    seat->getFacts().facts().pushBack(AIMemory::create(MemoryLacksSuit, CardSuitSpade, 3));

    assistant->mirror(*seat);
    EXPECT_EQ(P::names(assistant->hand), "KD 2S 7H 2C") << "the seat's cards in the seat's order";
    // Compared by pointer: the assistant holds the seat's own card records, so a suggested card
    // can be found in the seat's hand.
    EXPECT_EQ(assistant->hand.at(0), seat->hand.at(0)) << "the same records";
    EXPECT_EQ(assistant->getFacts().facts().size(), 2u);
    EXPECT_EQ(assistant->getFacts().foldedRounds(CardSuitHeart), 2);
    EXPECT_EQ(assistant->leftPlayer, nullptr) << "the neighbours come with a suggestion";

    // The seat now forgets seat 3 and loses its second card, 2S. The assistant still has the old
    // state until it is asked again.
    seat->getFacts().removeMemoryForPlayer(3);
    seat->hand.erase(1);
    // Asking refreshes hand and facts first, with no separate mirror call, and also takes over the
    // neighbours.
    CardProperties* card = assistant->suggestFor(*seat);
    ASSERT_EQ(assistant->getFacts().facts().size(), 1u);
    EXPECT_EQ(assistant->getFacts().facts().front()->seat, 1);
    EXPECT_EQ(P::names(assistant->hand), "KD 7H 2C");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(seat->hand.contains(card)) << "a card of the seat's hand";
    EXPECT_EQ(assistant->leftPlayer, left);
    EXPECT_EQ(assistant->rightPlayer, right);

    // A neighbour goes out after the turn started: the assistant keeps the
    // neighbours of that turn start until the next suggestion.
    seat->leftPlayer = right;
    assistant->mirror(*seat);
    EXPECT_EQ(assistant->leftPlayer, left);
    assistant->suggestFor(*seat);
    EXPECT_EQ(assistant->leftPlayer, right);
}

// Asking is a query: the same position gives the same card twice, and the hand keeps its cards and
// order. With clubs on the table and clubs in hand, the answer has to be a club.
TEST_F(PlayerAssistanceAITest, SuggestsWithoutChangingTheHand) {
    PlayerAssistanceAI* assistant = make("5C 10C KC 2H 3H");
    const std::string before = P::names(assistant->hand);
    CardProperties* first = assistant->getSuggestedCard(RoundTypeFollow, 3, P::cards("QC"));
    CardProperties* second = assistant->getSuggestedCard(RoundTypeFollow, 3, P::cards("QC"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->suit, CardSuitClub);
    EXPECT_TRUE(assistant->hand.contains(first));
    EXPECT_EQ(P::names(assistant->hand), before);
    // The table can also be passed as a list of VNCard objects; an empty one goes with leading a
    // round.
    EXPECT_EQ(assistant->getSuggestedCard(RoundTypeLead, 1, engine::Vector<VNCard*>()) != nullptr, true);
    EXPECT_EQ(P::names(assistant->hand), before);
    assistant->syncCards({});
    // With no cards in hand there is nothing to suggest, and the result is null.
    EXPECT_EQ(assistant->getSuggestedCard(RoundTypeLead, 4, CardList()), nullptr);
}

// A local seat at a real table (here a computer seat) that asks the
// assistant at each of its turn starts, as the local player's seat does.
TEST_F(PlayerAssistanceAITest, ASeatAsksAtEveryTurnAndNoCardMoves) {
    engine::setLogFile("/dev/null");
    for (unsigned seed : {21u, 22u, 23u, 24u}) {
        // The callback has to be in the options before the runner exists, but the assistant needs
        // the runner's record. It is therefore captured by reference and stays null until it is
        // created below.
        PlayerAssistanceAI* assistant = nullptr;
        int suggestions = 0;
        std::string problem;
        BotGameRunner::Options options;
        options.seed = seed;
        options.levels = {0, 2, 2, 2};
        options.banners = false;
        options.checkInvariants = true;
        options.onTurnStart = [&](AIPlayer& seat) {
            if (seat.getSeatIndex() != 0 || !assistant) return;
            CardProperties* card = assistant->suggestFor(seat);
            // Counted so that the test cannot pass when the callback never ran for seat 0.
            ++suggestions;
            // Findings are gathered in a string and checked once after the game, where the seed
            // can be named.
            if (!card || !seat.hand.contains(card)) problem = "no card of the hand suggested";
            if (P::names(assistant->hand) != P::names(seat.hand)) problem = "the assistant's hand is not the seat's";
            if (card && seat.roundType == RoundTypeFollow && !seat.tableCards.empty()) {
                // The first card on the table sets the suit to follow. If the seat holds that
                // suit, a suggestion from another one would be wrong.
                const int led = seat.tableCards.front()->suit;
                if (!CardChoice::getCardsOfSuitType(led, seat.hand).empty() && card->suit != led)
                    problem = "the led suit is held but another was suggested";
            }
        };
        BotGameRunner runner(options);
        ASSERT_NE(runner.manager(), nullptr);
        assistant = PlayerAssistanceAI::create(GameModeBot, BotLevelIntermediate, runner.seat(0)->getRecord());
        ASSERT_NE(assistant, nullptr);
        // Holds a reference for the length of the game, as the callback uses the assistant at each
        // turn of seat 0. The release at the end of the loop balances it.
        assistant->retain();
        const BotGameRunner::Result result = runner.runToEnd();
        EXPECT_TRUE(result.completed) << "seed " << seed << ": " << result.fault;
        EXPECT_GT(suggestions, 0);
        EXPECT_EQ(problem, "") << "seed " << seed;
        assistant->release();
    }
    engine::setLogFile("");
}

// Seat 0 plays by its own assistant's advice, and a second assistant records what it would advise
// at the same turn starts. Equal lists mean that each suggestion was placed and nothing else was.
TEST_F(PlayerAssistanceAITest, AnAssistedSeatPlaysEverySuggestionAsTheLocalSeatWould) {
    engine::setLogFile("/dev/null");
    bool playedOtherwiseUnassisted = false;
    for (unsigned seed : {31u, 32u, 33u, 34u}) {
        PlayerAssistanceAI* mirror = nullptr;
        std::vector<std::string> suggested;
        BotGameRunner::Options options;
        options.seed = seed;
        options.levels = {2, 3, 3, 3};
        options.tableLevel = 3;
        options.banners = false;
        options.checkInvariants = true;
        options.assistedSeats = {0};
        // A second assistant kept in step as the local seat keeps its own;
        // the shared random engine is put back so the game goes on unchanged.
        options.onTurnStart = [&](AIPlayer& seat) {
            if (seat.getSeatIndex() != 0 || !mirror) return;
            // A full copy of the engine's state. Without putting it back, the seat's own assistant
            // would draw different numbers from the second one, and the two could part.
            const std::mt19937 saved = engine::RandomHelper::getEngine();
            CardProperties* card = mirror->suggestFor(seat);
            // Written in the form of the runner's move list, seat prefix and wire code, so the two
            // lists can be compared directly.
            suggested.push_back(card ? "s0:" + card->getWireCode() : "none");
            engine::RandomHelper::getEngine() = saved;
        };
        BotGameRunner runner(options);
        ASSERT_NE(runner.manager(), nullptr);
        mirror = PlayerAssistanceAI::create(GameModeBot, BotLevelIntermediate, runner.seat(0)->getRecord());
        ASSERT_NE(mirror, nullptr);
        mirror->retain();
        const BotGameRunner::Result result = runner.runToEnd();
        // Released before the fatal check below, which leaves the test at once on failure.
        mirror->release();
        ASSERT_TRUE(result.completed) << "seed " << seed << ": " << result.fault;
        std::vector<std::string> placed;
        for (const std::string& move : result.moves)
            if (move.rfind("s0:", 0) == 0) placed.push_back(move);
        EXPECT_FALSE(placed.empty()) << "seed " << seed;
        // A seat that borrowed or chose for itself would part from the suggestions.
        EXPECT_EQ(placed, suggested) << "seed " << seed;

        // A control game with the same seed but no assistance, to show that advice makes a
        // difference to the moves.
        BotGameRunner::Options unassisted = options;
        unassisted.assistedSeats.clear();
        // The callback must go, as it would call the assistant that has just been released.
        unassisted.onTurnStart = nullptr;
        unassisted.levels[0] = 3;
        // One differing seed is enough. Once the flag is true the right-hand side is skipped, and
        // no further control game is played.
        playedOtherwiseUnassisted = playedOtherwiseUnassisted || BotGameRunner::play(unassisted).moves != result.moves;
    }
    EXPECT_TRUE(playedOtherwiseUnassisted);
    engine::setLogFile("");
}

// The assistant shares the record and neighbours of seat 0, so a borrow that went through could
// take cards from a real seat. It has to return false and leave both neighbours' hands as they
// were.
TEST_F(PlayerAssistanceAITest, ItsBorrowIsRefusedBeforeTheTable) {
    BotGameRunner::Options options;
    options.levels = {2, 2, 2, 2};
    options.banners = false;
    BotGameRunner runner(options);
    ASSERT_NE(runner.manager(), nullptr);
    PlayerAssistanceAI* assistant =
        PlayerAssistanceAI::create(GameModeBot, BotLevelIntermediate, runner.seat(0)->getRecord());
    assistant->setLeftRightPlayer(runner.seat(0)->leftPlayer, runner.seat(0)->rightPlayer);
    const std::size_t lefts = runner.seat(1)->hand.size();
    EXPECT_FALSE(assistant->borrowCards());
    EXPECT_EQ(runner.seat(1)->hand.size(), lefts);
    // No count was saved for the right neighbour, so the hand is measured against that seat's
    // record instead.
    EXPECT_EQ(runner.seat(3)->hand.size(), runner.seat(3)->getRecord()->cards.size());
    EXPECT_TRUE(runner.manager()->checkCardsAccountedFor());
}

}  // namespace
