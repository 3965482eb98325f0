// Test definitions of the battle displays, the message line, the explosion sound and the battle
// display settings: each call is logged, the forecast answers from a script.
#include <string>

#include "rules/battle_display.h"
#include "rules/battle_options.h"
#include "rules/effect_sound.h"
#include "rules/message_line.h"
#include "tests/rules/battle_seams.h"
#include "tests/rules/rule_seams.h"

namespace {
// Replaces the displays and sounds with functions that append a line of text to Seams().calls,
// while the settings getters just return what a test stored in BattleSeams(). Tests find the lines
// by their opening words, so the wording and spacing here are part of what they check.
void Log(const std::string& call) {
    Seams().calls.push_back(call);
}
} // namespace

BattleSeamLog& BattleSeams() {
    // One log lives for the whole run, so answers and settings last until a fixture assigns a
    // fresh BattleSeamLog.
    static BattleSeamLog log;
    return log;
}

int ShowTempBattle(uint16_t attacker, uint16_t defender, CombatResult, CombatResult) {
    Log("forecast " + std::to_string(attacker) + " " + std::to_string(defender));
    std::deque<int>& answers = BattleSeams().forecastAnswers;
    // front() on an empty deque is undefined, so this check comes first. A script holding only 0
    // answers 0 once and then 1.
    if (answers.empty())
        return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}
int ShowRealFight(const BattleRecord& record) {
    Log("real fight " + std::to_string(record.attacker) + " " + std::to_string(record.defender));
    return 1;
}
int ShowBattleResult(const BattleRecord& record) {
    Log("battle result " + std::to_string(record.attacker) + " " + std::to_string(record.defender));
    return 1;
}
void ShowHexCursor(int x, int y) {
    Log("hex cursor " + std::to_string(x) + "," + std::to_string(y));
}
void SetMessageLine(const char* text, int colour) {
    Log("message " + std::string(text) + " " + std::to_string(colour));
}
void PlayExp0Sound() {
    Log("exp0 sound");
}
int GetRealFightSw() {
    return BattleSeams().realFightSw;
}
int GetRealFightStatus() {
    return BattleSeams().realFightStatus;
}
int GetOthercountriesRealFightSw() {
    return BattleSeams().otherRealFightSw;
}
