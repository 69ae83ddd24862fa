#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
class Node;
}

namespace desktop {

// The numbers a screen's controls are shown with: a control keeps the
// number it was first given for as long as the screen lives, also while it
// is hidden, so numbers do not shift when other controls come and go. A node
// is known by its address, its kind and what it is (its name; a list row's
// words too), so a new control made where a removed one lived gets a number
// of its own, and one node read as two kinds keeps one for each.
//
// A list's rows and what they hold are known by their place instead (the
// list, the row's words, which of equal rows it is): a screen rebuilds its
// rows with new nodes when it fills a list again (a chat's bubbles), and
// the same row is still the same row to the player.
class ControlNumbers {
public:
    int numberOf(const engine::Node* node, int kind, const std::string& identity);
    int numberOf(const std::string& place);
    void clear();

private:
    struct Entry {
        int number;
        std::string identity;
    };
    struct Key {
        const engine::Node* node;
        int kind;
        bool operator==(const Key& other) const { return node == other.node && kind == other.kind; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const engine::Node*>()(key.node) ^ static_cast<std::size_t>(key.kind);
        }
    };
    std::unordered_map<Key, Entry, KeyHash> numbers_;
    std::unordered_map<std::string, int> places_;
    int next_ = 1;
};

}  // namespace desktop
