#pragma once

#include "tests/support/PlainScreen.h"

namespace engine {
class Node;
}

namespace onlinetest {

// A screen with nothing on it but its pop-up and loading indicator.
using BareScreen = testsupport::PlainScreen;

// A 1024 x 768 view and the resolution worked out for it, as the host gives
// before the first screen.
void useTestView();
// A new bare screen made the running one, one frame on.
BareScreen* showBareScreen();
// A finger's tap on the middle of `node`.
void tapMiddle(engine::Node* node);

}  // namespace onlinetest
