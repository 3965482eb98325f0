#pragma once
// What the party table's window, header, code bar and list share while the table is open.
#include <array>

#include "panels/party_rows.h"
#include "panels/party_table.h"
#include "model/game_arenas.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"

struct PartyTableState {
    HWND window = nullptr;
    HWND header = nullptr;
    HWND list = nullptr;
    HWND codeBar = nullptr;
    std::array<HWND, kPartyButtonCount> buttons{};
    WNDPROC listProc = nullptr; // the list box's own procedure under the subclass
    HFONT font = nullptr;
    int viewNation = 0;
    int rowHeight = 18;
    int visibleRows = 0;
    int shown = 0;
    bool sizing = false; // a resize made by the table's own size rule
    std::array<PartyRowRecord, kPartyRows> rows{};
};
PartyTableState& PartyTable();

// The party index shown in list row `row`; 0xFFFF for an empty row or none.
uint16_t PartyOfListRow(int row);
// Scrolls the list so that the row is the top one when it lies outside the visible rows.
void MakeRowVisible(int row);
// Builds, sorts and fills the rows, then tells the code bar and reselects the current party.
void RefreshPartyTable();

// The header and the code bar (party_table_bars.cpp), the row painter (party_row_paint.cpp).
LRESULT SortMenuDispWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CodeDispWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT PartyListSubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void DrawPartyRow(const DRAWITEMSTRUCT& item);
