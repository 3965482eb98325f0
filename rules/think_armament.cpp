/*
 * Keeps one armament slot in a file-local variable, initially 0.
 */
#include "rules/think_armament.h"

namespace {
uint16_t thinkArmament = 0;
}

uint16_t GetThinkArmament() { return thinkArmament; }
void SetThinkArmament(uint16_t slot) { thinkArmament = slot; }
