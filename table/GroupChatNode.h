#pragma once

#include <functional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Vector.h"

namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class ScrollView;
class TextField;
class Widget;
}  // namespace ui
}  // namespace engine
class GroupMessageNode;

// The table chat panel of an online game: every line received, a text
// field and a send button. The table screen opens and closes the list of
// lines; the game controller hands it the lines and takes what is typed.
class GroupChatNode : public engine::Node {
public:
    static constexpr const char* kLayout = "GroupChatPopUpScreen.csb";
    static constexpr float kLineX = 980.f;
    static constexpr float kFirstLineY = 10.f;
    static constexpr float kViewHeight = 542.f;
    static constexpr float kContentWidth = 1000.f;

    // Null when the layout cannot be loaded or lacks its widgets.
    static GroupChatNode* create();
    ~GroupChatNode() override;
    bool init() override;

    // Shows or hides the list of lines.
    void displayMessage(bool show);
    // A table line that is not an abuse notice.
    void addNewMessage(const std::string& name, const std::string& text, const std::string& messageId,
                       int senderRoomId);

    // What the send button does with the typed text; may be empty.
    std::function<void(const std::string& text)> sendCallback;
    // Whether a room player id is the local player's seat (those lines
    // cannot be pressed); empty: every line is another player's.
    std::function<bool(int senderRoomId)> isLocalSender;
    // The blanket's touch: the table closes the panel.
    std::function<void()> closeRequested;

    const engine::Vector<GroupMessageNode*>& getLines() const { return lines_; }
    engine::ui::Widget* getMessagePanel() const { return messagePanel_; }
    engine::ui::Widget* getBlanket() const { return blanket_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    engine::ui::TextField* getInput() const { return input_; }
    engine::ui::Widget* getSendButton() const { return sendButton_; }

private:
    GroupChatNode() = default;
    void sendPressed();

    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::Vector<GroupMessageNode*> lines_;                 // oldest first
    engine::ui::Widget* messagePanel_ = nullptr;
    engine::ui::Widget* blanket_ = nullptr;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::ui::TextField* input_ = nullptr;
    engine::ui::Widget* sendButton_ = nullptr;
};
