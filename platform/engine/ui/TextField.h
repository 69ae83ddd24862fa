#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

enum class TextFieldEventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };

// An editable line of text. A released touch attaches it to the keyboard
// (TextInput); typed text then arrives through insertText and
// deleteBackward. While empty it shows its placeholder. A maximum length,
// when set, counts characters, so multi-byte text is cut between characters.
// Drawn as what it shows, from its left edge and in the middle of its height.
class TextField : public Widget, public PixelDrawable {
public:
    using Callback = std::function<void(Ref* sender, TextFieldEventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;

    // Sets the text without events (cut to the maximum length).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;

    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // What is shown: the text (dots in password mode) or the placeholder.
    std::string getDisplayedText() const;

    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }

    // 0 = no limit.
    void setMaxLength(std::size_t characters);
    std::size_t getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled) { password_ = enabled; }
    bool isPasswordEnabled() const { return password_; }

    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

    // Keyboard side. insertText takes what fits under the maximum length
    // (a line break ends the typing: the keyboard closes); nothing fitting
    // means no event.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }
    void insertText(const std::string& text);
    void deleteBackward();

protected:
    TextField() = default;
    ~TextField() override;
    void releaseUpEvent() override;

private:
    void notify(TextFieldEventType type);
    friend class TextInput;
    void setAttached(bool attached, bool notifyListener);

    std::string text_;
    std::string placeholder_;
    Color4B placeholderColor_{166, 166, 166, 255};
    Color4B textColor_{255, 255, 255, 255};
    std::string fontName_;
    float fontSize_ = 20.0f;
    std::size_t maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    Callback callback_;
};

}  // namespace ui
}  // namespace engine
