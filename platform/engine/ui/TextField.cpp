/*
 * Holds the text being edited and changes it as the keyboard singleton delivers input. A release
 * inside the field attaches it through TextInput, which then forwards insertText and
 * deleteBackward here. The attached state lives on both sides, in TextInput's pointer and in
 * attached_, and attach and detach keep the two in step. Listeners hear of typing and attachment,
 * while setString and setMaxLength change the text silently.
 */
#include "platform/engine/ui/TextField.h"

#include "platform/engine/TextQuads.h"

#include "platform/engine/ui/TextInput.h"
#include "platform/engine/ui/Utf8.h"

namespace engine {
namespace ui {

TextField* TextField::create() {
    auto* field = new TextField();
    if (field->init()) {
        field->autorelease();
        return field;
    }
    delete field;
    return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (field != nullptr) {
        field->setPlaceHolder(placeholder);
        field->setFontName(fontName);
        field->setFontSize(fontSize);
    }
    return field;
}

TextField::~TextField() {
    // Clears the singleton's unretained pointer if it is this field. The listener isn't told,
    // since it would receive an object already being destroyed.
    TextInput::getInstance()->detach(this, false);
}

bool TextField::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void TextField::setString(const std::string& text) {
    text_ = maxLength_ > 0 ? Utf8::prefix(text, maxLength_) : text;
}

std::size_t TextField::getStringLength() const {
    return Utf8::length(text_);
}

std::string TextField::getDisplayedText() const {
    if (text_.empty()) {
        return placeholder_;
    }
    // One asterisk per character, not per byte: "né" takes three bytes and shows as two.
    return password_ ? std::string(Utf8::length(text_), '*') : text_;
}

void TextField::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    if (maxLength_ > 0) {
        // The cut is permanent; raising the limit later doesn't bring the lost characters back.
        text_ = Utf8::prefix(text_, maxLength_);
    }
}

void TextField::notify(TextFieldEventType type) {
    if (callback_) {
        // The copy lets a listener replace itself without destroying the function that is running,
        // and the retain keeps the field alive if the listener removes it.
        const auto callback = callback_;
        retain();
        callback(this, type);
        release();
    }
}

void TextField::attachWithIME() {
    if (attached_) {
        return;
    }
    // TextInput switches first, so the previous field reports its detach before this one reports
    // its attach.
    TextInput::getInstance()->attach(this);
    setAttached(true, true);
}

void TextField::detachWithIME() {
    TextInput::getInstance()->detach(this, true);
}

void TextField::setAttached(bool attached, bool notifyListener) {
    if (attached_ == attached) {
        return;
    }
    attached_ = attached;
    if (notifyListener) {
        notify(attached ? TextFieldEventType::AttachWithIme : TextFieldEventType::DetachWithIme);
    }
}

void TextField::insertText(const std::string& text) {
    const size_t lineBreak = text.find('\n');
    // Without a line break, find gives npos and substr takes the whole input. Anything after a
    // break is dropped.
    std::string typed = text.substr(0, lineBreak);
    if (maxLength_ > 0) {
        const std::size_t have = Utf8::length(text_);
        // With a limit of 5 and 3 characters present, "abcd" is cut to "ab". The comparison also
        // keeps the unsigned subtraction from wrapping.
        typed = have >= maxLength_ ? std::string() : Utf8::prefix(typed, maxLength_ - have);
    }
    if (!typed.empty()) {
        text_ += typed;
        notify(TextFieldEventType::InsertText);
    }
    // Comes after the insertion, so for "ab\n" the listener gets InsertText and then
    // DetachWithIme.
    if (lineBreak != std::string::npos) {
        detachWithIME();
    }
}

void TextField::deleteBackward() {
    if (text_.empty()) {
        return;
    }
    text_ = Utf8::dropLast(text_);
    notify(TextFieldEventType::DeleteBackward);
}

void TextField::releaseUpEvent() {
    // The listeners called by the base may remove the field, which attachWithIME still needs
    // afterwards.
    retain();
    Widget::releaseUpEvent();
    attachWithIME();
    release();
}


void TextField::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    appendWidgetText(*this, getDisplayedText(), fontName_, fontSize_, text_.empty() ? placeholderColor_ : textColor_,
                     Rect(Vec2::zero(), getContentSize()), TextHAlignment::LEFT, TextVAlignment::CENTER, toCanvas,
                     out);
}

}  // namespace ui
}  // namespace engine
