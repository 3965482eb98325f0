#pragma once
// One order of every type on the small game of OrderTest, each with its arrangement and what it
// must have done: nation 2's first party (index 200) acts.
#include <functional>
#include <vector>

#include "tests/rules/order_fixture.h"

// The parties of the cases: an order's party is the first of nation 2 (index 200).
inline constexpr uint16_t kActor = 200;

struct OrderCase {
    const char* what;
    // Builds the game and answers the order.
    std::function<OrderRecord(OrderTest&)> arrange;
    std::function<void(OrderTest&)> check;
};

const std::vector<OrderCase>& OrderCases();
