#pragma once

#include <vector>

namespace engine {
class Node;
namespace ui {
class ScrollView;
}
}  // namespace engine

// A list that stacks its rows downward in a scroll view from the placeholder
// "startPosition_PH": the inner height is rowHeight × rows, at least
// minHeight; the placeholder sits topMargin below the top, and row k
// rowHeight × k below the placeholder, at its x.
struct RowStack {
    float rowHeight;
    float minHeight;
    float topMargin;

    // Lays the rows out; true when they are taller than the minimum (the list
    // then scrolls). Nothing is placed without a scroll view or placeholder.
    bool place(engine::ui::ScrollView* scroll, engine::Node* placeholder,
               const std::vector<engine::Node*>& rows) const;
};
