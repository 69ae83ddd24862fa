/*
 * Checks which waiting borrow requests run, and in what order, for a given leader, and how long a
 * batch of them takes. One test runs a table of queues through orderBorrowRequests; the other
 * compares borrowCompletionDelay with fixed delays and with the start of the last request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "table/CardBorrowOrder.h"

namespace {

struct OrderCase {
    const char* what;
    std::vector<BorrowRequestKey> queue;  // {lender, borrower, orderId}
    int leader;
    // Indices into queue in running order; a request left out does not run. With leader 3, {3, 2,
    // 5} is left out because its lender is the leader.
    std::vector<std::size_t> expected;
};

TEST(CardBorrowOrderTest, WaitingRequestsRunInTheOrderOfTheRules) {
    const std::vector<OrderCase> cases = {
        {"nothing waiting", {}, 0, {}},
        {"one request", {{2, 1, 1}}, 0, {0}},
        {"the leader's own request first and the leader keeps its cards",
         {{1, 2, 1}, {0, 1, 2}}, 1, {1}},
        {"a seat that takes cards does not give its own away later",
         {{3, 2, 1}, {2, 1, 2}}, 0, {0}},
        {"a seat that gave may still appear as a later borrower (refused when run)",
         {{2, 1, 1}, {3, 2, 2}}, 0, {0, 1}},
        {"others follow by order id, not queue order",
         {{3, 2, 5}, {1, 0, 2}}, 3, {1}},
        {"the leader's own request before an earlier one", {{3, 2, 5}, {0, 1, 2}}, 2, {0, 1}},
        {"the leader's requests keep queue order", {{0, 1, 3}, {2, 1, 1}}, 1, {0, 1}},
        {"equal order ids keep queue order", {{3, 2, 1}, {1, 0, 1}}, 4, {0, 1}},
    };
    for (const OrderCase& c : cases) EXPECT_EQ(orderBorrowRequests(c.queue, c.leader), c.expected) << c.what;
}

TEST(CardBorrowOrderTest, TimetableLeavesTheLastRequestTimeToFinish) {
    struct Case {
        std::size_t count;
        double completion;
    };
    for (const Case& c : std::vector<Case>{{0, 1.0}, {1, 3.25}, {2, 5.5}, {3, 7.75}, {4, 10.0}, {5, 12.75}, {8, 21.0}}) {
        EXPECT_DOUBLE_EQ(borrowCompletionDelay(c.count), c.completion) << c.count;
        // count is unsigned, so count - 1 would wrap at zero. With four requests the bound is
        // exact: 9.25 + 0.75 = 10.0.
        if (c.count > 0) {
            EXPECT_GE(borrowCompletionDelay(c.count), borrowStartDelay(c.count - 1) + 0.75);
        }
    }
    EXPECT_DOUBLE_EQ(borrowStartDelay(0), 1.0);
    EXPECT_DOUBLE_EQ(borrowStartDelay(3), 9.25);
}

}  // namespace
