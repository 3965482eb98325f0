#pragma once
// The actions behind the command buttons and the clicks that complete a pending command: attack
// and fire, the launch of a munition, occupation and capture, destruction and repair of sites,
// transformation and the change of loadout. They work on the command state; their predicates
// (action_predicates.h) have allowed them. "The current hex" is the command state's target hex,
// where the acting party stands after its move.
#include <cstdint>

#include "model/game_arenas.h"

// Battle against the command state's target party, then finishing, relaying and resetting the
// order. 1 when the battle took place; 0 when no armament was chosen or the battle was declined
// (the battle command stays pending).
int ExecAttackStep();
// The battle itself, with the armament chosen by the computer player, slot 0 for a munition, or
// the person's choice; the result of ResolveAttack, 0 when nothing happened.
int AttackWithChosenArmament();
// Fire at the command state's target party or at the building on its hex, then finishing,
// relaying and resetting the order. 1 when a munition was launched; 0 otherwise (the fire
// command stays pending).
int ExecFireStep();
// The launch with the chosen armament; 1 when launched, else 0.
int LaunchWithChosenArmament();
// `party` spends one round of armament `slot` and a munition party appears on its free
// neighbour nearest the target hex (first in neighbour order on a tie), flying at `targetParty`
// (0xFFFF: the site on the target hex). 1 when launched; 0 and no change when the party, the
// slot's munition weapon, a free neighbour or a free party index is missing.
int LaunchMunition(uint16_t party, int targetX, int targetY, uint16_t targetParty, uint16_t slot);
// Occupation command: OccupySite when the acting party's weapon occupies.
void Occupy();
// Spends the acting party's strength on the occupation points of the site on the current hex
// and captures it at 0. 1 when captured, else 0.
int OccupySite();
// The acting nation takes the site from its owner: counts, statistics, a capital turned into a
// large city, the parties inside, owner words, durability, points and sighting, then the victory
// check. `cell` is the site's cell.
void CaptureSite(SiteRecord& site, CellRecord& cell);
// A nation another machine reports fallen: as a surrender to nobody (defeated-by 128), then the
// victory test. Nothing for a nation that has fallen already.
void ApplyNationFall(int nation);
// Destruction of the site on the command state's target party hex by the acting party.
void ExecSiteAttack();
// Repair of the own or allied site on the current hex to full durability.
void RepairSite();
// The acting party turns into its weapon's transform target (flag 0x80 toggled).
void TransformParty();
// The person picks a loadout; ammunition and fuel refill to it. 1 when chosen, 0 when cancelled.
int ChangeLoadout();
// Among `party`'s armaments with ammunition, power against `target`'s class and a range covering
// the distance from (x, y) to it, the slot of the highest power (the first on a tie); 0xFFFF
// when none qualifies.
uint16_t ChooseArmamentForHex(uint16_t party, int x, int y, uint16_t target);
