#pragma once
// What the rules asked of the layers above them during a test, and the answers those give.
#include <string>
#include <vector>

struct RuleSeamLog {
    std::vector<std::string> calls; // "result 1", "game over", "capital positions", ...
    int singleGame = 1;             // answer of IsSingleGame
    int ownPlayerNo = 0;            // answer of GetOwnPlayerNo
};
RuleSeamLog& Seams();
