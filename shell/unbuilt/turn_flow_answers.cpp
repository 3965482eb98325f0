// What the turn flow (the game's start, its phases and its end) asks of windows and services the
// program does not have yet. No map view is on screen, so the current hex and the viewing nation
// show nowhere; no music plays; the turn alarm does not flash or chime; the income notice and the
// result report are not shown; the start flow that places the HQs on the capitals is not there.
// Each answer goes when its own code arrives: the map view, the music service, the turn alarm of
// the main frame, the nation window, the result report and the game start flow.
#include "rules/capital_positions.h"
#include "rules/current_hex.h"
#include "rules/game_result.h"
#include "rules/income_notice.h"
#include "rules/map_view.h"
#include "rules/music.h"
#include "rules/turn_alarm.h"

void ResetCurrentHex() {}
void UpdateViewNation(int) {}
void StopMusic() {}
void LoadNationMusic() {}
void ResumeMusic() {}
void StopMainFrameFlashing() {}
void FlashUntilFrameActive() {}
void ChimeForTurn() {}
void ShowPliceDialog() {}
void ShowGameEffect() {}
void SetCapitalPositions() {}
