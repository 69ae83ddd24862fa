/*
 * This test plays whole card games through SocketServerHandler against the test server, once each
 * with two, three and four seats. setUpRoom creates the room and publishes our identity, the
 * channel connects and joins, and onRecord answers each record that gives us the turn with a card
 * from legalCard. The records pile up until over() sees the end of the game, and then they are
 * checked in order for numbering and for a complete deck. The identity must be in place before the
 * channel is created.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "online/ChannelServices.h"
#include "online/SocketServerHandler.h"
#include "tests/online/ChannelFixture.h"
#include "tests/support/GameServerControl.h"

using testsupport::pumpUntil;

namespace {

// Either flag closes the round. The table may still hold the finished pile in such a record, so
// callers must not read a led suit from it.
bool endsRound(const card_played_response& r) { return r.show_result || r.is_cut; }

const PlayerProperties* handEntry(const card_played_response& r, int roomId) {
    for (const PlayerProperties* p : r.player_cards)
        if (p->buddyDetail.roomPlayerId == roomId) return p;
    return nullptr;
}

// The card this player sends: the first one that follows the led suit, or
// any when it holds none.
CardProperties* legalCard(const card_played_response& r, int roomId) {
    // A missing seat or an empty hand gives null, and onRecord then sends nothing.
    const PlayerProperties* mine = handEntry(r, roomId);
    if (!mine || mine->cards.empty()) return nullptr;
    // The first card on the table sets the suit. With a heart led, a hand of club, heart, heart
    // plays its first heart, and a hand of clubs plays its first club. After a closed round we
    // lead, so the front card will do.
    if (!endsRound(r) && !r.cards_on_table.empty()) {
        const CardSuitType led = r.cards_on_table.front()->suit;
        for (CardProperties* c : mine->cards)
            if (c->suit == led) return c;
    }
    return mine->cards.front();
}

// The library's own game-room channel against the test server's game: the
// records it reads are the contract between the two.
class GameRoomPlayTest : public channeltest::ChannelTest {
protected:
    void TearDown() override {
        // Releases the channel while the base fixture is still up. A failed ASSERT leaves the test
        // before its own reset, and this one then does the work.
        channel.reset();
        ChannelTest::TearDown();
    }

    rapidjson::Document control(const std::string& what, const std::string& body) {
        return testsupport::GameServerControl(testServer()).call(what, body);
    }

    // A room of `seats` with user 42 and the server's players in the other
    // seats; the channel joins it as user 42.
    void setUpRoom(int seats, int seed) {
        rapidjson::Document d =
            control("game", R"({"users":[42],"fillers":true,"filler_delay":0,"seats":)" + std::to_string(seats) +
                                R"(,"seed":)" + std::to_string(seed) + "}");
        ASSERT_TRUE(d.IsObject() && d.HasMember("room_id") && d.HasMember("players"));
        const int roomId = d["room_id"].GetInt();
        for (const auto& p : d["players"].GetArray())
            if (std::string(p["user_id"].GetString()) == "42") ours = p["room_user_id"].GetInt();
        ASSERT_GT(ours, 0);
        // Copied to a local so the lambda holds plain values and not the fixture: it is stored in
        // a singleton that outlives this test.
        const int me = ours;
        ChannelServices::getInstance()->identity = [roomId, me]() {
            ChannelServices::Identity id;
            id.userId = kUserId;
            id.accessToken = "token-42";
            id.roomId = roomId;
            id.roomPlayerId = me;
            return id;
        };
    }

    // Plays our seat from every record that gives us the turn.
    void onRecord(std::shared_ptr<card_played_response> r) {
        records.push_back(r);
        // The game is over when all seats but one have finished: with four seats, 3 + 1 >= 4. No
        // card is sent then, even if the record names our seat.
        if (r->current_turn_room_player_id != ours || r->player_finished.size() + 1 >= seatCount) return;
        if (CardProperties* card = legalCard(*r, ours)) channel->sendCardPropertieToSocket(card);
    }

    bool over() const {
        return !records.empty() && endsRound(*records.back()) &&
               records.back()->player_finished.size() + 1 >= seatCount;
    }

    std::shared_ptr<SocketServerHandler> channel;
    std::vector<std::shared_ptr<card_played_response>> records;
    int ours = 0;
    std::size_t seatCount = 0;
};

TEST_F(GameRoomPlayTest, OurChannelPlaysWholeGamesAndEveryRecordIsReadInOrder) {
    for (int seats : {2, 3, 4}) {
        SCOPED_TRACE("seats " + std::to_string(seats));
        records.clear();
        ours = 0;
        seatCount = static_cast<std::size_t>(seats);
        setUpRoom(seats, 40 + seats);
        bool connected = false;
        channel = SocketServerHandler::create([&connected] { connected = true; });
        ASSERT_TRUE(pumpUntil([&] { return connected; }));
        // Set before joining so that no play is missed. The join reply and later plays feed the
        // same list, which is why ids are expected to run 0, 1, 2 without a gap.
        channel->cardPlayedListener = [this](std::shared_ptr<card_played_response> r) { onRecord(std::move(r)); };
        channel->sendJoinRoomRequest([this](std::shared_ptr<card_played_response> r) { onRecord(std::move(r)); });
        ASSERT_TRUE(pumpUntil([&] { return over(); }, 20.0)) << records.size() << " records";

        EXPECT_FALSE(logged("card_played refused"));
        // Cards from rounds that ended without a cut; they are in no hand and on no table
        // afterwards.
        std::set<int> folded;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const card_played_response& r = *records[i];
            EXPECT_EQ(r.response_id, static_cast<int>(i));
            EXPECT_FALSE(r.resync) << "record " << i;
            EXPECT_EQ(r.player_cards.size(), seatCount);
            // Every card once: hands, the table (a cut's pile is in the
            // taker's hand already) and what was folded away before.
            std::multiset<int> ids(folded.begin(), folded.end());
            for (const PlayerProperties* p : r.player_cards)
                for (const CardProperties* c : p->cards) ids.insert(c->cardId);
            if (!r.is_cut)
                for (const CardProperties* c : r.cards_on_table) ids.insert(c->cardId);
            EXPECT_EQ(ids.size(), 52u) << "record " << i;
            // The multiset counts cards and the set counts different ones. One card doubled and
            // another lost would still give 52 above, but only 51 here.
            EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 52u) << "record " << i;
            // Folded only after this record was counted, because its table still shows these cards
            // and they would be counted twice.
            if (r.show_result && !r.is_cut)
                for (const CardProperties* c : r.cards_on_table) folded.insert(c->cardId);
        }
        const card_played_response& last = *records.back();
        EXPECT_NE(handEntry(last, last.current_turn_room_player_id), nullptr)
            << "the last record names a seat for the turn";
        channel->disconnectSocket();
        channel.reset();
    }
}

}  // namespace
