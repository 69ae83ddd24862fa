/*
 * Turns a finished game into one call that opens the result screen. showResult latches shown_,
 * takes the local seat's rank from localPosition, has the player details refreshed, and only then
 * passes on the position, seat count and mode.
 */
#include "table/VNScoreManager.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "table/VNPlayer.h"

std::unique_ptr<VNScoreManager> VNScoreManager::create(GameMode mode,
                                                       const engine::Vector<VNPlayer*>& seats,
                                                       const TableHooks* hooks) {
    auto keeper = std::make_unique<VNScoreManager>();
    keeper->mode_ = mode;
    keeper->seats_ = seats;
    keeper->hooks_ = hooks;
    return keeper;
}

int VNScoreManager::localPosition() {
    std::vector<VNPlayer*> byRank(seats_.begin(), seats_.end());
    // Works on a copy, so seats_ keeps its seating order; seats the comparison treats as equal
    // stay in that order.
    std::stable_sort(byRank.begin(), byRank.end(), VNPlayer::sortByPlayerRank);
    for (VNPlayer* seat : byRank) {
        if (seat->getPlayerType() == PlayerTypeLocal) return seat->rank;
    }
    return 0;
}

void VNScoreManager::showResult() {
    // The result screen opens once, whichever end path asks first.
    if (shown_) {
        engine::log("VNScoreManager: result already shown");
        return;
    }
    // Set before the hooks run, so a hook that calls back into showResult stops at the check
    // above.
    shown_ = true;
    bool haveLocal = false;
    for (const VNPlayer* seat : seats_) haveLocal = haveLocal || seat->getPlayerType() == PlayerTypeLocal;
    const int position = localPosition();
    if (haveLocal && hooks_ && hooks_->refreshPlayerDetails) hooks_->refreshPlayerDetails();
    if (hooks_ && hooks_->showResult) hooks_->showResult(position, static_cast<int>(seats_.size()), mode_);
}
