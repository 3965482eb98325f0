#pragma once
// The main accelerator table (300), loaded once the message loop is about to run, so nested
// loops translate the same keys.
#include "platform/win_types.h"

void SetMainAccelerators(HACCEL accel);
HACCEL GetMainAccelerators();
