#pragma once
// Owner-drawn weapon rows shared by the production-type editor, the production dialog and the
// information windows. Every row of lists 24004 and 24005 and of the nationality combo 25001
// carries a ListItemData block allocated when the row is added and freed with the row.
#include <cstdint>

#include "platform/gdi_types.h"
#include "platform/win_messages.h"

inline constexpr int kProductTypeListId = 24004;   // the type's list (the stock list in production)
inline constexpr int kProductCandidateListId = 24005;
inline constexpr int kNationalityComboId = 25001;
inline constexpr int kProductAddButtonId = 20011;
inline constexpr int kProductDeleteButtonId = 20012;
inline constexpr int kProductCountStaticId = 21006;
inline constexpr int kNoCategoryIcon = 255;         // an icon class that draws no icon

// The block of one row.
struct ListItemData {
    uintptr_t value;     // a bitmap drawn in the row's nation colour, 0 none (0 from the editor)
    uint16_t iconClass;  // weapon class code of the category icon, 255 none
    uint16_t flagNation; // flag << 8 | nation: flag 1 draws the text black, any other red
    uint16_t number;     // weapon or row number
};

// Editor mode (1 while the production-type editor runs) selects the editor's row layout in
// list 24004; off, that list draws the production dialog's two-line stock rows.
void SetProductEditorMode(int on);
int GetProductEditorMode();

// Adds the text at the end of the list (or of combo 25001) with a new block
// {0, icon class, flag << 8 | nation, number}; answers the row, or the control's error answer.
LRESULT AddProductRow(HWND window, int control, const char* text, int icon_class, int flag, int nation,
                      int number);
// Adds the text and attaches {value, 0, 0, 0} to the given row; answers that row or the error.
LRESULT InsertProductRow(HWND window, int control, const char* text, int row, uintptr_t value);
// Frees the row's block (neither 0 nor -1) and clears the row's item data.
void FreeListItemData(HWND window, int control, int row);
// A row's item data read as value and flag-and-nation word: 0 and 0 for no block, -1 and -1 for
// the error answer (-1); either output may be null.
void ReadListItemData(intptr_t* value, int* word, uintptr_t item_data);
// The block behind a row's item data; null for no block or the error answer.
ListItemData* ListItemDataOf(uintptr_t item_data);
// With a first row above 0: removes the rows from the last down to it, freeing their blocks;
// with 0: frees every block and empties the control.
void ClearProductRows(HWND window, int control, int first_row);

// WM_DRAWITEM of lists 24004, 24005 and combo 25001 (other controls are left alone): background
// 0xFFE096 (the selected colour of every owner-drawn list) when selected, else white; text black for flag 1, else red; the focus
// rectangle for item -1 or a focus change away from the row.
void DrawProductRow(HWND window, const DRAWITEMSTRUCT* item);
// The row's bitmap, category icon and tab-separated columns in the layout of its control; combo
// 25001 rows show their value as a nationality flag (18 x 12) before the text.
void DrawProductRowContent(HWND window, const DRAWITEMSTRUCT* item, const char* text, COLORREF text_color);
// The pixel height of the window's font (WM_GETFONT), which owner-drawn rows are at least as
// high as; 0 when it cannot be measured.
int DialogFontHeight(HWND window);
// The row count of list 24004 as "%2d" into static 21006.
void ShowProductListCount(HWND window);
// Selects the row of list 24004 (focus 1) or 24005 (focus 0), or clears the selection when the
// list is empty; enables 20012 (focus 1) or 20011 (focus 0) exactly when the list has rows.
void SelectFocusedListRow(HWND window, int focus, int row);
