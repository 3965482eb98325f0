#pragma once
// Openers of the rule dialogs that the rules themselves never call: the information windows and
// the map preview open them. The decisions the rules ask for are in rules/rule_dialogs.h.
#include <cstdint>

#include "platform/win_types.h"

// Shows the first armament of `weapon` (name, powers against the five shown target classes) with
// the ammunition value `ammunition`, over the main frame. Answers how it was closed: 0xFFFF by OK,
// 1 by the close box; callers need not look at it.
int ShowArmamentInfo(uint16_t ammunition, uint16_t weapon);
// Tells `nation` that, having set no victory conditions, it must surrender. Always 1.
int Surrender2DialogBox2(HWND owner, int nation);
struct SiteCountTable;
// The table of site counts per nation, neutral and total, by site type, of `counts`. Always 0.
int MapSiteCountInfoDialogBox(HWND owner, const SiteCountTable& counts);
