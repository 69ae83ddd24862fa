/*
 * Logs each message and passes it on to the one handler set for the process, if there is one.
 */
#include "platform/engine/MessageBox.h"

#include "platform/engine/Log.h"

namespace engine {

namespace {
MessageBoxHandler& handler() {
    static MessageBoxHandler current;
    return current;
}
}  // namespace

void setMessageBoxHandler(MessageBoxHandler next) { handler() = std::move(next); }

void messageBox(const std::string& text, const std::string& title) {
    log("message box: %s: %s", title.c_str(), text.c_str());
    // The order changes here: messageBox takes the text first, the handler the title first.
    if (handler()) handler()(title, text);
}

}  // namespace engine
