#pragma once

#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "platform/engine/Vector.h"
#include "table/RoundResultDetail.h"

class GameScene;
class VNGameManager;
class VNPlayer;

namespace desktop {

// What happens at a table, as lines of text, read from the controller and
// its round-result banners between frames: every card played, each round's
// result as its banner plays (a fold-away, a cut and who takes the pile, a
// borrowed hand shown), and each seat going out. The lines hold no timings,
// so a seeded game always reads the same.
class TableWatch {
public:
    TableWatch() = default;
    ~TableWatch() { attach(nullptr); }
    TableWatch(const TableWatch&) = delete;
    TableWatch& operator=(const TableWatch&) = delete;

    // Starts watching a table screen (null stops); what is already there
    // counts as seen. The screen is kept alive while watched, so the last
    // moves can still be read after it has been replaced.
    void attach(GameScene* table);
    GameScene* table() const { return table_; }
    // The lines since the last poll; poll once a frame or more often.
    std::vector<std::string> poll();
    VNGameManager* manager() const;
    // Cards played since attach.
    int cardsPlayed() const { return played_; }

    // "seat 2 (Ana)".
    static std::string seatName(const VNPlayer* seat, int index);

private:
    std::string seat(int index) const;
    std::string describe(const RoundResultDetail& detail) const;

    GameScene* table_ = nullptr;  // retained while watched
    CardList seen_;                              // the table's cards as last read
    engine::Vector<RoundResultDetail*> banner_;  // the banner last read (0 or 1)
    std::vector<bool> out_;
    int played_ = 0;
};

}  // namespace desktop
