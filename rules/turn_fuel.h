#pragma once
// Fuel burnt at the end of a nation's turn. Defined with the move rules.

// Idle aircraft of the nation on move burn fuel (and crash at 0); then the acted flags are cleared.
void ConsumeTurnFuel();
