#pragma once
// Which armament a party can fire at another: the reach test of an attack, the counter-fire
// choice and its permission. Slots are 0 to 3; any other slot names no armament.
#include <cstdint>

#include "model/game_arenas.h"
#include "rules/cell_info.h"

// The sum of the party's four ammunition words.
int SumPartyAmmo(const PartyRecord& party);
// 1 when `party`'s armament `slot` can fire at `target` now: morale, power against the target's
// class, ammunition and a range above 0; range 1 passes at any distance, a longer range when the
// hex distance is within it. 0 for indices that name no used party.
int CanArmamentReach(uint16_t party, uint16_t target, int slot);
// The slot `party` would fire back at `opponent` with: among the armaments with ammunition whose
// reach (`rangeOverride` unless it is 0xFFFF, else the armament's range) covers the distance, the
// highest power against the opponent's class, the earlier slot on a tie, never power 0. 0xFFFF
// when there is none, when the party has no morale or no ammunition.
uint16_t ChooseCounterArmament(uint16_t party, uint16_t opponent, uint16_t rangeOverride);
// The same choice against a party of weapon `opponentWeapon` standing at hex (x, y).
uint16_t ChooseArmamentAtHex(uint16_t party, const WeaponRecord& opponentWeapon, int x, int y,
                             uint16_t rangeOverride);
// 1 when `party` may counter-fire at `opponent` with slot `slot`: morale, ammunition, power against
// the opponent's class, and an armament kind other than 2, 3, 4, 6 and 11.
int CanCounterFire(uint16_t party, uint16_t opponent, uint16_t slot);
// The kind of the party's armament in `slot`; 0 for a slot 4 or above or no used party.
uint16_t GetArmamentKind(uint16_t party, int slot);

// The same tests on parties already looked up (for callers that run many of them).
int CanArmamentReach(const PartyView& party, const PartyView& target, int slot);
uint16_t ChooseCounterArmament(const PartyView& party, const PartyView& opponent, uint16_t rangeOverride);
int CanCounterFire(const PartyView& party, const PartyView& opponent, uint16_t slot);
uint16_t GetArmamentKind(const PartyView& party, int slot);

// Power of armament `arm` against target class `targetClass`; 0 for a class outside 0 to 5.
inline uint16_t PowerAgainst(const ArmamentRecord& arm, uint16_t targetClass) {
    return targetClass < kTargetClassCount ? arm.power[targetClass] : 0;
}
