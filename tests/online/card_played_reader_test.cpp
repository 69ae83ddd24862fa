/*
 * Gives JSON texts to CardPlayedReader and checks the record, the error text and the counter of
 * response ids. A read ends either in a complete record or in null with an error. An accepted
 * message that has an id moves the counter to one past it, while a refused message leaves the
 * counter alone. The tests need neither server nor screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/CardPlayedReader.h"
#include "platform/engine/AutoreleasePool.h"

namespace {

// The arrays every message carries, empty.
const std::string kArrays = R"("player_finished":[],"player_cards":[],"cards_on_table":[])";

// Adds the three required arrays, so that a test spells out just the members it is about. The
// comma depends on `members`: an empty string must not leave a leading comma, which would be
// broken JSON.
std::string message(const std::string& members) {
    return "{" + members + (members.empty() ? "" : ",") + kArrays + "}";
}

class CardPlayedReaderTest : public testing::Test {
protected:
    // No frame loop runs in these tests to empty the pool, so objects left there by a read are
    // released here.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    // Works on the fixture's own counter and error, so reads within one test build on each other
    // as the messages of one game do.
    std::shared_ptr<card_played_response> read(const std::string& text) {
        return CardPlayedReader::read(text, expected, error);
    }
    // The response id the next message should carry; a read changes it in place.
    int expected = 0;
    std::string error;
};

// Id 0 meets a counter of 0, so no resync is flagged. Card codes are number, dash, suit: "14-1" is
// the ace of spades.
TEST_F(CardPlayedReaderTest, ReadsEveryKeyOfAFullMessage) {
    const std::string text = R"({"response_id":0,"round_start_player_id":11,"last_turn_room_player_id":12,
        "current_turn_room_player_id":13,"round_id":4,"card_played":"14-1","show_result":true,"is_cut":false,
        "request_card_list":[{"request_from":1,"requested_to":2}],
        "player_finished":[5,6],
        "player_cards":[{"player_id":57,"card_list":["2-3","10-4"]},{"player_id":58,"card_list":[]}],
        "cards_on_table":[{"cardThrown":"14-1","playerId":57}]})";
    auto r = read(text);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->round_start_player_id, 11);
    EXPECT_EQ(r->last_turn_room_player_id, 12);
    EXPECT_EQ(r->current_turn_room_player_id, 13);
    EXPECT_EQ(r->round_id, 4);
    EXPECT_TRUE(r->show_result);
    EXPECT_FALSE(r->is_cut);
    EXPECT_FALSE(r->resync);
    EXPECT_FALSE(r->mismatchFound);
    EXPECT_TRUE(r->card_played->isAceOfSpades());
    // The message does not say who owns this card, so the owner stays -1. A card on the table gets
    // its owner from playerId, 57 below.
    EXPECT_EQ(r->card_played->ownerId, -1);
    ASSERT_EQ(r->cardRequests.size(), 1u);
    EXPECT_EQ(r->cardRequests.at(0)->request_from, 1);
    // Entries of request_card_list name the two players but no cards, so the list of received
    // cards is there and empty.
    EXPECT_TRUE(r->cardRequests.at(0)->card_received.empty());
    EXPECT_EQ(r->player_finished, (std::vector<int>{5, 6}));
    ASSERT_EQ(r->player_cards.size(), 2u);
    EXPECT_EQ(r->player_cards.at(0)->buddyDetail.roomPlayerId, 57);
    ASSERT_EQ(r->player_cards.at(0)->cards.size(), 2u);
    EXPECT_EQ(r->player_cards.at(0)->cards.at(1)->getWireCode(), "10-4");
    ASSERT_EQ(r->cards_on_table.size(), 1u);
    EXPECT_TRUE(r->cards_on_table.at(0)->isAceOfSpades());
    EXPECT_EQ(r->cards_on_table.at(0)->ownerId, 57);
}

// Missing, null and empty scalars fall back to 0 or false instead of failing the read. A number
// may come as text, and a fraction is cut off, not rounded: 7.9 gives 7.
TEST_F(CardPlayedReaderTest, ScalarPresenceRules) {
    struct Case {
        const char* members;
        int roundId;
        bool showResult;
        bool isCut;
        int cardNumber;
    } cases[] = {
        {R"("round_id":"7")", 7, false, false, 0},
        {R"("round_id":"")", 0, false, false, 0},
        {R"("round_id":null)", 0, false, false, 0},
        {R"("round_id":7.9)", 7, false, false, 0},
        {R"("is_cut":true)", 0, false, true, 0},  // show_result absent stays false
        {R"("show_result":false)", 0, false, false, 0},
        {R"("card_played":"")", 0, false, false, 0},
        {R"("card_played":"9-2")", 0, false, false, 9},
    };
    for (const Case& c : cases) {
        auto r = read(message(c.members));
        ASSERT_TRUE(r) << c.members << ": " << error;
        EXPECT_EQ(r->round_id, c.roundId) << c.members;
        EXPECT_EQ(r->show_result, c.showResult) << c.members;
        EXPECT_EQ(r->is_cut, c.isCut) << c.members;
        // The card object exists even when the message names no card; its number 0 then says so.
        // Code reading the record can rely on that.
        ASSERT_TRUE(r->card_played) << c.members;
        EXPECT_EQ(r->card_played->number, c.cardNumber) << c.members;
    }
}

TEST_F(CardPlayedReaderTest, AffectedPlayersReplaceTheCardRequests) {
    const std::string two = R"("request_card_list":[{"request_from":1,"requested_to":2},{"request_from":3,"requested_to":4}])";
    auto plain = read(message(two));
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->cardRequests.size(), 2u);

    // The presence of the key decides, not its content: an empty list of affected players still
    // wipes the two requests read before it.
    auto emptied = read(message(two + R"(,"request_affected_players":[])"));
    ASSERT_TRUE(emptied) << error;
    EXPECT_TRUE(emptied->cardRequests.empty());

    auto withCards = read(message(
        two + R"(,"request_affected_players":[{"request_from":5,"requested_to":6,"card_received":["3-1","4-1"]}])"));
    ASSERT_TRUE(withCards) << error;
    // One entry is left, not three: the affected players take the place of the requests and are
    // not appended to them.
    ASSERT_EQ(withCards->cardRequests.size(), 1u);
    EXPECT_EQ(withCards->cardRequests.at(0)->request_from, 5);
    EXPECT_EQ(withCards->cardRequests.at(0)->requested_to, 6);
    EXPECT_EQ(withCards->cardRequests.at(0)->card_received.size(), 2u);
}

TEST_F(CardPlayedReaderTest, ResponseIdDrivesTheResyncFlag) {
    // The steps share one counter, so their order matters. An id equal to the counter is accepted,
    // a higher one is accepted with a resync, and a lower one is refused. After id 0 the counter
    // is 1; id 5 then leaves a gap and moves it to 6, and a second 6 arrives when 7 is due.
    struct Step {
        const char* members;
        bool accepted;
        bool resync;
        int expectedAfter;
    } steps[] = {
        {R"("response_id":0)", true, false, 1},
        {R"("round_id":3)", true, false, 1},      // no id: no check, counter kept
        {R"("response_id":5)", true, true, 6},    // a gap: resync
        {R"("response_id":6)", true, false, 7},
        {R"("response_id":6)", false, false, 7},  // repeated: refused, counter kept
        {R"("response_id":2)", false, false, 7},  // older: refused
        {R"("response_id":"7")", true, false, 8},
    };
    for (const Step& s : steps) {
        auto r = read(message(s.members));
        EXPECT_EQ(static_cast<bool>(r), s.accepted) << s.members << " " << error;
        // A refused message gives no record, so the resync column has no meaning in those rows.
        if (r) {
            EXPECT_EQ(r->resync, s.resync) << s.members;
        }
        EXPECT_EQ(expected, s.expectedAfter) << s.members;
    }
}

TEST_F(CardPlayedReaderTest, AJoinReplyRestartsTheNumbering) {
    // With 9 expected, id 0 would normally be refused as old. The last argument of read marks a
    // join reply, which is accepted, flagged for resync and sets the counter to 1.
    expected = 9;
    auto r = CardPlayedReader::read(message(R"("response_id":0)"), expected, error, true);
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->resync);
    EXPECT_EQ(expected, 1);
}

TEST_F(CardPlayedReaderTest, RefusesBrokenMessagesWholeAndKeepsTheCounter) {
    // Most rows break one thing in an otherwise readable message: a missing array, a wrong type,
    // an entry without a needed key, or a card outside the range, such as number 15 or suit 5.
    const char* broken[] = {
        "",
        "not json",
        "[1,2]",
        R"({"response_id":3,"player_cards":[],"cards_on_table":[]})",                     // no player_finished
        R"({"response_id":3,"player_finished":[],"cards_on_table":[]})",                  // no player_cards
        R"({"response_id":3,"player_finished":[],"player_cards":[]})",                    // no cards_on_table
        R"({"response_id":3,"player_finished":{},"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":3,"player_finished":["x"],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":3,"player_finished":[],"player_cards":[{"card_list":[]}],"cards_on_table":[]})",
        R"({"response_id":3,"player_finished":[],"player_cards":[{"player_id":1}],"cards_on_table":[]})",
        R"({"response_id":3,"player_finished":[],"player_cards":[{"player_id":1,"card_list":["15-1"]}],"cards_on_table":[]})",
        R"({"response_id":3,"player_finished":[],"player_cards":[],"cards_on_table":[{"playerId":1}]})",
        R"({"response_id":3,"player_finished":[],"player_cards":[],"cards_on_table":[{"cardThrown":"2-5","playerId":1}]})",
        R"({"response_id":3,"player_finished":[],"player_cards":[],"cards_on_table":[7]})",
        R"({"response_id":3,"request_card_list":[{"request_from":1}],"player_finished":[],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":3,"request_card_list":5,"player_finished":[],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":3,"request_affected_players":[{"request_from":1,"requested_to":2}],"player_finished":[],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":"three","player_finished":[],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":1e300,"player_finished":[],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":3,"show_result":"maybe","player_finished":[],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":3,"card_played":14,"player_finished":[],"player_cards":[],"cards_on_table":[]})",
        R"({"response_id":3,"card_played":"ace","player_finished":[],"player_cards":[],"cards_on_table":[]})",
    };
    // With 2 expected, id 3 alone would be accepted as a gap and move the counter to 4. That it
    // stays at 2 shows that a fault found later in the message undoes nothing halfway: the counter
    // moves for whole messages only.
    expected = 2;
    for (const char* text : broken) {
        // Cleared so that an error left by the row before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(read(text)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(expected, 2) << text;
    }
}

TEST_F(CardPlayedReaderTest, RefusesDeepNestingAndHugeLists) {
    // The JSON is well formed, with 100000 arrays inside each other. A parser that calls itself
    // for each level could run out of stack, so the depth has to be refused, and the error has to
    // say so.
    std::string deep = R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "," + kArrays + "}";
    EXPECT_FALSE(read(deep));
    EXPECT_NE(error.find("deep"), std::string::npos);

    // All 1000 entries are valid numbers, so the length of the list is the one reason left to
    // refuse it.
    std::string many = R"({"player_finished":[)";
    for (int i = 0; i < 1000; ++i) many += (i ? ",1" : "1");
    many += R"(],"player_cards":[],"cards_on_table":[]})";
    EXPECT_FALSE(read(many));

    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(read(message(R"("note":"[[[[[[[[[[[[[[[[[[[[")"))) << error;
}

TEST_F(CardPlayedReaderTest, DescribesTheRecordForTheLog) {
    auto r = read(message(R"("response_id":0,"round_id":2,"card_played":"14-1","show_result":true)"));
    ASSERT_TRUE(r);
    const std::string text = CardPlayedReader::describe(*r);
    // Compares the beginning of the text and leaves open what follows. The parts are joined
    // without separators: id 0, round 2, card 14-1, then the note that the result is showing.
    EXPECT_EQ(text.rfind("CPR ID0RI 2CP 14-1Result Showing ", 0), 0u) << text;
}

}  // namespace
