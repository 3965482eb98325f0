#pragma once
// The notice that an aircraft ran out of fuel and was lost. Defined with the information windows.
#include <cstdint>

// Shows the lost-aircraft notice for `party` (its record is still intact); with `autoClose` the
// notice closes itself after a moment. Answers 0.
int ShowFallDialog(uint16_t party, int autoClose);
