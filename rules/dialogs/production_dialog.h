#pragma once
// The production dialog ("SelProductionDialogBox"): the person buys parties at one of their
// sites. Opened by the map view for a site that CanSelProduction accepts; a site that produces
// nothing (every site of this system) is refused with a message box and the dialog closes.
#include <cstdint>

#include "platform/win_types.h"
#include "rules/production.h"

// Runs the dialog for site `site` over `owner` while the floating windows are hidden, then
// redraws the map and refreshes the information windows. Always 1.
int SelProductionDialogBox(HWND owner, uint16_t site);
// The dialog over a session already begun (BeginProduction), without the hiding, redrawing and
// refreshing around it. 1 after OK (the purchases are made), 0 after Cancel, the close box or
// the refusal of a session without a production kind.
int RunProductionDialog(HWND owner, ProductionSession& session);
