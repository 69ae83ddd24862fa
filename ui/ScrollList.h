#pragma once

#include <vector>

#include "ui/RowStack.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// The rows of a list in a scroll view, stacked from its placeholder
// "startPosition_PH" (see RowStack). The list keeps its rows (retained) in
// display order; its slider, when it has one, shows only while the rows are
// taller than the list's minimum height.
class ScrollList {
public:
    explicit ScrollList(RowStack stack) : stack_(stack) {}
    ~ScrollList();
    ScrollList(const ScrollList&) = delete;
    ScrollList& operator=(const ScrollList&) = delete;

    // The view and its placeholder; the slider may be null. A slider
    // mirrors the view's scroll (screen::bindScrollSlider) and keeps its
    // touches from it; the view shows no bar of its own.
    void attach(engine::ui::ScrollView* view, engine::ui::Slider* slider);
    // Every row leaves the view (the placeholder stays).
    void clear();
    void add(engine::Node* row);
    // Stacks the rows; true when they scroll.
    bool layOut();

    const std::vector<engine::Node*>& rows() const { return rows_; }
    engine::ui::ScrollView* view() const { return view_; }
    engine::ui::Slider* slider() const { return slider_; }
    engine::Node* placeholder() const { return placeholder_; }

private:
    RowStack stack_;
    engine::ui::ScrollView* view_ = nullptr;
    engine::ui::Slider* slider_ = nullptr;
    engine::Node* placeholder_ = nullptr;  // retained
    std::vector<engine::Node*> rows_;      // retained
};
