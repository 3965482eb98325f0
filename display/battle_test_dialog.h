#pragma once
// The battle-scene test (dialog 10008): weapons, terrains, strengths and losses typed in, the
// scene run from them.
#include "platform/win_types.h"

void ShowRealFightTest(HWND owner);
