#pragma once

#include <cstddef>
#include <vector>

// The rules that order the card requests waiting at a round's end, on seat
// indices alone so that they can be read (and tested) apart from the seats.
struct BorrowRequestKey {
    int lender = -1;
    int borrower = -1;
    int orderId = 0;
};

// Indices into `queue` in the order the requests are carried out for the
// seat that leads the next round. Each request appears at most once.
std::vector<std::size_t> orderBorrowRequests(const std::vector<BorrowRequestKey>& queue,
                                             int leader);

// The timetable of a run of n requests, in seconds after the round's end.
double borrowStartDelay(std::size_t index);
double borrowCompletionDelay(std::size_t count);
