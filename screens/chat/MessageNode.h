#pragma once

#include <string>

#include "screens/chat/ChatNode.h"

namespace engine {
namespace ui {
class Layout;
class Text;
}  // namespace ui
}  // namespace engine

// One text bubble of a conversation, the local player's or the partner's.
// A long press on the partner's bubble offers to report the message.
class MessageNode : public ChatNode {
public:
    static constexpr const char* kLayout = "MessageNode.csb";
    static constexpr std::size_t kLineBytes = 50;
    static constexpr float kLongPress = 1.01f;  // seconds
    static constexpr float kBoxPadding = 47.0f;
    static constexpr float kOneLineBoxHeight = 83.0f;
    static constexpr float kOneLineEntryHeight = 93.0f;
    static constexpr float kBoxExtraHeight = 30.0f;
    static constexpr float kEntryExtraHeight = 40.0f;
    static constexpr int kPrivateChatType = 1;  // the report's chat type

    // Null when the layout cannot be loaded.
    static MessageNode* create(bool mine, const std::string& text, const std::string& messageId);

    // The shown text: at most kLineBytes on one line, else cut into pieces
    // of at most kLineBytes (never inside a character), each ending with a
    // line break.
    static std::string lineText(const std::string& text);

    // The name beside the box, on the list's inner side ("You" for the
    // player's own), so that the words can be told apart in any reading.
    void setAuthor(const std::string& name);

    bool isMine() const { return mine_; }
    const std::string& getText() const { return text_; }
    const std::string& getMessageId() const { return messageId_; }
    engine::ui::Layout* getBox() const { return box_; }
    engine::ui::Text* getLabel() const { return label_; }
    engine::ui::Text* getAuthorLabel() const { return author_; }
    // The report question (a long press ends here).
    void showBlockUserPopup();

protected:
    MessageNode() = default;

private:
    bool initBubble(bool mine, const std::string& text, const std::string& messageId);

    bool mine_ = false;
    std::string text_;
    std::string messageId_;
    engine::ui::Layout* box_ = nullptr;  // in the loaded layout
    engine::ui::Text* label_ = nullptr;  // in the loaded layout
    engine::ui::Text* author_ = nullptr;  // in the loaded layout
};
