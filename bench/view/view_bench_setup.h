#pragma once
// What the map view's benchmark programs share: a configuration folder of their own and the
// window sizes they measure at.
#include "platform/win_types.h"

// Points the settings, data and instance key at a fresh folder named for `name` and this
// process, and the resources at the built program folder; offscreen unless a display is chosen.
void UseBenchConfigFolder(const char* name);
// The main frame at 1400 x 1100 and the map view frame around a canvas of about 1024 x 768.
void SizeBenchWindows(HWND frame);
