#pragma once
// Steps that the ordered attack and the encounter share.
#include <cstdint>

#include "rules/battle_record.h"
#include "rules/combat.h"

// Shows the battle of the record as the settings ask, for the attacker's nation and the
// defender's (`defenderNation`: the attacker's when there is none). The scene or result display
// runs only when `bothExist`.
void ShowBattle(const BattleRecord& record, int attackerNation, int defenderNation, int bothExist);

// The forecast of a person's attack: 1 when the battle goes on. Asked only when the attacker's
// nation is played by a person here and the munition phase is not running; otherwise 1.
int ForecastAccepted(uint16_t attacker, uint16_t defender, const CombatResult& attackerResult,
                     const CombatResult& defenderResult);

// Stops the move sound of the command's acting party.
void StopActingPartySound();

// Clears both results, gives the attacker `slot` and computes the battle; 1 when computed.
int ComputeBattle(int noChecks, uint16_t attacker, uint16_t defender, int slot, CombatResult* attackerResult,
                  CombatResult* defenderResult, int fixedRange);

// Removes a party whose strength reached 0 from its hex and deletes it with its cargo; its nation
// loses a party and `killerNation` (when 1 to 4) counts a killed one. Answers the hex it stood on
// packed as x + y * 65536.
uint32_t RemoveDestroyedParty(uint16_t party, int killerNation);

// The terrain type of hex (x, y); 0xFFFF off the grid.
uint16_t HexTerrain(int x, int y);

// The blast of `attacker`'s armament `slot` on the six neighbours of the target hex: every party
// there but the attacker takes losses; `attackerRow` is the attacker's rank row before the blast.
// Answers the machines the blast destroyed.
uint16_t ApplyBlast(uint16_t attacker, int attackerRow, int slot, int targetX, int targetY);
