#pragma once

#include "platform/engine/Node.h"

// An entry of a conversation list (a text bubble or a game-room request
// card): the lists stack entries by the height each one takes.
class ChatNode : public engine::Node {
public:
    float getEntryHeight() const { return entryHeight_; }

protected:
    ChatNode() = default;
    float entryHeight_ = 0.0f;
};
