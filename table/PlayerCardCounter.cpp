/*
 * Shows a seat's card count as text and, for seats other than the local one, as a clip on the
 * badge's timeline. Creation loads the layout and looks up the badge and its label; setCount then
 * updates text, stored count and clip. Text and count are kept even when the layout is missing.
 */
#include "table/PlayerCardCounter.h"

#include <new>

#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Text.h"
#include "table/TableClips.h"

PlayerCardCounter* PlayerCardCounter::create(PlayerType type) {
    auto* counter = new (std::nothrow) PlayerCardCounter();
    if (counter && counter->initWithType(type)) {
        counter->autorelease();
        return counter;
    }
    if (counter) counter->release();
    return nullptr;
}

PlayerCardCounter::~PlayerCardCounter() {
    if (timeline_) timeline_->release();
}

bool PlayerCardCounter::initWithType(PlayerType type) {
    if (!engine::Node::init()) return false;
    type_ = type;
    // Without its layout the counter still keeps the count and the clip asked for.
    const TableClips::Layout loaded = TableClips::load("CardCounter.csb");
    engine::Node* layout = loaded.root;
    if (!layout) return true;
    addChild(layout);
    timeline_ = loaded.timeline;
    // The counter keeps its own reference, which the destructor releases, so the pointer stays
    // valid apart from the action run on the layout.
    timeline_->retain();
    layout->runAction(timeline_);
    if (type_ == PlayerTypeLocal) TableClips::gotoFrameAndPause(timeline_, 105);
    engine::Node* root = layout->findDescendantByName("rootNode");
    badge_ = root ? root->findDescendantByName("cardCountBg") : nullptr;
    if (badge_) {
        countLabel_ = dynamic_cast<engine::ui::Text*>(badge_->findDescendantByName("txtCardCount"));
        badge_->setVisible(false);
    }
    return true;
}

void PlayerCardCounter::setCount(int count) {
    label_ = std::to_string(count);
    if (countLabel_) countLabel_->setString(label_);
    const int previous = lastCount_;
    // Stored before the local seat returns, since incrementCount builds on it. It starts at -1, so
    // a first increment gives 0.
    lastCount_ = count;
    if (type_ == PlayerTypeLocal) return;
    // Going 5, 6, 7 plays card_count_6 and then holds frame 0; a repeated 6 holds frame 0 too.
    if (count > kClipCounts || count == previous || count < 0) {
        // No clip for this count: hold the first frame with the number shown.
        lastClip_.clear();
        TableClips::gotoFrameAndPause(timeline_, 0);
        return;
    }
    lastClip_ = "card_count_" + std::to_string(count);
    ++clipsPlayed_;
    TableClips::play(timeline_, lastClip_, false);
}
