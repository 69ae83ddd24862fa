#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

namespace engine {
class Node;
}

namespace desktop {

// What a screen shows, read generically from its node tree: the texts, the
// buttons by their visible titles (with the world point a finger would
// touch), the pop-ups and the loading indicator. Hidden subtrees are left out,
// as they are on the phone's screen.
class TerminalView {
public:
    struct Button {
        std::string title;
        engine::Vec2 point;
        bool enabled = true;
    };

    void read(engine::Node* root);
    // The screen as lines of text, buttons numbered for `tap N`.
    std::string render() const;
    const std::vector<Button>& buttons() const { return buttons_; }
    // A button by its number (1-based) or its title (case-insensitive), or null.
    const Button* find(const std::string& what) const;

private:
    void visit(engine::Node* node, int depth);

    std::string screen_;
    std::vector<std::string> lines_;
    std::vector<Button> buttons_;
    bool loading_ = false;
};

}  // namespace desktop
