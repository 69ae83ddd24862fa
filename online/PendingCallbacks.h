#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// The callbacks of one kind of request, each kept with the request it came
// with (by ticket), so that a reply reaches its own caller and no other.
// clear() is how a closing screen drops its callbacks: every reply of the
// kind still on its way then finds nothing to call.
template <typename Signature>
class PendingCallbacks {
public:
    using Function = std::function<Signature>;
    using Ticket = std::uint64_t;

    // An empty function stores nothing.
    void add(Ticket ticket, Function fn) {
        if (fn) callbacks_[ticket] = std::move(fn);
    }
    bool has(Ticket ticket) const { return callbacks_.count(ticket) != 0; }
    // A copy to call (the original may be dropped while it runs); empty when
    // none is kept.
    Function get(Ticket ticket) const {
        const auto it = callbacks_.find(ticket);
        return it == callbacks_.end() ? Function() : it->second;
    }
    // Removes and returns the request's callback.
    Function take(Ticket ticket) {
        const auto it = callbacks_.find(ticket);
        if (it == callbacks_.end()) return Function();
        Function fn = std::move(it->second);
        callbacks_.erase(it);
        return fn;
    }
    void erase(Ticket ticket) { callbacks_.erase(ticket); }
    void clear() { callbacks_.clear(); }
    bool empty() const { return callbacks_.empty(); }
    std::size_t size() const { return callbacks_.size(); }

private:
    std::map<Ticket, Function> callbacks_;
};
