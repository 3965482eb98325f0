/*
 * Builds a table of site counts from a map header and its nation records, and paints it inside a
 * modal dialog. The opener parks a pointer to the caller's table in a file-wide variable, since
 * the draw message brings no table of its own. Drawing then asks for each number and heading
 * through range-checked lookups.
 */
#include "rules/dialogs/site_count_dialog.h"

#include <cstdio>
#include <string>

#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "platform/gdi_draw.h"
#include "platform/win_dialog.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/dialogs/rule_dialogs_ui.h"

namespace {

constexpr int kTableFrame = 21071;
constexpr int kTextHeight = 12;

// Borrowed, not copied: the caller's table must live until the dialog closes. Null outside that
// time.
const SiteCountTable* gCounts = nullptr; // the table of the open dialog
constexpr const char* kRowLabels[kSiteCountTableRows] = {"Ｂｌｕｅ", "Ｒｅｄ", "Ｇｒｅｅｎ", "Ｙｅｌｌｏｗ", "中　立　国", "合　　　計"};

void Text(HDC dc, int x, int y, const std::string& cp932) {
    disptext(dc, x, y, cp932.c_str(), kTextHeight, 0, 1);
}

INT_PTR SiteCountDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterRuleDialog(dialog);
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item->CtlID != kTableFrame) return FALSE;
        DrawSiteCountTable(item->hDC, item->rcItem, *gCounts);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

SiteCountTable SiteCountsOf(const MapHeader& header, const NationRecord* nations) {
    SiteCountTable counts;
    for (int column = 0; column < kSiteCountTableColumns; ++column) {
        int owned = 0;
        for (int n = 0; n < kNationCount; ++n) {
            counts.values[n][column] = nations[n].sitesOwned[column];
            owned += nations[n].sitesOwned[column];
        }
        // What no nation owns is neutral: with 10 sites in play and 3, 2, 0 and 1 owned, this row
        // shows 4.
        counts.values[kSiteCountTableRows - 2][column] = header.sitesInPlay[column] - owned;
        counts.values[kSiteCountTableRows - 1][column] = header.sitesInPlay[column];
    }
    return counts;
}

int SiteCountValue(const SiteCountTable& counts, int row, int column) {
    if (row < 0 || row >= kSiteCountTableRows || column < 0 || column >= kSiteCountTableColumns) return 0;
    return counts.values[row][column];
}

// The heading names the very site type the column counts, so no column can be mislabelled.
std::string SiteCountHeading(int column) {
    if (column < 0 || column >= kSiteCountTableColumns) return std::string();
    return FixedFieldToString(GetTerrainTypeTable()[kFirstSiteType + column].name, 16);
}

void DrawSiteCountTable(HDC dc, const RECT& client, const SiteCountTable& counts) {
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // Seven equal bands, one for the headings and six for the rows.
    const int r = h / 7;
    // The label column is s + 32 wide and seven columns of s follow, which fills the width: for w
    // = 480, s is 56, the first line stands at 88, and 88 + 7 * 56 = 480.
    const int s = w / 8 - 4;
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    for (int i = 0; i < kSiteCountTableRows; ++i) {
        const int y = client.top + (i + 1) * r + 2;
        MoveToEx(dc, client.left, y, nullptr);
        LineTo(dc, client.right, y);
        Text(dc, client.left + 2, client.top + (i + 1) * r + 8, Utf8ToCp932(kRowLabels[i]));
    }
    for (int p = 0; p < kSiteCountTableColumns; ++p) {
        const int x = client.left + s + 32 + p * s;
        MoveToEx(dc, x, client.top, nullptr);
        LineTo(dc, x, client.bottom);
        Text(dc, x + 4, client.top + 8, SiteCountHeading(p));
        for (int row = 0; row < kSiteCountTableRows; ++row) {
            char number[16];
            std::snprintf(number, sizeof number, "%2d", SiteCountValue(counts, row, p));
            Text(dc, x + 16, client.top + (row + 1) * r + 8, number);
        }
    }
}

int MapSiteCountInfoDialogBox(HWND owner, const SiteCountTable& counts) {
    // Set before the modal run and cleared after it, because painting dereferences the pointer.
    gCounts = &counts;
    RunRuleDialog("MapSiteCountInfoDialogBox", SiteCountDlgProc, 0, owner);
    gCounts = nullptr;
    return 0;
}

const SiteCountTable* GetShownSiteCounts() { return gCounts; }
