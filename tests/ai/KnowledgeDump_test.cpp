/*
 * Checks the one-line JSON text in which a seat writes down what it holds, knows and believes
 * about the table. A seat is built, given ratings, facts or neighbours, asked for its dump, and
 * the text is parsed back so that keys and values can be compared. The cases go from a seat with
 * no table, through four and two active players, to the plain listing of freshly dealt hands.
 * Positions are named from the dumping seat's point of view, and those that do not exist are left
 * out of the sections.
 */
#include "ai/KnowledgeDump.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/CardChoice.h"

#include "ai/BotGameRunner.h"
#include "ai/PlayerAssistanceAI.h"
#include "table/VNCardDistributor.h"
#include "table/VNGameManager.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

class KnowledgeDumpTest : public AiTest {
protected:
    // The seat gets a new record and no neighbours or table, so a test starts from the cards given
    // and links the rest itself.
    static PlayerAssistanceAI* make(const std::string& cards) {
        PlayerProperties* record = PlayerProperties::create();
        record->cards = P::cards(cards);
        return PlayerAssistanceAI::create(GameModeBot, BotLevelIntermediate, record);
    }
    // Adds the left-the-game facts straight to the seat's list. The hand and the folded round
    // counts stay as they were.
    static void fold(PlayerAssistanceAI* seat, const std::string& cards) {
        for (CardProperties* c : P::cards(cards))
            seat->getFacts().facts().pushBack(AIMemory::create(MemoryLeftGame, c));
    }
    // The dump parsed back; fails the test unless it is one JSON object.
    static rapidjson::Document parse(const std::string& text) {
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        // A non-fatal check, because gtest's fatal ones need a function that returns void and this
        // one returns the document.
        EXPECT_FALSE(doc.HasParseError()) << text;
        EXPECT_TRUE(doc.IsObject()) << text;
        return doc;
    }
    // Each step is tested before it is read, since rapidjson asserts on a missing member. A
    // missing key then shows up as a readable mismatch.
    static std::string text(const rapidjson::Value& object, const char* key, const char* inner) {
        if (!object.HasMember(key) || !object[key].IsObject() || !object[key].HasMember(inner)) return "<missing>";
        return object[key][inner].GetString();
    }
    static std::vector<std::string> keys(const rapidjson::Value& object) {
        std::vector<std::string> out;
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) out.push_back(it->name.GetString());
        // Sorting frees the comparison from the order in which the dump writes its members. The
        // expected lists must therefore be in byte order, capitals before small letters.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Both texts sort the cards by number, whatever order they come in. One writes face cards as
// letters, the other as 11 to 14, so AS 2S JS 9S ends in J,A or in 11,14.
TEST_F(KnowledgeDumpTest, CardTexts) {
    EXPECT_EQ(KnowledgeDump::getStringForSetOfCards(P::cards("AS 2S JS 9S")), "2,9,J,A");
    EXPECT_EQ(KnowledgeDump::getStringNumberForSetOfCards(P::cards("AS 2S JS 9S")), "2,9,11,14");
    EXPECT_EQ(KnowledgeDump::getStringForSetOfCards({}), "");
    EXPECT_EQ(KnowledgeDump::getStringForSuitKind(0), "Supreme");
    EXPECT_EQ(KnowledgeDump::getStringForSuitKind(5), "Dead");
    EXPECT_EQ(KnowledgeDump::getStringForSuitKind(6), "");
}

// A suit in hand shows its rating and cards. A suit not in hand shows a word that depends on how
// many of its cards have been folded.
TEST_F(KnowledgeDumpTest, OwnSuitsAtNoTable) {
    PlayerAssistanceAI* seat = make("4S 9S QS 3C");
    // The hand is already rated when the seat is created, so the ratings are overwritten here to
    // make the expected text certain.
    seat->setSuitTypeKind(CardSuitSpade, SuitKindGood);
    seat->setSuitTypeKind(CardSuitClub, SuitKindNone);
    fold(seat, "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH");                 // 12 hearts
    fold(seat, "2D 3D 4D 5D 6D 7D 8D 9D");                              // 8 diamonds
    const std::string dump = seat->captureJsonResponse();
    EXPECT_EQ(dump.find('\n'), std::string::npos);
    const rapidjson::Document doc = parse(dump);
    // Keys are matched letter for letter, including the odd spelling and the space and colon
    // inside the build number's key.
    EXPECT_EQ(keys(doc), (std::vector<std::string>{"Build_number :", "Cards_Distributed_Detials",
                                                    "Cards_fold_away_suit_vise", "Cards_with_player_for_sure",
                                                    "Cards_with_player_may_have", "Dealer_Strength_Table",
                                                    "Opponent_strength_table"}));
    EXPECT_STREQ(doc["Build_number :"].GetString(), "00.03.85");
    EXPECT_EQ(text(doc, "Dealer_Strength_Table", "Spade"), "Good: 4,9,Q");
    EXPECT_EQ(text(doc, "Dealer_Strength_Table", "Clover"), ": 3") << "unrated: the empty name";
    EXPECT_EQ(text(doc, "Dealer_Strength_Table", "Heart"), "Dead");
    EXPECT_EQ(text(doc, "Dealer_Strength_Table", "Diamond"), "Distributed");
    EXPECT_EQ(text(doc, "Cards_fold_away_suit_vise", "Diamond"), "2,3,4,5,6,7,8,9");
    // This is the thirteenth heart. With twelve folded the suit read Dead, and one more card turns
    // it back to the word that eight diamonds gave.
    fold(seat, "AH");
    EXPECT_EQ(text(parse(seat->captureJsonResponse()), "Dealer_Strength_Table", "Heart"), "Distributed")
        << "exactly twelve reads Dead";
    // No neighbours yet and no table: no opponent keys, and nothing breaks.
    const rapidjson::Document again = parse(seat->captureJsonResponse());
    EXPECT_EQ(keys(again["Cards_with_player_may_have"]), std::vector<std::string>{"update"});
    EXPECT_STREQ(again["Cards_with_player_may_have"]["update"].GetString(), "Converted to exact memory");
    // The section itself is still written, just without members.
    EXPECT_TRUE(again["Opponent_strength_table"].ObjectEmpty());
}

TEST_F(KnowledgeDumpTest, FourSeatTable) {
    BotGameRunner::Options options;
    options.levels = {2, 2, 2, 2};
    options.banners = false;
    BotGameRunner runner(options);
    ASSERT_NE(runner.manager(), nullptr);
    // A separate seat is created on the record of seat 0 and linked to that seat's neighbours, so
    // it sees the table from there: seat 1 is Left.
    PlayerAssistanceAI* seat = PlayerAssistanceAI::create(GameModeBot, 2, runner.seat(0)->getRecord());
    seat->setLeftRightPlayer(runner.seat(0)->leftPlayer, runner.seat(0)->rightPlayer);
    seat->getFacts().facts().pushBack(AIMemory::create(MemoryCutStrength, CutStrengthUltimate, CardSuitHeart, 1));
    seat->getFacts().facts().pushBack(AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitClub, 1));
    // A weaker fact for the same seat and suit is added last, and the dump must still say
    // Ultimate. The newest fact does not simply win.
    seat->getFacts().facts().pushBack(AIMemory::create(MemoryCutStrength, CutStrengthStrong, CardSuitHeart, 1));

    const rapidjson::Document doc = parse(seat->captureJsonResponse());
    EXPECT_EQ(keys(doc["Opponent_strength_table"]), (std::vector<std::string>{"Left", "Opposite", "Right"}));
    EXPECT_STREQ(doc["Opponent_strength_table"]["Left"]["Heart"].GetString(), "Ultimate");
    EXPECT_STREQ(doc["Opponent_strength_table"]["Left"]["Clover"].GetString(), "Strong");
    // Nothing is known about spades, which reads as Weak. The same goes for the right neighbour,
    // as the facts belong to seat 1 alone.
    EXPECT_STREQ(doc["Opponent_strength_table"]["Left"]["Spade"].GetString(), "Weak");
    EXPECT_STREQ(doc["Opponent_strength_table"]["Right"]["Heart"].GetString(), "Weak");

    const rapidjson::Value& sure = doc["Cards_with_player_for_sure"];
    EXPECT_EQ(keys(sure), (std::vector<std::string>{"Left", "Opposite", "Player", "Right", "all_round_details",
                                                     "last_played_details"}))
        << "no current_played_cards while the table is empty";
    // The expected text is built from the neighbour's actual hand, so the check holds for whatever
    // cards were dealt.
    EXPECT_EQ(text(sure, "Left", "Spade"),
              KnowledgeDump::getStringForSetOfCards(CardChoice::getCardsOfSuitType(CardSuitSpade, runner.seat(1)->hand)));
    EXPECT_STREQ(sure["all_round_details"].GetString(), "");
    EXPECT_EQ(keys(doc["Cards_with_player_may_have"]),
              (std::vector<std::string>{"Left", "Opposite", "Right", "update"}));
    // Opening beliefs: every card the seat does not hold may be the left neighbour's.
    std::string mayHaveSpades = text(doc["Cards_with_player_may_have"], "Left", "Spade");
    EXPECT_FALSE(mayHaveSpades.empty());

    // The logs are set directly on the manager. Their line breaks must survive being escaped into
    // the one-line text and parsed back.
    runner.manager()->roundLog = "round one\nround two\n";
    runner.manager()->lastRoundLog = "round two\n";
    runner.manager()->tableCards.pushBack(P::card("AS"));
    runner.manager()->tableCards.pushBack(P::card("10S"));
    // A parsed document is a snapshot, so a new dump is needed to see the changed table.
    const rapidjson::Document later = parse(seat->captureJsonResponse());
    EXPECT_STREQ(later["Cards_with_player_for_sure"]["all_round_details"].GetString(), "round one\nround two\n");
    EXPECT_STREQ(later["Cards_with_player_for_sure"]["last_played_details"].GetString(), "round two\n");
    // Cards appear in the order they were laid, each as suit and number in braces with a space in
    // front.
    EXPECT_STREQ(later["Cards_with_player_for_sure"]["current_played_cards"].GetString(), " {SpadeA} {Spade10}");
    // These two cards were made for the test and not dealt, so they are taken off the table again
    // before the runner is destroyed.
    runner.manager()->tableCards.clear();
}

// With two players there is a single opponent, and the sections name it differently: Opposite in
// the strength table, Left among the sure cards. The may-have section lists no opponent at all.
TEST_F(KnowledgeDumpTest, TwoActivePlayers) {
    BotGameRunner::Options options;
    options.levels = {2, 2};
    options.banners = false;
    BotGameRunner runner(options);
    ASSERT_NE(runner.manager(), nullptr);
    PlayerAssistanceAI* seat = PlayerAssistanceAI::create(GameModeBot, 2, runner.seat(0)->getRecord());
    seat->setLeftRightPlayer(runner.seat(0)->leftPlayer, runner.seat(0)->rightPlayer);
    const rapidjson::Document doc = parse(seat->captureJsonResponse());
    EXPECT_EQ(keys(doc["Opponent_strength_table"]), std::vector<std::string>{"Opposite"});
    EXPECT_EQ(keys(doc["Cards_with_player_may_have"]), std::vector<std::string>{"update"});
    EXPECT_EQ(keys(doc["Cards_with_player_for_sure"]),
              (std::vector<std::string>{"Left", "Player", "all_round_details", "last_played_details"}))
        << "positions the table does not have are left out";
}

// Each hand is written as four brace groups in the order spades, hearts, clubs, diamonds, with
// numbers for the face cards.
TEST_F(KnowledgeDumpTest, DealtHands) {
    VNCardDistributor* dealer = VNCardDistributor::getInstance();
    ASSERT_TRUE(dealer->distributeTheCards(3));
    const engine::ValueMap dealt = KnowledgeDump::getDistributedCardsDetails();
    // In a three-player deal this position is still listed, with four empty groups, while Opposite
    // is absent altogether.
    EXPECT_EQ(dealt.at("Right").asString(), "SHCD -> {},{},{},{}");
    const CardList& first = dealer->getSeatCards(1);
    std::string expected = "SHCD -> {";
    for (int suit = 1; suit <= 4; ++suit)
        expected += (suit > 1 ? "},{" : "") +
                    KnowledgeDump::getStringNumberForSetOfCards(CardChoice::getCardsOfSuitType(suit, first));
    EXPECT_EQ(dealt.at("Player").asString(), expected + "}");
    EXPECT_EQ(dealt.count("Opponent"), 1u);
    EXPECT_EQ(dealt.count("Opposite"), 0u);
    // The distributor is one shared instance, so the hands are cleared to keep them from reaching
    // later tests.
    dealer->clearSeatCards();
}

}  // namespace
