/*
 * Routes typed text to the one attached field and drops it when there is none. Fields attach and
 * detach themselves through the private methods, and closeKeyboard goes through the field so that
 * its listener is told.
 */
#include "platform/engine/ui/TextInput.h"

#include "platform/engine/ui/TextField.h"

namespace engine {
namespace ui {

TextInput* TextInput::getInstance() {
    static TextInput instance;
    return &instance;
}

void TextInput::insertText(const std::string& text) {
    if (attached_ != nullptr) {
        attached_->insertText(text);
    }
}

void TextInput::deleteBackward() {
    if (attached_ != nullptr) {
        attached_->deleteBackward();
    }
}

void TextInput::closeKeyboard() {
    if (attached_ != nullptr) {
        attached_->detachWithIME();
    }
}

void TextInput::attach(TextField* field) {
    if (attached_ == field) {
        return;
    }
    if (attached_ != nullptr) {
        TextField* previous = attached_;
        // Cleared before the previous field is told, so a detach called from its listener finds
        // nothing to do.
        attached_ = nullptr;
        previous->setAttached(false, true);
    }
    attached_ = field;
}

void TextInput::detach(TextField* field, bool notifyListener) {
    // A field that has already lost the keyboard can't detach the one that took over.
    if (attached_ != field) {
        return;
    }
    attached_ = nullptr;
    field->setAttached(false, notifyListener);
}

}  // namespace ui
}  // namespace engine
