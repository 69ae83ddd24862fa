/*
 * Lays its parts end to end on one timeline. Creation adds up their exact durations into a start
 * offset for each part, and onAdvance() then walks a cursor over those offsets, starting,
 * advancing and stopping parts as the elapsed time passes them. The cursor only moves forward;
 * startWithTarget() puts it back to the first part, so a replay has to begin there. The timing
 * queries read the same cursor.
 */
#include "platform/engine/Sequence.h"

#include <algorithm>

#include "platform/engine/detail/VirtualTime.h"

namespace engine {

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return createWithList(actions.asStdVector());
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    return createFrom(actions.data(), actions.size());
}

// Durations 1, 0 and 2 give starts 0, 1, 1 and a total of 3. Skipped nulls add to neither vector,
// so parts_ and starts_ share their indices.
Sequence* Sequence::createFrom(FiniteTimeAction* const* actions, std::size_t count) {
    auto* sequence = new Sequence();
    sequence->parts_.reserve(count);
    sequence->starts_.reserve(count);
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) continue;
        sequence->parts_.pushBack(action);
        sequence->starts_.push_back(total);
        total += action->getExactDuration();
    }
    sequence->duration_ = total;
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* part : parts_) copies.push_back(part->clone());
    return createWithList(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One part without a reverse makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithList(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one part is running: earlier ones were stopped when they ended, later ones have not
    // been started.
    if (currentStarted_ && current_ < parts_.size()) parts_.at(current_)->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    onAdvance(static_cast<double>(t) * duration_);
}

void Sequence::onAdvance(double elapsed) {
    const double e = std::clamp(elapsed, 0.0, duration_);
    while (current_ < parts_.size() && target_) {
        FiniteTimeAction* part = parts_.at(current_);
        const double start = starts_[current_];
        if (!currentStarted_) {
            if (e + detail::kTimeEpsilon < start) break;
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double length = part->getExactDuration();
        // One call may finish several parts. With durations 1, 0, 2 and 1.5 elapsed, the first is
        // advanced to 1 and stopped, the second runs at 0, and the third starts and gets 0.5. The
        // epsilon keeps a rounding shortfall from holding a part open.
        if (e + detail::kTimeEpsilon >= start + length) {
            part->advanceTo(length);
            part->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        part->advanceTo(e - start);
        break;
    }
}

double Sequence::waitingFor() const {
    // A part's time runs with the sequence's, offset by its start.
    if (!target_ || !currentStarted_ || current_ >= parts_.size()) return 0.0;
    return parts_.at(current_)->waitingFor();
}

double Sequence::timeToNextEvent() const {
    if (current_ >= parts_.size()) return 0.0;
    if (currentStarted_) return parts_.at(current_)->timeToNextEvent();
    return std::max(0.0, starts_[current_] - elapsed_);
}

}  // namespace engine
