// The program has no map view yet, nor the pictures drawn on it, the message line below it or
// the hex cursor of a stray shot. No map is ever on screen, so there is nothing to redraw, centre,
// flash or draw on, and the current hex is not shown anywhere. The map
// view's own code takes the place of this file.
#include <cstdint>

#include "rules/battle_display.h"
#include "rules/current_hex.h"
#include "rules/hex_blink.h"
#include "rules/hex_repaint.h"
#include "rules/map_redraw.h"
#include "rules/map_view.h"
#include "rules/message_line.h"
#include "rules/site_event_display.h"
#include "rules/walk_display.h"
#include "shell/hex_screen_point.h"

void RedrawViewMap() {}
void RedrawViewCell(int, int) {}
void RepaintHexSite(int, int) {}
void CenterViewOnHex(int, int, int) {}
void FlashHexOnMap(int, int, int) {}
void UpdateViewNation(int) {}
void BlinkHex(int, int, int) {}
void ResetCurrentHex() {}
void SetCurrentHex(int, int, int) {}
void SetCurrentParty(uint16_t) {}
void SetMessageLine(const char*, int) {}
void ShowSiteEvent(int, int) {}
void PutBomberPattern(int) {}
void PaintFallenCapital(int, int) {}
void ShowHexCursor(int, int) {}


bool GetHexScreenPoint(int, int, POINT*, int*) { return false; }
