#pragma once

#include <vector>

#include "bench/support/ScreenOpening.h"

// The chat screens as the screen-opening benchmark opens them: the inbox
// with a few partners, the inbox with 200 partners and a full stored
// conversation with each, and the chat window's history view on a screen.
namespace benchsupport {

std::vector<ScreenCase> chatScreenCases();

}  // namespace benchsupport
