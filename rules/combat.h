#pragma once
// What one party's fire at another would do, without changing the game: attack and defence of
// both sides, expected kills, losses drawn with random spread, and the defender's counter-fire.
// Battles, encounters and the computer player's target scoring all use CalcCombatResult.
// Integer arithmetic in a fixed order with truncating division; the random draws come in a fixed
// order (see CalcCombatResult), which network games rely on.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One side's outcome of a battle.
struct CombatResult {
    uint16_t shownAttack;  // the attack with a spread factor of exactly 100 (what a forecast shows)
    uint16_t defence;      // this side's defence against the opponent, 1 to 999
    uint16_t kills;        // expected kills: shown attack / opponent's defence
    uint16_t rolledAttack; // the attack after the loss spread, at most 999
    uint16_t losses;       // machines this side's fire destroys, at most the opponent's strength
    uint16_t terrainTerm;  // terrain part of this side's defence
    uint16_t x;            // this side's hex (filled by the battle)
    uint16_t y;
    uint8_t survives;      // filled by the battle
    uint8_t slot;          // armament slot 0 to 3 fired; 255 fires nothing
    uint16_t kind;         // kind of the armament fired, 0 when none
    uint8_t valid;         // 1 when this side's fire was computed
};
#pragma pack(pop)
static_assert(sizeof(CombatResult) == 21);
static_assert(offsetof(CombatResult, survives) == 16 && offsetof(CombatResult, slot) == 17);
static_assert(offsetof(CombatResult, kind) == 18 && offsetof(CombatResult, valid) == 20);

inline constexpr uint8_t kNoSlot = 255;

// While set, CalcCombatResult does not test whether the attacker's armament reaches (the computer
// scoring positions it has not moved to; an encounter during a move).
int GetSkipReachCheckFlag();
void SetSkipReachCheckFlag(int on);
// While set, the attacker's expected kills are not capped at the defender's strength.
int GetNoKillsCapFlag();
void SetNoKillsCapFlag(int on);

// Attack 0 to 999 of `attacker` firing slot `slot` at `defender` with support bonus `support`
// and spread width `width` (0 counts as 1; width 1 gives factor 100). Slots above 3 give 0 and
// draw nothing; otherwise two RandomPercent draws.
uint16_t CalcAttackValue(uint16_t attacker, uint16_t defender, int support, int width, int slot);
// 0 to 25: 5 per target class 0 to 3 other than the attacker's and 2 per party of nation
// `nation` (allies do not count) next to the defender, the attacker left out.
int CalcSupportBonus(uint16_t attacker, int nation, uint16_t defender);
// Defence 1 to 999 of `party` of nation `nation` against a party of weapon `opponentWeapon`
// firing slot `opponentSlot` (0xFFFF or any slot above 3: none); the terrain term goes to
// `terrainTerm`. `terrainSwitch` 0 leaves the terrain out.
uint16_t CalcDefenceValue(int terrainSwitch, uint16_t opponentWeapon, uint16_t party, int nation,
                          uint16_t opponentSlot, uint16_t* terrainTerm);
// Terrain part of the party's defence on its own hex against an opponent of movement type
// `opponentMoveType`: 0 for the switch 0 or a high-air party; doubled for a party on land or in
// the air against a low-air, ground or amphibious opponent.
uint16_t GetTerrainDefence(uint16_t party, uint16_t opponentMoveType, int terrainSwitch);
// Machines `opponent` loses to a drawn attack `attack` against its defence `defence`; one raw
// draw; the rolled attack goes to `rolledAttack`.
uint16_t CalcLosses(uint16_t attack, uint16_t defence, uint16_t opponent, uint16_t* rolledAttack);

// The whole computation. The caller clears both results and sets attacker->slot. With
// `noChecks` no armament test, no support and no counter-fire (a blast); `fixedRange` counts the
// distance as 2 and skips the reach test (a stray shot). 1 when computed, 0 when refused (nothing
// drawn). Draws in order: the spread roll (distance 1 only), two for the rolled attack, two for
// the shown attack (none for a slot above 3), one loss draw; then, with counter-fire, two, two
// and one more.
int CalcCombatResult(int noChecks, uint16_t attacker, uint16_t defender, CombatResult* attackerResult,
                     CombatResult* defenderResult, int fixedRange);
