// The tool and command window bracket as the production-type editor's tests see it.
#include "tests/scenario/production_type_seams.h"

#include "rules/command_window_display.h"

std::vector<std::pair<int, int>>& BracketCalls() {
    static std::vector<std::pair<int, int>> calls;
    return calls;
}

void EnableToolAndCommand(int enable, int myTurnCheck) { BracketCalls().emplace_back(enable, myTurnCheck); }
void ShowCommandWindow(int) {}
void RepaintCommandWindow() {}
