#include "table/PlayerCardCounter.h"

#include <new>

#include "platform/engine/Log.h"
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

bool PlayerCardCounter::initWithType(PlayerType type) {
    if (!engine::Node::init()) return false;
    type_ = type;
    return true;
}

void PlayerCardCounter::setCount(int count) {
    label_ = std::to_string(count);
    const int previous = lastCount_;
    lastCount_ = count;
    if (type_ == PlayerTypeLocal) return;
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
