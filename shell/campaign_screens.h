#pragma once
// The campaign screens: the side choice "ChargeSiteDialogBox" (which always answers 0), the rank
// panel of the commander-rank table drawn into a dialog's statics, the campaign information
// "CanpainInfoDialogBox" and the promotion "ClassUpDialogBox". The game start opens the side
// choice in campaign mode, which no command starts; nothing opens the other two.
#include "platform/win_types.h"

// The side choice over `window`; 0 whatever is pressed.
int ChooseChargeSite(HWND window);
// Selects the rank and draws its panel into the dialog's statics: party limit (21051), newness
// (21052), the 19 branch statics (21021 to 21039) and the 10 nationality statics (21041 to
// 21050), each enabled as the rank allows.
void ShowRankInfo(HWND dialog, int rank);
void PaintRankPanel(HWND dialog);
// The campaign information and the promotion dialogs over `window`; 0.
int ShowCampaignInfo(HWND window);
int ShowClassUp(HWND window);

// The statics the rank panel draws into.
inline constexpr int kRankBranchStatic = 21021;
inline constexpr int kRankBranchStatics = 19;
inline constexpr int kRankNationalityStatic = 21041;
inline constexpr int kRankNationalityStatics = 10;
