#pragma once
// The party table: the view nation's 200 party slots in ten sortable columns, with a code bar of
// three buttons (details, rename, select on the map). An MDI child of the window table.
#include <cstdint>

#include "platform/win_types.h"

inline constexpr int IDC_PARTY_LIST = 30111;
inline constexpr int IDC_PARTY_HEADER = 30112;
inline constexpr int IDC_PARTY_CODEBAR = 30113;
inline constexpr int IDC_PARTY_INFO = 20019;
inline constexpr int IDC_PARTY_RENAME = 20020;
inline constexpr int IDC_PARTY_SELECT = 20021;
inline constexpr int kPartyButtonCount = 3;

// Commands inside the window.
inline constexpr int IDM_PARTY_SORT = 1025;          // header -> table, lParam the sort key
inline constexpr int IDM_PARTY_SETROWS = 1026;       // table -> code bar
inline constexpr int IDM_PARTY_RESETORDER = 1027;    // rows back in slot order
inline constexpr int IDM_PARTY_UPDATEBUTTONS = 1034; // table -> code bar

// Bitmaps: header cells (normal, sort column) by column, code-bar buttons by button.
inline constexpr int kPartyHeaderBitmap = 8725;
inline constexpr int kPartyHeaderSortBitmap = 8836;
inline constexpr int kPartyButtonBitmap = 8716;         // + button; pressed + 3, disabled + 6
inline constexpr int kPartyTableTitle = 22853;

// Registers "VqPartyWinClass", "CodeDisp" and "SortMenuDisp". 1, or 0 on failure.
int RegisterPartyWinClasses(HINSTANCE instance);
// Makes the table in the MDI client.
HWND CreatePartyWindow(HWND mdiClient);

// The party of the list's selected row; 0xFFFF for none or an empty row (which beeps).
uint16_t GetSelectedTableParty();
// The rows as the table shows them now (the test's view of the list).
int GetPartyTableRowCount();
uint16_t GetPartyTableRowSlot(int row);
int GetPartyTableShownCount();
