#pragma once

#include <vector>

#include "bench/support/ScreenOpening.h"

// The friends' screens as the screen-opening benchmark opens them: the
// friends and invite screen and quick buddy play, each with 30 friends who
// play (the social-network manager's list, no pictures), signed in to the
// social network.
namespace benchsupport {

std::vector<ScreenCase> friendScreenCases();

}  // namespace benchsupport
