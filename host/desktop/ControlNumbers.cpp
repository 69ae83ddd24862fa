#include "host/desktop/ControlNumbers.h"

namespace desktop {

int ControlNumbers::numberOf(const engine::Node* node, int kind, const std::string& name) {
    auto it = numbers_.find(node);
    if (it != numbers_.end() && it->second.kind == kind && it->second.name == name) return it->second.number;
    const Entry entry{next_++, kind, name};
    numbers_[node] = entry;
    return entry.number;
}

void ControlNumbers::clear() {
    numbers_.clear();
    next_ = 1;
}

}  // namespace desktop
