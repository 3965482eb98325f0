#pragma once
// The answers of the battle displays and battle settings in rule tests. The calls themselves are
// logged into Seams().calls.
#include <deque>

struct BattleSeamLog {
    std::deque<int> forecastAnswers; // answers of the forecast in turn; 1 (go on) once they run out
    int realFightSw = 0;             // the three display settings
    int realFightStatus = 0;
    int otherRealFightSw = 0;
};
BattleSeamLog& BattleSeams();
