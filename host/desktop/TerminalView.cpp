#include "host/desktop/TerminalView.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <typeinfo>

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace desktop {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

}  // namespace

void TerminalView::read(engine::Node* root) {
    screen_.clear();
    lines_.clear();
    buttons_.clear();
    loading_ = false;
    if (root == nullptr) return;
    screen_ = root->getName();
    visit(root, 0);
}

void TerminalView::visit(engine::Node* node, int depth) {
    if (!node->isVisible()) return;
    const std::string indent(static_cast<std::size_t>(depth > 0 ? 2 : 0), ' ');
    if (dynamic_cast<LoadingIndicatorLayer*>(node) != nullptr) {
        loading_ = true;
        return;
    }
    if (dynamic_cast<CommonPopup*>(node) != nullptr) {
        lines_.push_back("-- pop-up --");
        for (engine::Node* child : node->getChildren()) visit(child, depth + 1);
        lines_.push_back("-- end of pop-up --");
        return;
    }
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        Button b;
        b.title = oneLine(button->getTitleText());
        if (b.title.empty()) b.title = button->getName();
        if (b.title.empty()) b.title = "button";
        const engine::Size size = button->getContentSize();
        b.point = button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        b.enabled = button->isEnabled();
        buttons_.push_back(b);
        lines_.push_back(indent + "[" + std::to_string(buttons_.size()) + "] " + b.title +
                         (b.enabled ? "" : " (disabled)"));
        return;
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
        if (!text->getString().empty()) lines_.push_back(indent + oneLine(text->getString()));
        return;  // its label child says the same
    }
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        if (!label->getString().empty()) lines_.push_back(indent + oneLine(label->getString()));
    }
    for (engine::Node* child : node->getChildren()) visit(child, depth);
}

std::string TerminalView::render() const {
    std::string out = "== " + (screen_.empty() ? std::string("screen") : screen_) + " ==\n";
    for (const std::string& line : lines_) out += line + "\n";
    if (loading_) out += "(loading...)\n";
    return out;
}

const TerminalView::Button* TerminalView::find(const std::string& what) const {
    char* end = nullptr;
    const long n = std::strtol(what.c_str(), &end, 10);
    if (!what.empty() && *end == '\0') {
        if (n >= 1 && static_cast<std::size_t>(n) <= buttons_.size()) return &buttons_[static_cast<std::size_t>(n - 1)];
        return nullptr;
    }
    const std::string wanted = lower(what);
    for (const Button& b : buttons_)
        if (lower(b.title) == wanted) return &b;
    for (const Button& b : buttons_)
        if (lower(b.title).find(wanted) != std::string::npos) return &b;
    return nullptr;
}

}  // namespace desktop
