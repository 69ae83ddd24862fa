/*
 * Checks the records a table is built from: seat records sort by room id, a copied detail is
 * independent of its source, and a game-state record keeps its cards alive after the autorelease
 * pool is emptied. TearDown empties the pool again, so records made in one test do not pile up
 * into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/card_played_response.h"
#include "platform/engine/AutoreleasePool.h"

namespace {

class SeatRecordsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(SeatRecordsTest, RecordsSortByRoomPlayerId) {
    std::vector<PlayerProperties*> records;
    for (int id : {12, 7, 30}) {
        PlayerProperties* record = PlayerProperties::create();
        record->buddyDetail.roomPlayerId = id;
        records.push_back(record);
    }
    // The comparator has to be a strict ordering, false for equal ids, or the sort's result is
    // undefined.
    std::stable_sort(records.begin(), records.end(), PlayerProperties::sortByPlayerRoomId);
    std::vector<int> ids;
    for (const PlayerProperties* r : records) ids.push_back(r->buddyDetail.roomPlayerId);
    EXPECT_EQ(ids, (std::vector<int>{7, 12, 30}));
}

TEST_F(SeatRecordsTest, ALocalDetailCopiedIntoARecordStaysTheSettingsStoresOwn) {
    BuddyDetail mine;
    mine.userId = 991;
    mine.name = "Me";
    PlayerProperties* record = PlayerProperties::create();
    record->buddyDetail = mine;
    record->buddyDetail.userId = 0;  // the local seat of a bot game plays as id 0
    EXPECT_EQ(mine.userId, 991u);
    EXPECT_EQ(record->buddyDetail.name, "Me");
}

TEST_F(SeatRecordsTest, AGameStateRecordOwnsItsCardsAndAlwaysHasACardPlayed) {
    card_played_response state;
    ASSERT_NE(state.card_played, nullptr);
    EXPECT_EQ(state.card_played->number, 0);
    EXPECT_EQ(state.card_played->ownerId, -1);
    CardProperties* ace = CardProperties::createWithWireCode("14-1");
    ace->ownerId = 57;
    state.cards_on_table.pushBack(ace);
    state.setCardPlayed(CardProperties::createWithWireCode("10-3"));
    CardBorrowRequest* request = CardBorrowRequest::create(4, 9);
    request->card_received.pushBack(CardProperties::createWithWireCode("2-2"));
    state.cardRequests.pushBack(request);
    // Emptying the pool drops its references, so the reads below only work if the lists,
    // setCardPlayed and the request hold their own. The expected ids follow 13 * (suit - 1) +
    // number - 1 from a number-suit code: 10-3 gives 26 + 9 = 35, and 2-2 gives 13 + 1 = 14.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(state.cards_on_table.at(0)->cardId, 13);
    EXPECT_EQ(state.cards_on_table.at(0)->ownerId, 57);
    EXPECT_EQ(state.card_played->cardId, 35);
    EXPECT_EQ(state.cardRequests.at(0)->card_received.at(0)->cardId, 14);
    EXPECT_EQ(state.cardRequests.at(0)->requested_to, 9);
}

}  // namespace
