#pragma once

#include <functional>

#include "online/Notification.h"
#include "screens/chat/ChatNode.h"

namespace engine {
namespace ui {
class Layout;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// One game-room request of a conversation: the room player id, the
// request's text and, until it is answered, an accept and a reject button.
class GameRequestNode : public ChatNode {
public:
    using AnswerCallback = std::function<void(Notification, bool accepted)>;
    static constexpr const char* kLayout = "GameRequestNode.csb";
    static constexpr float kAnsweredWidth = 650.0f;
    static constexpr float kAnsweredHeight = 200.0f;
    static constexpr float kMargin = 10.0f;
    static constexpr const char* kAcceptedText = "You accepted the request.";
    static constexpr const char* kRejectedText = "You rejected the request.";

    // Null when the layout cannot be loaded.
    static GameRequestNode* create(const Notification& request, AnswerCallback onAnswer);

    void acceptButtonPressed();
    void rejectButtonPressed();
    // The entry height follows the card's scale.
    void setScale(float scale) override;
    using engine::Node::setScale;
    // The answered look: no buttons, the small box.
    void decreaseHeight();

    const Notification& getRequest() const { return request_; }
    engine::ui::Layout* getBase() const { return base_; }
    engine::ui::Text* getTitle() const { return title_; }
    engine::ui::Text* getMessage() const { return message_; }
    engine::ui::Widget* getAcceptButton() const { return accept_; }
    engine::ui::Widget* getRejectButton() const { return reject_; }

protected:
    GameRequestNode() = default;

private:
    bool initCard(const Notification& request, AnswerCallback onAnswer);
    void answer(bool accepted);
    // Places the texts and buttons by the box's size, and the entry height.
    void fitToBase();

    Notification request_;
    AnswerCallback onAnswer_;
    engine::ui::Layout* base_ = nullptr;      // in the loaded layout
    engine::ui::Text* title_ = nullptr;       // in the loaded layout
    engine::ui::Text* message_ = nullptr;     // in the loaded layout
    engine::ui::Widget* accept_ = nullptr;    // in the loaded layout
    engine::ui::Widget* reject_ = nullptr;    // in the loaded layout
};
