#include "host/desktop/ControlNumbers.h"

namespace desktop {

int ControlNumbers::numberOf(const engine::Node* node, int kind, const std::string& identity) {
    const Key key{node, kind};
    auto it = numbers_.find(key);
    if (it != numbers_.end() && it->second.identity == identity) return it->second.number;
    const Entry entry{next_++, identity};
    numbers_[key] = entry;
    return entry.number;
}

void ControlNumbers::clear() {
    numbers_.clear();
    next_ = 1;
}

}  // namespace desktop
