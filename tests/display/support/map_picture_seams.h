#pragma once
// The settings the map pictures follow and the forced quit, as the tests set and see them.
void SetTestHexFrame(int on);
void SetTestStrengthDigits(int on);
// Forced quits since the last call.
int TakeForcedQuits();
