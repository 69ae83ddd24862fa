#include "host/desktop/TerminalView.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "table/CardText.h"
#include "host/desktop/ControlReading.h"
#include "host/desktop/NodeReading.h"
#include "host/desktop/ReadableName.h"
#include "host/desktop/ScreenPace.h"
#include "host/desktop/SliderReading.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "table/VNCard.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenBindings.h"

namespace desktop {

namespace {

using Kind = TerminalView::Kind;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string join(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

engine::Vec2 centre(const engine::Rect& r) { return engine::Vec2(r.getMidX(), r.getMidY()); }

bool overlap(const engine::Rect& a, const engine::Rect& b, engine::Rect& out) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    if (maxX <= minX || maxY <= minY) return false;
    out = engine::Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

// Words moved beyond the edges of the screen (a strip or a tip slid down
// out of sight) cannot be read there.
bool outOfSight(const engine::Rect& box) {
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Rect part;
    return !overlap(box, engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()), part);
}

// The dot a button lights for new chat messages (the menu's inbox): it has
// no words of its own, and the button's title would hide them.
constexpr const char* kUnreadMark = "newNotification";
constexpr const char* kUnreadWords = "unread";

bool showsUnreadMark(engine::Node* node) {
    engine::Node* mark = node->getChildByName(kUnreadMark);
    return mark != nullptr && nodes::shown(mark);
}

const char* kindWord(Kind kind) {
    switch (kind) {
        case Kind::Button: return "button";
        case Kind::CheckBox: return "check box";
        case Kind::Switch: return "switch";
        case Kind::TextField: return "text field";
        case Kind::Slider: return "slider";
        case Kind::List: return "list";
        case Kind::Row: return "row";
        case Kind::Card: return "card";
    }
    return "control";
}

}  // namespace

struct TerminalView::Layers {
    struct Span {
        int start = 0;
        int end = 0;  // past the last node of the subtree
    };
    struct Claim {
        int start;
        engine::Rect box;
    };
    std::unordered_map<const engine::Node*, Span> spans;
    std::vector<Claim> claims;  // in drawing order
    int next = 0;
};

struct TerminalView::Scan {
    engine::Node* root = nullptr;
    const Layers* layers = nullptr;
    std::vector<std::string> lines;
    std::vector<Control> controls;
    std::string actionable;
    bool loading = false;
    std::string loadingText;
    // While a list row is read, its parts go on one line.
    std::vector<std::string>* row = nullptr;
    const engine::Node* rowTarget = nullptr;  // the row's own touch panel
    int popups = 0;                           // pop-ups the walk is inside
    bool inList = false;                      // reading a list's rows
    std::string place;                        // there: the row's place
    std::unordered_map<std::string, int> seen;  // equal places read so far
    // Controls that show no words of their own, named by the texts of the
    // group they stand in (a check box and its label); those texts are not
    // shown again on their own.
    std::unordered_map<const engine::Node*, std::string> labels;
    std::unordered_set<const engine::Node*> usedTexts;
};

void TerminalView::read(engine::Node* root) {
    // Not held: a screen the view kept alive would keep its callbacks too.
    // Read every frame, a new screen cannot take the place of the last one
    // unseen.
    if (root != screenNode_) {
        screenNode_ = root;
        numbers_.clear();
    }
    screen_.clear();
    lines_.clear();
    controls_.clear();
    actionable_.clear();
    loading_ = false;
    if (root == nullptr) return;
    screen_ = root->getName();
    if (screen_.empty()) screen_ = readableScreenName(nodes::className(root));
    Layers layers;
    order(root, layers);
    Scan scan;
    scan.root = root;
    scan.layers = &layers;
    visit(root, 0, scan);
    lines_ = std::move(scan.lines);
    controls_ = std::move(scan.controls);
    loading_ = scan.loading;
    if (loading_)
        lines_.push_back(scan.loadingText.empty() ? "(loading...)" : "(loading: " + scan.loadingText + ")");
    actionable_ = screen_ + "|" + scan.actionable + (loading_ ? "|loading" : "");
}

void TerminalView::order(engine::Node* node, Layers& layers) const {
    if (!nodes::shown(node) || (skip_ && skip_(node))) return;
    Layers::Span& span = layers.spans[node];
    span.start = layers.next++;
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (widget != nullptr && widget->canTakeTouches() && widget->isSwallowTouches())
        layers.claims.push_back({span.start, nodes::worldBox(node)});
    for (engine::Node* child : node->getChildren()) order(child, layers);
    layers.spans[node].end = layers.next;
}

bool TerminalView::covered(const engine::Node* node, const engine::Vec2& at, const Scan& scan) const {
    // Drawn later and not inside it: on top of it, and the first to be touched.
    auto span = scan.layers->spans.find(node);
    if (span == scan.layers->spans.end()) return false;
    for (const Layers::Claim& claim : scan.layers->claims)
        if (claim.start >= span->second.end && claim.box.containsPoint(at)) return true;
    return false;
}

bool TerminalView::aimOrCover(const engine::Node* node, Control& c, const Scan& scan) const {
    if (!covered(node, c.point, scan)) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Rect area;
    if (!overlap(c.box, engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()), area)) area = c.box;
    // Covered at its corners too, it is covered whole (a pop-up over the
    // screen): the finer search is for a control a panel covers in part, and
    // the screen is read every frame.
    const float inset = 0.5f / 16.f;
    bool corners = true;
    for (const float fx : {inset, 1.f - inset})
        for (const float fy : {inset, 1.f - inset})
            corners = corners && covered(node,
                                         engine::Vec2(area.getMinX() + area.size.width * fx,
                                                      area.getMinY() + area.size.height * fy),
                                         scan);
    if (corners) return true;
    constexpr int kSteps = 16;
    const engine::Vec2 middle = centre(area);
    bool found = false;
    engine::Vec2 best;
    float bestDistance = 0.f;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const engine::Vec2 at(area.getMinX() + area.size.width * (static_cast<float>(i) + 0.5f) / kSteps,
                                  area.getMinY() + area.size.height * (static_cast<float>(j) + 0.5f) / kSteps);
            const float distance = at.distance(middle);
            if ((found && distance >= bestDistance) || covered(node, at, scan) || nodes::clippedOut(node, at))
                continue;
            found = true;
            best = at;
            bestDistance = distance;
        }
    }
    if (found) c.point = best;
    return !found;
}

void TerminalView::addLine(const std::string& line, int depth, Scan& scan) {
    if (scan.row != nullptr) {
        scan.row->push_back(line);
        return;
    }
    scan.lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + line);
}

TerminalView::Control& TerminalView::addControl(engine::Node* node, Kind kind, std::string title,
                                                const engine::Rect& box, Scan& scan) {
    Control c;
    c.kind = kind;
    c.title = std::move(title);
    c.box = box;
    // A finger touches what shows: the middle of the part on screen (a
    // full-screen blanket reaches far beyond it).
    engine::Director* director = engine::Director::getInstance();
    engine::Rect onScreen;
    const bool shows = overlap(box, engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()), onScreen);
    c.point = centre(shows ? onScreen : box);
    c.node = node;
    if (scan.inList) {
        // A row rebuilt with the same words in the same list is the same row.
        std::string place = scan.place + "/" + std::to_string(static_cast<int>(kind)) + ":" + node->getName() + "|" + c.title;
        place += "#" + std::to_string(++scan.seen[place]);
        c.number = numbers_.numberOf(place);
    } else {
        c.number = numbers_.numberOf(node, static_cast<int>(kind), node->getName());
    }
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) c.enabled = widget->canTakeTouches();
    c.chosen = screen::isMarkedChosen(node);
    scan.controls.push_back(c);
    return scan.controls.back();
}

std::string TerminalView::describe(const Control& c) const {
    std::string out = "[" + std::to_string(c.number) + "] ";
    switch (c.kind) {
        case Kind::Button:
        case Kind::Row: out += c.title; break;
        case Kind::Card: out += "card " + c.title; break;
        case Kind::CheckBox: out += std::string(c.on ? "[x] " : "[ ] ") + c.title; break;
        case Kind::Switch: out += "switch " + c.title + ": " + (c.on ? "on" : "off"); break;
        case Kind::Slider: out += "slider" + (c.title.empty() ? "" : " " + c.title) + ": " + c.value; break;
        case Kind::TextField:
            out += "text field" + (c.title.empty() || c.title == c.placeholder ? "" : " " + c.title) + ": " +
                   (c.value.empty() ? "(" + c.placeholder + ")" : "\"" + c.value + "\"");
            if (c.on) out += " (keyboard open)";
            break;
        case Kind::List: out += "list" + (c.title.empty() ? "" : " " + c.title) + ": " + c.value; break;
    }
    if (c.unread) out += std::string(" (") + kUnreadWords + ")";
    if (c.chosen)
        out += " (selected)";
    else if (!c.enabled && c.kind != Kind::Row && c.kind != Kind::List && c.kind != Kind::Card)
        out += " (disabled)";
    if (c.covered) out += " (covered)";
    return out;
}

bool TerminalView::visitControl(engine::Node* node, int depth, Scan& scan) {
    if (!controls::isControlNode(node)) return false;
    if (dynamic_cast<engine::ui::ScrollView*>(node) != nullptr) {
        if (scan.row != nullptr) return false;  // a list inside a row: its texts are the row's
        visitList(node, depth, scan);
        return true;
    }
    // A panel that holds other controls is only their frame.
    std::vector<engine::Node*> inner;
    if (controls::isTappablePanel(node) && dynamic_cast<engine::ui::Button*>(node) == nullptr && !controls::isFieldLike(node) &&
        dynamic_cast<VNCard*>(node) == nullptr) {
        controls::controlsUnder(node, inner);
        if (!inner.empty()) return false;
        if (node == scan.rowTarget) return false;  // the row's number stands for it: only its words count
    }
    engine::Rect box = nodes::worldBox(node);
    bool on = false;
    const bool isSwitch = nodes::readSwitch(node, on);
    if (isSwitch) box = nodes::worldBox(node->getChildByName("Button"));
    auto* card = dynamic_cast<VNCard*>(node);
    if (card != nullptr && (card->getCard() == nullptr || !card->isFaceUp())) return true;
    // What a clipping panel hides cannot be seen or touched.
    if (scan.row == nullptr && nodes::clippedOut(node, centre(box))) return true;

    std::string title = controls::ownTitle(node);
    if (title.empty()) {
        auto label = scan.labels.find(node);
        if (label != scan.labels.end()) title = label->second;
    }
    auto* field = dynamic_cast<engine::ui::TextField*>(node);
    if (title.empty() && field != nullptr) title = nodes::oneLine(field->getPlaceHolder());
    if (title.empty() && card == nullptr) title = readableName(node->getName());
    if (title.empty() && card == nullptr) title = kindWord(Kind::Button);

    Kind kind = Kind::Button;
    if (isSwitch) {
        kind = Kind::Switch;
    } else if (card != nullptr) {
        kind = Kind::Card;
        title = cardText(*card->getCard());
    } else if (dynamic_cast<engine::ui::CheckBox*>(node)) {
        kind = Kind::CheckBox;
    } else if (field != nullptr) {
        kind = Kind::TextField;
    } else if (dynamic_cast<engine::ui::Slider*>(node)) {
        kind = Kind::Slider;
    }
    Control& c = addControl(node, kind, title, box, scan);
    c.covered = aimOrCover(node, c, scan);
    c.unread = kind == Kind::Button && showsUnreadMark(node);
    if (isSwitch) {
        c.on = on;
        auto* button = dynamic_cast<engine::ui::Widget*>(node->getChildByName("Button"));
        c.enabled = button != nullptr && button->canTakeTouches();
    } else if (auto* box2 = dynamic_cast<engine::ui::CheckBox*>(node)) {
        c.on = box2->isSelected();
    } else if (field != nullptr) {
        c.on = field->isAttachedWithIME();
        c.value = field->isPasswordEnabled() ? std::string(field->getStringLength(), '*') : field->getString();
        c.value = nodes::oneLine(c.value);
        c.placeholder = nodes::oneLine(field->getPlaceHolder());
    } else if (auto* slider = dynamic_cast<engine::ui::Slider*>(node)) {
        c.value = sliders::describe(sliders::read(*slider));
    }
    scan.actionable += "[" + std::to_string(c.number) + " " + std::to_string(static_cast<int>(c.kind)) + " " +
                       c.title + (c.enabled ? "" : " off") + (c.chosen ? " chosen" : "") + (c.covered ? " under" : "") +
                       (c.on ? " on" : "") + (c.unread ? " new" : "") + " " +
                       c.value + "]";
    addLine(describe(c), depth, scan);
    return true;
}

void TerminalView::visitList(engine::Node* node, int depth, Scan& scan) {
    auto* list = static_cast<engine::ui::ScrollView*>(node);
    const engine::Rect view = nodes::worldBox(list);
    const bool across = list->getDirection() == engine::ui::ScrollView::Direction::Horizontal;
    struct Row {
        engine::Node* node;
        engine::Rect bounds;
    };
    std::vector<Row> rows;
    for (engine::Node* child : list->getChildren()) {
        engine::Rect bounds;
        if (nodes::shownBounds(child, bounds)) rows.push_back({child, bounds});
    }
    // In the order the player sees them: top to bottom, or left to right.
    std::stable_sort(rows.begin(), rows.end(), [across](const Row& a, const Row& b) {
        return across ? a.bounds.getMinX() < b.bounds.getMinX() : a.bounds.getMaxY() > b.bounds.getMaxY();
    });
    std::size_t first = rows.size(), last = 0, before = 0, after = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::Rect part;
        if (overlap(rows[i].bounds, view, part)) {
            first = std::min(first, i);
            last = i;
        } else if (first == rows.size()) {
            ++before;
        } else {
            ++after;
        }
    }
    std::string title = scan.labels.count(node) ? scan.labels[node] : readableName(node->getName(), true);
    Control& c = addControl(node, Kind::List, title, view, scan);
    c.covered = covered(node, c.point, scan);
    const int number = c.number;
    if (rows.empty()) {
        c.value = "empty";
    } else if (first == rows.size()) {
        c.value = std::to_string(rows.size()) + " rows, none in view";
    } else {
        c.value = "rows " + std::to_string(first + 1) + "-" + std::to_string(last + 1) + " of " +
                  std::to_string(rows.size());
        const char* back = across ? "left" : "up";
        const char* on = across ? "right" : "down";
        const std::string scroll = "scroll " + std::to_string(number) + " ";
        if (before > 0 && after > 0)
            c.value += " (" + scroll + back + " or " + on + " for more)";
        else if (before > 0)
            c.value += " (" + scroll + back + " for more)";
        else if (after > 0)
            c.value += " (" + scroll + on + " for more)";
    }
    scan.actionable += "[" + std::to_string(number) + " list " + c.value + "]";
    addLine(describe(c), depth, scan);
    if (first == rows.size()) return;

    // A row's place: its list, its words, and which of the rows with the
    // same words it is (counted from the list's first row, seen or not).
    std::unordered_map<std::string, int> equalRows;
    for (std::size_t i = 0; i <= last; ++i) {
        const Row& row = rows[i];
        const std::string words = "list " + std::to_string(number) + "/" + row.node->getName() + "|" +
                                  controls::textsOf(row.node);
        scan.place = words + "#" + std::to_string(++equalRows[words]);
        engine::Rect part;
        if (i < first || !overlap(row.bounds, view, part)) continue;
        // A row that is itself a button or a check box (a play list's) is shown as one.
        bool on = false;
        if (dynamic_cast<engine::ui::Button*>(row.node) || dynamic_cast<engine::ui::CheckBox*>(row.node) ||
            dynamic_cast<engine::ui::TextField*>(row.node) || dynamic_cast<engine::ui::Slider*>(row.node) ||
            nodes::readSwitch(row.node, on)) {
            scan.inList = true;
            visit(row.node, depth + 1, scan);
            scan.inList = false;
            continue;
        }
        // A panel that takes the row's touches and covers most of it is the row itself.
        std::vector<engine::Node*> inner;
        controls::controlsUnder(row.node, inner);
        if (controls::isControlNode(row.node)) inner.insert(inner.begin(), row.node);
        const engine::Node* target = nullptr;
        for (engine::Node* n : inner) {
            std::vector<engine::Node*> nested;
            controls::controlsUnder(n, nested);
            engine::Rect box = nodes::worldBox(n), inView;
            if (controls::isTappablePanel(n) && dynamic_cast<engine::ui::Button*>(n) == nullptr && nested.empty() &&
                overlap(box, view, inView) &&
                box.size.width * box.size.height >= 0.5f * row.bounds.size.width * row.bounds.size.height) {
                target = n;
                part = inView;
                break;
            }
        }
        std::vector<std::string> parts;
        Scan inline_;
        inline_.root = scan.root;
        inline_.layers = scan.layers;
        inline_.row = &parts;
        inline_.rowTarget = target;
        const std::size_t at = scan.controls.size();
        inline_.inList = true;
        scan.inList = true;
        Control& r = addControl(row.node, Kind::Row, controls::textsOf(row.node), part, scan);
        scan.inList = false;
        r.list = number;
        r.covered = covered(row.node, r.point, scan);
        const int rowNumber = r.number;
        inline_.place = scan.place;
        visit(row.node, depth + 1, inline_);
        std::vector<std::string> texts;
        for (const std::string& p : parts)
            if (p.empty() || p[0] != '[') texts.push_back(p);
        scan.controls[at].title = join(texts, " · ");
        for (Control& nested : inline_.controls) scan.controls.push_back(nested);
        // A row's words are what it is: new ones are news to act on.
        scan.actionable += "[" + std::to_string(rowNumber) + " row " + scan.controls[at].title + "]" + inline_.actionable;
        // The row's mark once: its last control, when covered, already ends the line with it.
        const bool saidCovered = !parts.empty() && parts.back().size() >= 10 &&
                                 parts.back().compare(parts.back().size() - 10, 10, " (covered)") == 0;
        scan.lines.push_back(std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') + "[" +
                             std::to_string(rowNumber) + "] " + join(parts, " · ") +
                             (scan.controls[at].covered && !saidCovered ? " (covered)" : ""));
    }
}

void TerminalView::visit(engine::Node* node, int depth, Scan& scan) {
    if (!nodes::shown(node)) return;
    if (node != scan.root && skip_ && skip_(node)) return;
    if (auto* indicator = dynamic_cast<LoadingIndicatorLayer*>(node)) {
        scan.loading = true;
        if (indicator->getText() != nullptr && indicator->getText()->isVisible())
            scan.loadingText = nodes::oneLine(indicator->getText()->getString());
        return;
    }
    if (node != scan.root && scan.row == nullptr && nodes::isPopup(node, scan.popups > 0)) {
        // A pop-up put away beside the screen (a drop-down slid out) is closed.
        engine::Director* director = engine::Director::getInstance();
        const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
        engine::Rect bounds, part;
        if (!nodes::shownBounds(node, bounds) || !overlap(bounds, screen, part)) return;
        addLine("-- pop-up --", depth, scan);
        scan.actionable += "{popup";
        ++scan.popups;
        for (engine::Node* child : node->getChildren()) visit(child, depth + 1, scan);
        --scan.popups;
        addLine("-- end of pop-up --", depth, scan);
        scan.actionable += "}";
        return;
    }
    if (node != scan.root && visitControl(node, depth, scan)) return;

    const std::string text = nodes::oneLine(nodes::textOf(node));
    if (!text.empty() && scan.usedTexts.count(node) == 0) {
        const engine::Rect box = nodes::worldBox(node);
        if (scan.row != nullptr || (!nodes::clippedOut(node, centre(box)) && !outOfSight(box))) {
            std::string line = text;
            if (nodes::isNumber(text)) {
                const std::string what = readableName(node->getName(), true);
                if (!what.empty()) line = what + ": " + text;
            }
            addLine(line, depth, scan);
            // A pop-up's message is what the player answers: a new one (the
            // next tutorial step over the same OKAY) is printed.
            if (scan.popups > 0) scan.actionable += "\"" + ScreenPace::withoutNumbers(line) + "\"";
        }
    }
    if (dynamic_cast<engine::ui::Text*>(node) != nullptr) return;  // its label child says the same

    // A group of one control that shows no words and a text or two: the
    // texts name the control.
    if (node != scan.root) {
        std::vector<engine::Node*> inner;
        controls::controlsUnder(node, inner);
        // A button is named so only by a panel that acts as it (a menu item
        // and the button on it); other groups' texts are headings.
        const bool buttonLike = !inner.empty() && (dynamic_cast<engine::ui::Button*>(inner[0]) != nullptr ||
                                                   (controls::isTappablePanel(inner[0]) && !controls::isFieldLike(inner[0])));
        if (inner.size() == 1 && controls::ownTitle(inner[0]).empty() && scan.labels.count(inner[0]) == 0 &&
            (!buttonLike || controls::isTappablePanel(node))) {
            std::vector<engine::Node*> texts;
            for (engine::Node* child : node->getChildren())
                if (child != inner[0]) controls::textsIn(child, texts);
            std::vector<std::string> words;
            for (engine::Node* t : texts)
                if (!nodes::isNumber(nodes::oneLine(nodes::textOf(t)))) words.push_back(nodes::oneLine(nodes::textOf(t)));
            if (!words.empty() && words.size() <= 2 && words.size() == texts.size()) {
                scan.labels[inner[0]] = join(words, " ");
                for (engine::Node* t : texts) scan.usedTexts.insert(t);
            }
        }
    }
    for (engine::Node* child : node->getChildren()) visit(child, depth, scan);
}

std::string TerminalView::render() const {
    std::string out = "== " + (screen_.empty() ? std::string("screen") : screen_) + " ==\n";
    for (const std::string& line : lines_) out += line + "\n";
    return out;
}

const TerminalView::Control* TerminalView::find(const std::string& what) const {
    if (what.empty()) return nullptr;
    char* end = nullptr;
    const long n = std::strtol(what.c_str(), &end, 10);
    if (*end == '\0') {
        for (const Control& c : controls_)
            if (c.number == n) return &c;
        return nullptr;
    }
    const std::string wanted = lower(what);
    // A whole title before a part of one; among equals, one a finger can
    // reach before one a pop-up covers (a pop-up's OKAY over the screen's).
    const Control* coveredMatch = nullptr;
    for (const Control& c : controls_) {
        if (lower(c.title) != wanted) continue;
        if (!c.covered) return &c;
        if (coveredMatch == nullptr) coveredMatch = &c;
    }
    if (coveredMatch != nullptr) return coveredMatch;
    for (const Control& c : controls_) {
        if (lower(c.title).find(wanted) == std::string::npos) continue;
        if (!c.covered) return &c;
        if (coveredMatch == nullptr) coveredMatch = &c;
    }
    return coveredMatch;
}

}  // namespace desktop
