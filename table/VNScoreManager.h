#pragma once

#include <memory>

#include "platform/engine/Vector.h"
#include "table/GameTypes.h"
#include "table/TableHooks.h"

class VNPlayer;

// Opens the result screen at the end of a game with the local player's place.
class VNScoreManager {
public:
    static std::unique_ptr<VNScoreManager> create(GameMode mode, const engine::Vector<VNPlayer*>& seats,
                                                  const TableHooks* hooks);

    // Orders the seats by rank and hands the local player's rank (-1: lost,
    // 0 when there is no local seat) to the result screen.
    void showResult();
    // The position showResult reports, without opening anything.
    int localPosition();
    bool wasShown() const { return shown_; }

    VNScoreManager() = default;

private:
    GameMode mode_ = GameModeBot;
    engine::Vector<VNPlayer*> seats_;
    const TableHooks* hooks_ = nullptr;
    bool shown_ = false;
};
