#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Node.h"
#include "table/HeadlessTable.h"
#include "table/OpponentPlayer.h"
#include "table/RoundResult.h"
#include "table/VNGameManager.h"
#include "tests/table/online/LocalTestSeat.h"

// A headless online table: the local seat (room id 20) and remote seats,
// fed with game-state records that the test writes. Records are written
// as the server would send them: hands after the move, the table before a
// finished round is cleared.
class OnlineTable {
public:
    using Hands = std::vector<std::pair<int, std::vector<std::string>>>;  // room id, wire codes
    using Table = std::vector<std::pair<std::string, int>>;               // wire code, room id

    static constexpr int kLocalId = 20;

    OnlineTable();
    ~OnlineTable();

    // Joins with these hands (the first leader is `leader`) and runs the deal.
    bool join(const Hands& hands, int leader, bool withBanners = true, bool runDeal = true);

    static std::shared_ptr<card_played_response> record(int responseId, int mover, const std::string& played,
                                                        int next, const Table& table, const Hands& hands,
                                                        bool cut = false, bool foldAway = false,
                                                        int roundStart = 0, int round = 1);

    void advance(float seconds);
    // Steps frame by frame until the deal has ended.
    void finishDeal();
    VNGameManager& manager() { return *manager_; }
    LocalTestSeat* local() const;
    OpponentPlayer* remote(int roomId) const;
    VNPlayer* seatOf(int roomId) const;
    std::vector<std::string> handOf(int roomId) const;  // sorted wire codes
    std::vector<std::string> table() const;              // "code@seat" in order
    // True when every hand and the table equal the record's.
    bool agreesWith(const card_played_response& record, std::string* why) const;

    std::vector<std::string> sent;  // "card:14-1", "borrow:31"
    std::vector<TablePopupMessage> popups;
    int resyncRequests = 0;
    int leaves = 0;
    int channelClosed = 0;
    int mainMenus = 0;
    RoundResult* banners = nullptr;
    // Seat 0 is the table's real local seat in place of the test stand-in.
    bool realLocalSeat = false;
    engine::Node* root = nullptr;

private:
    HeadlessTable table_;  // the records come from the join reply
    std::unique_ptr<VNGameManager> manager_;
};
