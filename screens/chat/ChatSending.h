#pragma once

#include <functional>

#include "ui/ScreenBindings.h"

class CommonPopup;
class LoadingIndicatorLayer;

// The chat screens' send button: `send` runs at once while the chat channel
// is connected. Otherwise the player is asked to connect first; once the
// channel connects `send` runs, and a failed connection is told. Nothing
// typed is lost on the way: only `send` takes the text. The lifeline is the
// screen's: a connection that ends after the screen went does nothing.
void sendOrConnect(CommonPopup* popup, LoadingIndicatorLayer* indicator, const screen::Lifeline& lifeline,
                   std::function<void()> send);
