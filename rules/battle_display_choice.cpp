// How a battle is shown on this machine: flashing both hexes, then the scene or the result
// display as the settings ask. Nothing here draws random numbers, because the displays run on
// some machines only.
#include "rules/battle_display.h"
#include "rules/battle_options.h"
#include "rules/battle_steps.h"
#include "rules/map_view.h"
#include "rules/nation_predicates.h"

namespace {

void FlashBothHexes(const BattleRecord& record) {
    FlashHexOnMap(record.attackerResult.x, record.attackerResult.y, 0);
    FlashHexOnMap(record.defenderResult.x, record.defenderResult.y, 0);
}

} // namespace

void ShowBattle(const BattleRecord& record, int attackerNation, int defenderNation, int bothExist) {
    if (!GetRealFightSw()) {
        FlashBothHexes(record);
        return;
    }
    if (!GetOthercountriesRealFightSw() && !IsHumanNation(attackerNation) && !IsHumanNation(defenderNation))
        return;
    FlashBothHexes(record);
    if (!bothExist)
        return;
    if (GetRealFightStatus() == 0)
        ShowRealFight(record);
    else
        ShowBattleResult(record);
}
