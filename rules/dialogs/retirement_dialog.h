#pragma once
// The retirement table "RetirementDialogBox": parties listed in eight sortable columns; the
// person selects some and confirms, and the selected parties are retired (their records freed
// together with everything that names them).
#include <cstdint>

#include "platform/win_messages.h"

inline constexpr int kRetirementColumnCount = 8;
// The header buttons' widths (pixels) and labels (UTF-8), "NO" to "Full".
inline constexpr int kRetirementColumnWidths[kRetirementColumnCount] = {24, 24, 136, 136, 32, 32, 32, 32};
inline constexpr const char* kRetirementHeaders[kRetirementColumnCount] = {"NO",   "TP",   "部隊名", "兵器名",
                                                                           "機数", "Ｌｖ", "士気",   "Full"};
inline constexpr int kRetirementNormalHeaderBitmap = 8977; // + column
inline constexpr int kRetirementSortedHeaderBitmap = 8985; // + column
inline constexpr int kRetirementMaxResults = 40;

// The sort state, kept from one opening to the next: the column sorted last and whether the
// order is reversed.
struct RetirementSort {
    int column = 0;
    int descending = 0;
};
RetirementSort& GetRetirementSort();

// Orders two parties by the column's key: party index, weapon class, party name, weapon name
// (these four smallest first), strength, experience, morale, fuel (largest first); the
// descending flag reverses it. Negative when `a` comes first.
int CompareRetirementRows(uint16_t a, uint16_t b, int column, int descending);
// Sorts the parties by the column (stable: equal keys keep their order).
void SortRetirementRows(uint16_t* rows, int count, int column, int descending);
// A click on header `column`: the order turns descending when the column was sorted last in
// ascending order, else ascending; then the rows are sorted and the column remembered.
void ClickRetirementHeader(uint16_t* rows, int count, int column);

// Retires every party named in the result list (0xFFFF places and free records skipped): off
// its cell, site and carrier, its own cargo deleted with it.
void RetireParties(const uint16_t result[kRetirementMaxResults]);

// Runs the table over `rows` (used parties; others are left out) and fills `result` with the
// selected parties, at most 40, the rest 0xFFFF. Answers 1 for OK, 0 for cancel.
INT_PTR RunRetirementTable(HWND owner, const uint16_t* rows, int count, uint16_t result[kRetirementMaxResults]);
// The table over the allocation stock; on OK the selected parties are retired. Answers the
// dialog's result.
INT_PTR ShowRetirementDialog(HWND owner);
INT_PTR RetirementDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
