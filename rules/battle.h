#pragma once
// Battles: an ordered attack and the encounter of a moving party with a hidden enemy. Both turn
// CalcCombatResult into changes of the game (losses, experience, morale, ammunition, cargo
// losses, destroyed parties, statistics), fill the battle record and have the battle shown. They
// run on every machine of a network game from the same order and draw in a fixed order.
#include <cstdint>

#include "rules/combat.h"

// What ResolveAttack answers.
enum AttackOutcome : int {
    kAttackDeclined = 0, // refused by the combat computation or declined at the forecast; nothing changed
    kAttackFought = 1,   // the battle took place
    kAttackBlast = 2,    // it took place with a blast armament (kind 2, 4 or 6)
};

// The roles of a party in ApplyBattleDamage.
enum BattleRole : int {
    kRoleBattleSide = 0,  // attacker or defender of the battle
    kRoleBlastSource = 1, // the attacker whose blast hit a neighbour
    kRoleBlastVictim = 2, // a neighbour hit by the blast
};

// The ordered attack of `attacker` on `defender` with armament slot 0 to 3. `orderedAttack` 1
// (the attack step always passes 1) offers a person at this machine the forecast outside the
// munition phase. A shot over more than one hex may go astray onto a neighbour of the target; a
// blast armament also hits the six neighbours of the target.
int ResolveAttack(uint16_t attacker, uint16_t defender, int orderedAttack, int slot);

// The battle a moving party `mover` runs into with the hidden `enemy`: the mover fires nothing,
// the enemy fires back when it can. `orderedAttack` is 0 from a move.
void ResolveEncounter(uint16_t mover, uint16_t enemy, int orderedAttack);

// Applies one side's part of a battle to `party`: the opponent's losses to its strength, then
// (when it still has machines) experience from its own losses and the rank rows (`ownRow`,
// `opponentRow`), morale, one round of ammunition of its slot when `spendAmmunition` is set, and
// the share of the losses to each carried party. `opponentSurvives` raises the experience bonus
// when clear; `opponent` 0xFFFF (nobody) gives no experience. `role` is a BattleRole. Cargo
// losses add nothing to the statistics.
void ApplyBattleDamage(uint16_t party, int ownRow, int opponentRow, const CombatResult& own,
                       const CombatResult& opponentResult, int opponentSurvives, int role, int spendAmmunition,
                       uint16_t opponent);

// 1 when the shot goes astray: the next fixed-sequence value is a multiple of 6.
int ShotGoesAstray();
// The hex a stray shot lands on, from the target hex (x, y): neighbour k (next fixed-sequence value
// modulo 6), or the first neighbour on the map when k is off it; that hex is written back. Answers
// the party there, 0xFFFF when none (also when no neighbour is on the map, hex unchanged).
uint16_t PickStrayTarget(uint16_t* x, uint16_t* y);

// Consulted before a party spends ammunition or a carried party loses machines; always 0.
int BattleDamageHook(uint16_t party, uint16_t losses);
