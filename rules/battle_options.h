#pragma once
// The settings that choose how a battle is shown. Defined by the settings.

// 1 when battle scenes are shown.
int GetRealFightSw();
// Scene kind: 0 the real-fight scene, 1 the simple result display.
int GetRealFightStatus();
// 1 when battles of other nations (none played by a person here) are shown too.
int GetOthercountriesRealFightSw();
