#pragma once
// What the production-type editor asked of the windows around it.
#include <utility>
#include <vector>

// Each EnableToolAndCommand call as (enable, myTurnCheck).
std::vector<std::pair<int, int>>& BracketCalls();
