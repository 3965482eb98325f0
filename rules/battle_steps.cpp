/*
 * Joins the battle arithmetic to the party table, display, sound and turn counts. Parties are
 * passed as table indices and looked up anew in each step, so an index that names no used party
 * ends in a neutral answer rather than a read through a null record.
 */
#include "rules/battle_steps.h"

#include "model/game_arenas.h"
#include "rules/battle_display.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/nation_predicates.h"
#include "rules/party_release.h"
#include "rules/party_removal.h"
#include "rules/party_sound.h"
#include "rules/turn_stats.h"

int ForecastAccepted(uint16_t attacker, uint16_t defender, const CombatResult& attackerResult,
                     const CombatResult& defenderResult) {
    if (!IsHumanNation(GetPartyNation(attacker)) || IsMunitionPhase())
        return 1;
    return ShowTempBattle(attacker, defender, attackerResult, defenderResult) != 0 ? 1 : 0;
}

void StopActingPartySound() {
    const PartyView acting = ViewParty(GetCommandState().actingParty);
    // With no used acting party the call still goes out, with kNoIndex in place of the weapon.
    PlayPartySound(0, acting ? acting.record->weapon : kNoIndex);
}

int ComputeBattle(int noChecks, uint16_t attacker, uint16_t defender, int slot, CombatResult* attackerResult,
                  CombatResult* defenderResult, int fixedRange) {
    *attackerResult = CombatResult{};
    *defenderResult = CombatResult{};
    // The slot must be set after the clearing, because CalcCombatResult reads the armament to fire
    // from this field.
    attackerResult->slot = static_cast<uint8_t>(slot);
    return CalcCombatResult(noChecks, attacker, defender, attackerResult, defenderResult, fixedRange);
}

uint32_t RemoveDestroyedParty(uint16_t party, int killerNation) {
    const PartyView view = ViewParty(party);
    if (!view)
        return 0;
    // Copied before the deletion, since the answer is built from them after DeleteParty has run.
    const uint16_t x = view.record->x;
    const uint16_t y = view.record->y;
    RemovePartyFromMap(x, y, party);
    DeleteParty(party, 0);
    AddLostParties(GetPartyNation(party), 1);
    AddKilledParties(killerNation, 1);
    // Hex (3, 2) gives 3 + 2 * 65536 = 131075: x in the low 16 bits, y in the high 16.
    return static_cast<uint32_t>(x) + static_cast<uint32_t>(y) * 65536u;
}

uint16_t HexTerrain(int x, int y) {
    const CellRecord* cell = GetCellPtr(x, y);
    return cell ? cell->terrain : kNoIndex;
}
