#pragma once

#include <string>

#include "host/desktop/PictureRoll.h"

class TableWatch;

namespace desktop {

// `--autoplay --snap-dir`: the table after each move, "move-NNNN.png" for
// the N-th card played. A card is pictured once it has landed, or as the
// next card goes when that comes sooner; a picture that cannot be saved is
// told once and the game plays on.
class MovePictures {
public:
    explicit MovePictures(const std::string& folder);
    // Once a frame, with the game's virtual time.
    void frame(const TableWatch& watch, double now);
    // The game is over: the last card's picture if it is still due.
    void finish(const TableWatch& watch);
    int taken() const { return roll_.taken(); }

private:
    void take(const TableWatch& watch);

    PictureRoll roll_;
    int seen_ = 0;
    int pending_ = 0;
    double since_ = 0;
    bool failed_ = false;
};

}  // namespace desktop
