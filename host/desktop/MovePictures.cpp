/*
 * Watches the count of cards played and saves a picture of the table once each new card has had
 * time to land.
 */
#include "host/desktop/MovePictures.h"

#include <cstdio>

#include "table/GameScene.h"
#include "table/TableWatch.h"

namespace desktop {

namespace {
// A played card's flight onto the table, and a frame more.
constexpr double kLandingSeconds = 0.55;
}  // namespace

MovePictures::MovePictures(const std::string& folder) : roll_(folder, "move") {}

void MovePictures::frame(const TableWatch& watch, double now) {
    // Card 7 at 10.0 s is due at 10.55; if card 8 comes at 10.3, picture 7 is taken then.
    if (watch.cardsPlayed() != seen_) {
        if (pending_ > 0) take(watch);
        seen_ = watch.cardsPlayed();
        pending_ = seen_;
        since_ = now;
    } else if (pending_ > 0 && now - since_ >= kLandingSeconds) {
        take(watch);
    }
}

void MovePictures::finish(const TableWatch& watch) {
    if (pending_ > 0) take(watch);
}

void MovePictures::take(const TableWatch& watch) {
    if (!roll_.take(watch.table(), pending_) && !failed_) {
        std::fprintf(stderr, "donkey: no picture saved: %s\n", roll_.error().c_str());
        failed_ = true;
    }
    // Cleared after a failure too, so no picture is retried.
    pending_ = 0;
}

}  // namespace desktop
