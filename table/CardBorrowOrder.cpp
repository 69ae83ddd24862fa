#include "table/CardBorrowOrder.h"

#include <algorithm>
#include <numeric>

std::vector<std::size_t> orderBorrowRequests(const std::vector<BorrowRequestKey>& queue,
                                             int leader) {
    std::vector<std::size_t> result;
    std::vector<bool> settled(queue.size(), false);  // taken or dropped

    // The leader's own requests come first, in queue order; the seat that
    // leads the next round keeps its cards.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].lender == leader) settled[i] = true;
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (settled[i] || queue[i].borrower != leader) continue;
        settled[i] = true;
        result.push_back(i);
    }

    std::vector<std::size_t> byOrder(queue.size());
    std::iota(byOrder.begin(), byOrder.end(), std::size_t{0});
    std::stable_sort(byOrder.begin(), byOrder.end(), [&queue](std::size_t a, std::size_t b) {
        return queue[a].orderId < queue[b].orderId;
    });
    for (std::size_t i : byOrder) {
        if (settled[i]) continue;
        settled[i] = true;
        result.push_back(i);
        // A seat that takes cards in this run does not give its own away later in it.
        for (std::size_t j = 0; j < queue.size(); ++j) {
            if (!settled[j] && queue[j].lender == queue[i].borrower) settled[j] = true;
        }
    }
    return result;
}

double borrowStartDelay(std::size_t index) { return 1.0 + 2.75 * static_cast<double>(index); }

double borrowCompletionDelay(std::size_t count) {
    if (count == 0) return 1.0;
    const double n = static_cast<double>(count);
    // 1 + 2.25 n up to four requests; beyond that the last request still gets
    // 0.75 s before the next round starts.
    return std::max(1.0 + 2.25 * n, borrowStartDelay(count - 1) + 0.75);
}
