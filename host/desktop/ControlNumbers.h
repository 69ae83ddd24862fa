#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class Node;
}

namespace desktop {

// The numbers a screen's controls are shown with: a control keeps the
// number it was first given for as long as the screen lives, also while it
// is hidden, so numbers do not shift when other controls come and go. A node
// is known by its address and what it is (kind and name), so a new control
// made where a removed one lived gets a number of its own.
class ControlNumbers {
public:
    int numberOf(const engine::Node* node, int kind, const std::string& name);
    void clear();

private:
    struct Entry {
        int number;
        int kind;
        std::string name;
    };
    std::unordered_map<const engine::Node*, Entry> numbers_;
    int next_ = 1;
};

}  // namespace desktop
