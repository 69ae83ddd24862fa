#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform's own message box: a native alert over the game, outside the
// scene graph. A host shows it through the handler it sets (the desktop
// host prints it); without one the message is logged. Main thread.
using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;
void setMessageBoxHandler(MessageBoxHandler handler);

void messageBox(const std::string& text, const std::string& title);

}  // namespace engine
