/*
 * Keeps a retained, ordered set of rows as children of a scroll view and hands them to the row
 * stack for placing. attach() comes first, since rows added without a view are ignored; after that
 * a refill runs clear(), add() for the rows and layOut() to position them.
 */
#include "ui/ScrollList.h"

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "ui/ScreenBindings.h"

ScrollList::~ScrollList() {
    for (engine::Node* row : rows_) row->release();
    if (placeholder_ != nullptr) placeholder_->release();
}

void ScrollList::attach(engine::ui::ScrollView* view, engine::ui::Slider* slider) {
    view_ = view;
    slider_ = slider;
    if (view_ == nullptr) return;
    view_->setScrollBarEnabled(false);
    if (slider_ != nullptr) {
        slider_->setPropagateTouchEvents(false);
        screen::bindScrollSlider(view_, slider_);
    }
    placeholder_ = view_->getChildByName("startPosition_PH");
    if (placeholder_ != nullptr) placeholder_->retain();
}

void ScrollList::clear() {
    if (view_ != nullptr) {
        view_->removeAllChildrenWithCleanup(true);
        // Removing all children takes the placeholder out too, so it is put back; the reference
        // retained in attach() keeps it alive in between.
        if (placeholder_ != nullptr) view_->addChild(placeholder_);
    }
    for (engine::Node* row : rows_) row->release();
    rows_.clear();
}

void ScrollList::add(engine::Node* row) {
    if (row == nullptr || view_ == nullptr) return;
    row->retain();
    rows_.push_back(row);
    view_->addChild(row);
}

bool ScrollList::layOut() {
    const bool scrolls = stack_.place(view_, placeholder_, rows_);
    if (slider_ != nullptr) slider_->setVisible(scrolls);
    return scrolls;
}
