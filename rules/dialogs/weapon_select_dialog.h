#pragma once
// Which armaments the weapon selection dialog (168) offers.
#include <cstdint>

// 1 when armament `slot` (0 to 3) of `attacker` may fire from the command state's target hex,
// where the attacker stands after its move:
// - at party `target`: power against the target's class, ammunition, the target within range,
//   and a munition launched in fire mode (`mode` 1) or none in battle mode (0); while a
//   destination is chosen (selection state 2) only armaments of range 1;
// - at the building on the command state's target party hex (`target` 0xFFFF): a munition that
//   can hit buildings (ability 0x1000), ammunition, and that hex within range, in either mode.
// 0 for an armament of kind 0xFFFF and for indices that name no used party.
int IsAttackArmamentOffered(uint16_t attacker, uint16_t target, int mode, int slot);
