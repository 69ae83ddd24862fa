#pragma once

#include <vector>

#include "bench/support/ScreenOpening.h"

// The saved-room screens as the screen-opening benchmark opens them: the
// saved rooms screen showing three rooms and two create rows, and the room
// creation screen for a new room and for a saved one, with eight friends
// to choose from.
namespace benchsupport {

std::vector<ScreenCase> roomScreenCases();

}  // namespace benchsupport
