/*
 * Hands out numbers from one counter shared by nodes and places, so a number is not given twice
 * until clear starts again at 1.
 */
#include "host/desktop/ControlNumbers.h"

namespace desktop {

int ControlNumbers::numberOf(const engine::Node* node, int kind, const std::string& identity) {
    const Key key{node, kind};
    auto it = numbers_.find(key);
    if (it != numbers_.end() && it->second.identity == identity) return it->second.number;
    // A new identity at a known address and kind replaces the old entry, whose number is not
    // reused.
    const Entry entry{next_++, identity};
    numbers_[key] = entry;
    return entry.number;
}

int ControlNumbers::numberOf(const std::string& place) {
    auto it = places_.find(place);
    if (it != places_.end()) return it->second;
    return places_[place] = next_++;
}

void ControlNumbers::clear() {
    numbers_.clear();
    places_.clear();
    next_ = 1;
}

}  // namespace desktop
