/*
 * Runs its parts side by side from a common start, lasting as long as the longest one. Starting
 * begins all parts and clears their finished flags; onAdvance() then hands each unfinished part
 * the same elapsed time and stops it once its own duration is reached. Those flags, indexed like
 * parts_, also tell stop() and timeToNextEvent() which parts still run.
 */
#include "platform/engine/Spawn.h"

#include <algorithm>
#include <limits>

#include "platform/engine/detail/VirtualTime.h"

namespace engine {

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return createWithList(actions.asStdVector());
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    return createFrom(actions.data(), actions.size());
}

Spawn* Spawn::createFrom(FiniteTimeAction* const* actions, std::size_t count) {
    auto* spawn = new Spawn();
    spawn->parts_.reserve(count);
    double longest = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) continue;
        spawn->parts_.pushBack(action);
        // Durations 1 and 3 give a total of 3; with no parts it stays 0.
        longest = std::max(longest, action->getExactDuration());
    }
    spawn->duration_ = longest;
    // Sized by the parts kept, not by count, since nulls were skipped.
    spawn->finished_.assign(spawn->parts_.size(), false);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* part : parts_) copies.push_back(part->clone());
    return createWithList(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* part : parts_) {
        FiniteTimeAction* r = part->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithList(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (FiniteTimeAction* part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // A part that ended on its own was already stopped in onAdvance(), so the flag prevents a
        // second stop.
        if (!finished_[i]) {
            parts_.at(i)->stop();
            finished_[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    onAdvance(static_cast<double>(t) * duration_);
}

void Spawn::onAdvance(double elapsed) {
    const double e = std::clamp(elapsed, 0.0, duration_);
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = parts_.at(i);
        const double length = part->getExactDuration();
        // With durations 1 and 3 and 2 elapsed, the first part gets exactly 1 and is stopped,
        // while the second gets 2. Capping at the part's length lets it land on its end state
        // however late the frame comes.
        if (e + detail::kTimeEpsilon >= length) {
            part->advanceTo(length);
            part->stop();
            finished_[i] = true;
        } else {
            part->advanceTo(e);
        }
    }
}

double Spawn::timeToNextEvent() const {
    double next = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!finished_[i]) next = std::min(next, parts_.at(i)->timeToNextEvent());
    }
    // The maximum is left when no part is unfinished, or none reports anything sooner; the answer
    // is then the time remaining, not below 0.
    if (next == std::numeric_limits<double>::max()) next = std::max(0.0, duration_ - elapsed_);
    return next;
}

}  // namespace engine
