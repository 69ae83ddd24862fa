/*
 * Turns the row count into a scroll height first and positions second, because y grows upward and
 * the top edge depends on that height.
 */
#include "ui/RowStack.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"

bool RowStack::place(engine::ui::ScrollView* scroll, engine::Node* placeholder,
                     const std::vector<engine::Node*>& rows) const {
    if (scroll == nullptr || placeholder == nullptr) return false;
    const float height = rowHeight * static_cast<float>(rows.size());
    const float inner = std::max(height, minHeight);
    scroll->setInnerContainerSize(engine::Size(scroll->getInnerContainerSize().width, inner));
    placeholder->setPositionY(inner - topMargin);
    const engine::Vec2 first = placeholder->getPosition();
    // Null rows keep their slot. With rowHeight 100, minHeight 250, topMargin 20 and three rows,
    // inner is 300 and y runs 280, 180, 80.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k] != nullptr) rows[k]->setPosition(first.x, first.y - rowHeight * static_cast<float>(k));
    }
    return height > minHeight;
}
