#pragma once

#include <string>

namespace engine {
namespace ui {

class TextField;

// The keyboard: at most one text field takes typed text at a time. The host
// (or a test) types through this singleton; attaching another field detaches
// the one before.
class TextInput {
public:
    static TextInput* getInstance();

    TextField* getAttachedField() const { return attached_; }
    void insertText(const std::string& text);
    void deleteBackward();
    // The keyboard was closed: the attached field detaches.
    void closeKeyboard();

private:
    friend class TextField;
    void attach(TextField* field);
    void detach(TextField* field, bool notifyListener);

    TextField* attached_ = nullptr;  // not retained; the field detaches as it goes
};

}  // namespace ui
}  // namespace engine
