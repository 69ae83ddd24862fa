#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Ref;
namespace ui {
class Text;
}
}  // namespace engine

// One line of the table chat: the sender's name, a colon and the text. A
// long press on another player's line offers to report the message.
class GroupMessageNode : public engine::Node {
public:
    static constexpr const char* kLayout = "GroupMessageNode.csb";
    static constexpr float kLongPress = 1.01f;  // seconds
    static constexpr int kNameLength = 10;
    static constexpr float kNameGap = 8.f;
    static constexpr float kLinePadding = 13.f;
    static constexpr int kTableChatType = 2;  // the report's chat type for a table line

    // `ownLine` is true for the local player's lines, which cannot be
    // pressed. Null when the layout cannot be loaded.
    static GroupMessageNode* create(const std::string& name, const std::string& text, int senderRoomId,
                                    bool ownLine);

    float getHeight() const { return height_; }
    int getSender() const { return sender_; }
    const std::string& getText() const { return text_; }
    const std::string& getMessageId() const { return messageId_; }
    void setMessageId(const std::string& id) { messageId_ = id; }
    std::int64_t getPressTime() const { return pressTime_; }
    engine::ui::Text* getNameLabel() const { return name_; }
    engine::ui::Text* getMessageLabel() const { return message_; }

private:
    GroupMessageNode() = default;
    bool initLine(const std::string& name, const std::string& text, int senderRoomId, bool ownLine);
    void onPress(engine::Ref* sender, engine::ui::TouchEventType type);
    void pressDelayEnded();
    void showReportPopup();

    float height_ = 0.f;
    std::int64_t pressTime_ = -1;
    int sender_ = 0;
    std::string text_;
    std::string messageId_;
    engine::ui::Text* name_ = nullptr;     // in the loaded layout
    engine::ui::Text* message_ = nullptr;  // in the loaded layout
};
