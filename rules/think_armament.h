#pragma once
// The armament slot the computer player has chosen for its next attack or fire; the attack and
// fire steps use it in place of the person's choice while the computer acts.
#include <cstdint>

uint16_t GetThinkArmament();
void SetThinkArmament(uint16_t slot);
