// The headless tool's answers to the battle displays and settings: no forecast is refused,
// nothing is shown or played, and battles are shown only by the (silent) hex flash.
#include "rules/battle_display.h"
#include "rules/battle_options.h"
#include "rules/effect_sound.h"
#include "rules/message_line.h"

int ShowTempBattle(uint16_t, uint16_t, CombatResult, CombatResult) {
    return 1;
}
int ShowRealFight(const BattleRecord&) {
    return 1;
}
int ShowBattleResult(const BattleRecord&) {
    return 1;
}
void ShowHexCursor(int, int) {}
void SetMessageLine(const char*, int) {}
void PlayExp0Sound() {}
int GetRealFightSw() {
    return 0;
}
int GetRealFightStatus() {
    return 0;
}
int GetOthercountriesRealFightSw() {
    return 0;
}
