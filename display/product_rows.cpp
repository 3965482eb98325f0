/*
 * Fills, frees and paints owner-drawn rows of two list boxes and a nationality combo box. Adding a
 * row stores its text in the control and attaches a heap block of type ListItemData as item data;
 * painting reads both back. The control does not free that block, so rows have to be removed
 * through ClearProductRows, or FreeListItemData called first. DrawProductRow prepares the
 * background and text colour and passes on to DrawProductRowContent, whose layout depends on the
 * control and the editor mode.
 */
#include "display/product_rows.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"

namespace {

constexpr COLORREF kSelectedRowColor = RGB(150, 224, 255);
constexpr COLORREF kRowColor = RGB(255, 255, 255);
constexpr COLORREF kListedTextColor = RGB(0, 0, 0);
constexpr COLORREF kOtherTextColor = RGB(255, 0, 0);
constexpr int kTextHeight = 13;
constexpr size_t kColumnBytes = 25;
constexpr int kEditorColumnsLeft = 20;
constexpr int kStockColumnsLeft = 38;
constexpr int kStockSecondLine = 18;
constexpr intptr_t kErrorItem = -1;
constexpr int kFlagWidth = 18; // the nationality flags in the combo rows
constexpr int kFlagHeight = 12;

// Shared by the whole program, not kept per dialog; it decides how rows of the type list are laid
// out at their next painting.
int gEditorMode = 0;

bool IsCombo(int control) { return control == kNationalityComboId; }

// List boxes and combo boxes use different message numbers for the same operation; choosing the
// table by control id lets the row code serve both.
struct RowMessages {
    UINT add, insert, remove, reset, count, getData, setData, getText, getTextLength;
};
constexpr RowMessages kListMessages{LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING,
                                    LB_RESETCONTENT, LB_GETCOUNT,     LB_GETITEMDATA,
                                    LB_SETITEMDATA,  LB_GETTEXT,      LB_GETTEXTLEN};
constexpr RowMessages kComboMessages{CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING,
                                     CB_RESETCONTENT, CB_GETCOUNT,     CB_GETITEMDATA,
                                     CB_SETITEMDATA,  CB_GETLBTEXT,    CB_GETLBTEXTLEN};
const RowMessages& MessagesOf(int control) { return IsCombo(control) ? kComboMessages : kListMessages; }

LRESULT Send(HWND window, int control, UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendDlgItemMessage(window, control, msg, wparam, lparam);
}

LRESULT RowCount(HWND window, int control) { return Send(window, control, MessagesOf(control).count); }

// Item data can be 0 for no block or -1, the control's error answer; neither may be dereferenced
// or deleted.
bool IsBlock(uintptr_t data) { return data != 0 && static_cast<intptr_t>(data) != kErrorItem; }

// Attaches a new block to the row; a row that cannot take it is removed again.
LRESULT AttachBlock(HWND window, int control, LRESULT row, const ListItemData& block) {
    // A negative row is the control's own failure code and is returned as it is, before a block is
    // allocated.
    if (row < 0) return row;
    auto* data = new ListItemData(block);
    if (Send(window, control, MessagesOf(control).setData, static_cast<WPARAM>(row),
             reinterpret_cast<LPARAM>(data)) < 0) {
        // The control did not take the pointer, so the block is still owned here. Removing the row
        // as well keeps a row without its data from staying in the list.
        delete data;
        Send(window, control, MessagesOf(control).remove, static_cast<WPARAM>(row));
        return kErrorItem;
    }
    return row;
}

std::string RowText(HWND control_window, int control, UINT row) {
    const RowMessages& m = MessagesOf(control);
    const LRESULT length = SendMessage(control_window, m.getTextLength, row, 0);
    if (length <= 0) return {};
    // The text message writes a terminator and takes no buffer size, so the buffer has one byte
    // more than the reported length.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(control_window, m.getText, row, reinterpret_cast<LPARAM>(text.data()));
    // The reported length may be larger than the text, so the string is cut at the real
    // terminator.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// One column of a row text, cut to its width without splitting a double-byte character.
void DrawColumn(HDC dc, int x, int y, std::string_view column) {
    const std::string part(column.substr(0, Cp932CutLength(column, kColumnBytes)));
    disptext(dc, x, y, part.c_str(), kTextHeight, 0, 1);
}

// The two tab-separated columns of the text from `left`, the second two thirds across.
void DrawColumns(HDC dc, const RECT& rc, int left, int y, std::string_view text) {
    // Without a tab, the whole text becomes the first column and there is no second. Text after a
    // second tab is not drawn.
    const size_t tab = text.find('\t');
    DrawColumn(dc, rc.left + left, y, text.substr(0, tab));
    if (tab == std::string_view::npos) return;
    std::string_view second = text.substr(tab + 1);
    second = second.substr(0, second.find('\t'));
    const int width = rc.right - rc.left;
    // With a width of 200 and left at 20, the second column starts 20 + 180 / 3 * 2 = 140 pixels
    // from the row's edge.
    DrawColumn(dc, rc.left + left + (width - left) / 3 * 2, y, second);
}

void DrawHorizontalLine(HDC dc, int left, int right, int y) {
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, right, y);
}

} // namespace

void SetProductEditorMode(int on) { gEditorMode = on ? 1 : 0; }
int GetProductEditorMode() { return gEditorMode; }

LRESULT AddProductRow(HWND window, int control, const char* text, int icon_class, int flag, int nation,
                      int number) {
    const LRESULT row = Send(window, control, MessagesOf(control).add, 0, reinterpret_cast<LPARAM>(text));
    // The flag goes into the high byte and the nation into the low one: flag 1 and nation 3 give
    // 0x0103. Both are masked to a byte so that neither spills into the other.
    const ListItemData block{0, static_cast<uint16_t>(icon_class),
                             static_cast<uint16_t>(((flag & 0xFF) << 8) | (nation & 0xFF)),
                             static_cast<uint16_t>(number)};
    // The position comes from the control's answer, since a sorted control may place the row
    // anywhere.
    return AttachBlock(window, control, row, block);
}

LRESULT InsertProductRow(HWND window, int control, const char* text, int row, uintptr_t value) {
    const LRESULT at = Send(window, control, MessagesOf(control).insert, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(text));
    // The other fields are zero, so the flag is not 1 and DrawProductRow picks the red text colour
    // for this row.
    return AttachBlock(window, control, at, ListItemData{value, 0, 0, 0});
}

// Resetting the item data to 0 after the delete makes a second call harmless and keeps a later
// repaint from reading freed memory. A bitmap handle kept in the block's value is not deleted
// here.
void FreeListItemData(HWND window, int control, int row) {
    const RowMessages& m = MessagesOf(control);
    const auto data = static_cast<uintptr_t>(Send(window, control, m.getData, static_cast<WPARAM>(row)));
    if (!IsBlock(data)) return;
    delete reinterpret_cast<ListItemData*>(data);
    Send(window, control, m.setData, static_cast<WPARAM>(row), 0);
}

// Both outputs may be null. Error data gives -1 and -1, a row without a block 0 and 0, so neither
// is mistaken for a flag of 1.
void ReadListItemData(intptr_t* value, int* word, uintptr_t item_data) {
    intptr_t v = 0;
    int w = 0;
    if (static_cast<intptr_t>(item_data) == kErrorItem) {
        v = kErrorItem;
        w = -1;
    } else if (const ListItemData* block = ListItemDataOf(item_data)) {
        v = static_cast<intptr_t>(block->value);
        w = block->flagNation;
    }
    if (value) *value = v;
    if (word) *word = w;
}

ListItemData* ListItemDataOf(uintptr_t item_data) {
    return IsBlock(item_data) ? reinterpret_cast<ListItemData*>(item_data) : nullptr;
}

void ClearProductRows(HWND window, int control, int first_row) {
    const RowMessages& m = MessagesOf(control);
    const LRESULT count = RowCount(window, control);
    if (first_row > 0) {
        // Runs from the end because removing a row shifts those after it down. The block is freed
        // first, while its row still holds the pointer.
        for (LRESULT row = count - 1; row >= first_row; --row) {
            FreeListItemData(window, control, static_cast<int>(row));
            Send(window, control, m.remove, static_cast<WPARAM>(row));
        }
        return;
    }
    // Blocks go before the reset, which would drop the last pointers to them. A negative count
    // skips the loop.
    for (LRESULT row = 0; row < count; ++row) FreeListItemData(window, control, static_cast<int>(row));
    Send(window, control, m.reset);
}

void DrawProductRow(HWND window, const DRAWITEMSTRUCT* item) {
    if (!item) return;
    const int control = static_cast<int>(item->CtlID);
    if (control != kProductTypeListId && control != kProductCandidateListId && control != kNationalityComboId) return;
    HDC dc = item->hDC;
    // An item id of -1 means the control is empty and has no row text or data to read; the focus
    // rectangle alone shows where the focus is.
    if (item->itemID == static_cast<UINT>(-1)) {
        DrawFocusRect(dc, &item->rcItem);
        return;
    }
    int word = 0;
    ReadListItemData(nullptr, &word, item->itemData);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // The high byte is the flag from AddProductRow: 1 gives black text, other values red.
    const COLORREF text_color = ((word >> 8) & 0xFF) == 1 ? kListedTextColor : kOtherTextColor;
    if ((item->itemAction & ODA_FOCUS) != 0 && (item->itemState & ODS_FOCUS) == 0) DrawFocusRect(dc, &item->rcItem);
    HBRUSH brush = CreateSolidBrush(selected ? kSelectedRowColor : kRowColor);
    FillRect(dc, &item->rcItem, brush);
    DeleteObject(brush);
    // Uses the control's own window, which for a combo box is the one that understands the combo
    // messages.
    const std::string text = RowText(item->hwndItem, control, item->itemID);
    DrawProductRowContent(window, item, text.c_str(), text_color);
}

void DrawProductRowContent(HWND window, const DRAWITEMSTRUCT* item, const char* text, COLORREF text_color) {
    (void)window;
    HDC dc = item->hDC;
    const RECT& rc = item->rcItem;
    const int control = static_cast<int>(item->CtlID);
    const ListItemData* block = ListItemDataOf(item->itemData);
    const int nation = block ? (block->flagNation & 0xFF) : 0;
    // The background mode and text colour are put back at the end because the DC belongs to the
    // control.
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old_color = SetTextColor(dc, text_color);
    const std::string_view row_text = text ? text : "";
    if (IsCombo(control)) {
        int x = rc.left;
        // For the combo box the value is a flag bitmap; without one the text starts at the row's
        // left edge instead of 20 pixels in.
        if (block && block->value) {
            BlitBitmapPart(dc, rc.left, rc.top + 1, reinterpret_cast<HBITMAP>(block->value), 0, 0, kFlagWidth,
                           kFlagHeight);
            x += kEditorColumnsLeft;
        }
        disptext(dc, x, rc.top + 2, std::string(row_text).c_str(), kTextHeight, 0, 1);
    } else if (gEditorMode || control == kProductCandidateListId) {
        if (block && block->value) {
            BlitBitmapColored(dc, rc.left, rc.top + 1, reinterpret_cast<HBITMAP>(block->value),
                              (item->itemState & ODS_SELECTED) != 0 ? kSelectedRowColor : kRowColor,
                              GetNationColor(nation));
        }
        // Tested apart from the bitmap, so a row having both gets the icon drawn over it.
        if (block && block->iconClass != kNoCategoryIcon)
            DrawCategoryIcon(dc, rc.left, rc.top + 1, block->iconClass, nation);
        DrawColumns(dc, rc, kEditorColumnsLeft, rc.top + 2, row_text);
    } else {
        DrawColumns(dc, rc, kStockColumnsLeft, rc.top + 2, row_text);
        const bool producing = block && ((block->flagNation >> 8) & 0xFF) == 1;
        disptext(dc, rc.left + kStockColumnsLeft, rc.top + 2 + kStockSecondLine,
                 Utf8ToCp932(producing ? "生産中" : "待機中").c_str(), kTextHeight, 0, 1);
        DrawHorizontalLine(dc, rc.left, rc.right, rc.top);
        // The rectangle's bottom is exclusive, so bottom - 1 is the last line inside the row.
        DrawHorizontalLine(dc, rc.left, rc.right, rc.bottom - 1);
    }
    SetTextColor(dc, old_color);
    SetBkMode(dc, old_mode);
}

int DialogFontHeight(HWND window) {
    int height = 0;
    if (HDC dc = GetDC(window)) {
        // A fresh DC does not hold the dialog's font, so it is selected before measuring and the
        // old one put back before the release. The result stays 0 without a DC or metrics.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(window, WM_GETFONT, 0, 0)));
        TEXTMETRICA tm{};
        if (GetTextMetrics(dc, &tm)) height = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(window, dc);
    }
    return height;
}

void ShowProductListCount(HWND window) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", static_cast<int>(RowCount(window, kProductTypeListId)));
    SetDlgItemText(window, kProductCountStaticId, text);
}

// Focus 1 means the type list with its delete button, other values the candidate list with its add
// button. An empty list gets -1, which clears the selection, and its button is disabled so it
// cannot act on a missing row. Setting the selection by message sends no change notice, so the
// button is updated here.
void SelectFocusedListRow(HWND window, int focus, int row) {
    const int list = focus == 1 ? kProductTypeListId : kProductCandidateListId;
    const int button = focus == 1 ? kProductDeleteButtonId : kProductAddButtonId;
    const bool has_rows = RowCount(window, list) > 0;
    Send(window, list, LB_SETCURSEL, has_rows ? static_cast<WPARAM>(row) : static_cast<WPARAM>(-1));
    if (HWND item = GetDlgItem(window, button)) EnableWindow(item, has_rows ? TRUE : FALSE);
}
