#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerProperties.h"
#include "table/GameTypes.h"
#include "table/VNGameManager.h"

class RoundResult;

namespace engine {
class Node;
class Scene;
}  // namespace engine

// A table without its screen, for games run headless (computer-seat games,
// the table's tests and benchmarks): the engine's director reset and running
// a scene of its own, a root node for the seats and card sprites, the
// round-result banners when wanted, and one record per seat dealt by the
// shared random engine seeded with `seed` (or holding the given hands). The
// controller is made from them by start(); the destructor drops it before
// the nodes it uses, resets the director and empties the release pool.
class HeadlessTable {
public:
    struct Options {
        std::uint32_t seed = 1;
        // 0 with no hands: no records and no deal (the records come from
        // elsewhere, as an online join reply's do).
        int seats = 4;
        bool banners = true;
        // Hands as wire codes in place of a shuffled deal (their count is the seat count).
        std::vector<std::vector<std::string>> hands;
        // Seat i is named prefix + i.
        std::string namePrefix = "Seat ";
    };

    explicit HeadlessTable(const Options& options);
    ~HeadlessTable();
    HeadlessTable(const HeadlessTable&) = delete;
    HeadlessTable& operator=(const HeadlessTable&) = delete;

    int seatCount() const { return static_cast<int>(records_.size()); }
    const PlayerRecordList& records() const { return records_; }
    engine::Scene* scene() const { return scene_; }
    engine::Node* root() const { return root_; }
    RoundResult* banners() const { return banners_; }
    // The round-result banners, made now when the options left them out.
    RoundResult* addBanners();

    // A game on the device from the records; null (logged) when it cannot be set up.
    VNGameManager* start(GameMode mode, BotLevel level, VNGameManager::Services services);
    VNGameManager* manager() const { return manager_.get(); }

private:
    engine::Scene* scene_ = nullptr;  // retained
    engine::Node* root_ = nullptr;
    RoundResult* banners_ = nullptr;
    PlayerRecordList records_;
    std::unique_ptr<VNGameManager> manager_;
};
