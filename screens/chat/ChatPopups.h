#pragma once

#include <functional>
#include <string>

class CommonPopup;

// The pop-ups of the chat screens, shown on the running screen's common
// pop-up or on the one a chat window was given.
namespace chatpopup {

// A one-button message ("OKAY"), the chat screens' way of telling a failure.
void tell(CommonPopup* popup, const std::string& title, const std::string& text);
// A yes/no question that holds the pop-up (type 1) until it is answered:
// nothing when the pop-up is missing or a message that may not be covered
// is on it. False when it was not shown.
bool ask(CommonPopup* popup, const std::string& title, const std::string& text, std::function<void()> onYes);
// The running screen's pop-up, when the running scene is a screen.
CommonPopup* runningScreenPopup();

}  // namespace chatpopup
