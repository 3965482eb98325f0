#pragma once
// The nation window's notices and dialogs that no command of the program opens: a nation
// destroyed, a site occupied, the state of a nation, and a page of four tabs.
#include <cstdint>
#include <string>

#include "platform/win_types.h"

inline constexpr int kOccupationCellWidth = 208;
inline constexpr int kOccupationCellHeight = 112;

// "<nation>は、滅亡しました。" shown for 2 seconds (answer 0).
int ShowRuinDialog(HWND owner, int nation);
std::string RuinText(int nation);
// The occupation notice of the site type in the first word of `record` (80 bytes), while the main
// frame is active: types 26 and below are refused with a message (answer 0); otherwise the
// occupation picture of the type with "<type name>占領" under it for 2 seconds, or until a click or
// a button (OK answers 1, the others 0).
int ShowOccupationDialog(HWND owner, const uint16_t* record, int labelTarget);
// The cell of the occupation picture (three to a row) for a site type: 27, 28, 29, 30, 31 give
// 3, 4, 0, 1, 2; any other type 0.
int OccupationCell(int siteType);
// The state of a nation: name, turn, funds, rate, income, four site counts and the site tiles.
// A second opening while one is open answers 0 at once; else 1.
int ShowStateDialog(HWND owner, int nation);
// The four-tab page's procedure: a tab control (5000) with the tabs "１" to "４" showing page
// 901 for the first tab and 902 for the second (pages the resources do not hold).
INT_PTR NationTabDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
