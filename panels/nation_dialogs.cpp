/*
 * Runs three modal notices and a tab page, whose dialog procedures draw most of the content by
 * hand. The occupation and state dialogs keep their state on the caller's stack and receive its
 * address as the dialog parameter, which works because DialogBoxParam returns only after the
 * dialog is gone; the ruin notice gets the bare nation number instead. Bitmaps loaded in
 * WM_INITDIALOG are deleted in WM_DESTROY, whichever way the dialog ends. Nation numbers count
 * from 1, so calls for the name and site counts take nation - 1, while GetNationRecord and
 * DrawNationMoneyValues take the number itself.
 */
#include "panels/nation_dialogs.h"

#include <cstdio>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/nation_queries.h"
#include "model/program_folder.h"
#include "panels/nation_notices.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/frame_activity.h"
#include "rules/nation_predicates.h"
#include "rules/site_type_row.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/message_boxes.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kOk = 20001;
constexpr int kRuinText = 21119;
constexpr UINT_PTR kRuinTimer = 1;
constexpr UINT kRuinMs = 2000;
constexpr int kOccupationPicture = 8793;
constexpr UINT_PTR kOccupationTimer = 100;
constexpr UINT kOccupationMs = 2000;
constexpr int kOccupationWidth = 228;
constexpr int kOccupationHeight = 140;
constexpr int kNameItem = 23000;
constexpr int kTurnItem = 23001;
constexpr int kFirstTileItem = 21059;
// The 16 tile items run from 21059 to 21074 and the count items 21065 to 21068 lie inside that
// range, so PaintState has to skip them when it draws tiles.
constexpr int kFirstCountItem = 21065;
// Offsets from kFirstSiteType in the order of the controls: item 21065 shows index 1, item 21066
// index 3.
constexpr int kCountedTypes[4] = {1, 3, 2, 4}; // site type indexes of the four counts
constexpr int kTabControl = 5000;
// NMHDR::code is unsigned, so the negative notification number is cast to compare equal to it.
constexpr UINT kTabSelectionChange = static_cast<UINT>(-551);

// Starts a modal dialog between the disabling and the enabling of the tool and command windows.
INT_PTR RunBracketed(HWND owner, const char* name, DLGPROC proc, LPARAM parameter) {
    EnableToolAndCommand(0, 1);
    const INT_PTR result = DialogBoxParam(GetAppInstance(), name, owner ? owner : GetChildWindow(WIN_MAIN), proc, parameter);
    EnableToolAndCommand(1, 1);
    return result;
}

// Closes only through its timer, as no command is handled; the nation number goes from lparam to
// GWL_USERDATA for use at each paint.
INT_PTR RuinDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLong(dialog, GWL_USERDATA, lparam);
        SetTimer(dialog, kRuinTimer, kRuinMs, nullptr);
        CenterDialog(dialog);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginPaint(dialog, &ps);
        EndPaint(dialog, &ps);
        if (HWND text = GetDlgItem(dialog, kRuinText)) {
            UpdateWindow(text); // the item paints itself first
            HDC dc = GetDC(text);
            SetBkMode(dc, TRANSPARENT);
            disptext(dc, 1, 1, RuinText(static_cast<int>(GetWindowLong(dialog, GWL_USERDATA))).c_str(), 12, 0, 1);
            ReleaseDC(text, dc);
        }
        return TRUE;
    }
    case WM_TIMER:
        KillTimer(dialog, kRuinTimer);
        EndDialog(dialog, 0);
        return TRUE;
    default: return FALSE;
    }
}

// cell is worked out from type in WM_INITDIALOG; picture stays null after a failed load, which the
// paint and destroy branches test.
struct OccupationState {
    int type = 0;
    int cell = 0;
    HBITMAP picture = nullptr;
    HPALETTE palette = nullptr;
};

void PaintOccupation(HWND dialog, const OccupationState& s) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(dialog, &ps);
    SelectGamePalette(dc);
    // Type 28 has cell 4, which gives column 1 and row 1, so the copy starts at (208, 112) in the
    // picture.
    const int column = s.cell % 3;
    const int row = s.cell / 3;
    BlitBitmapPart(dc, 8, 0, s.picture, column * kOccupationCellWidth, row * kOccupationCellHeight, kOccupationCellWidth,
                   kOccupationCellHeight);
    const TerrainTypeRecord* terrain = GetTerrainTypeTable();
    std::string name = terrain ? FixedFieldToString(terrain[s.type].name, 16) : std::string();
    name += Utf8ToCp932("占領");
    DrawTextInRect(dc, 0, 120, 224, 134, name.c_str(), 12, 1, 0, DT_CENTER);
    EndPaint(dialog, &ps);
}

INT_PTR OccupationDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* s = DialogStateOf<OccupationState>(dialog, msg, lparam);
    switch (msg) {
    case WM_INITDIALOG:
        s->picture = LoadBitmapResource(kOccupationPicture, &s->palette);
        // Without a picture the dialog ends before a timer is set, and ShowOccupationDialog
        // answers 0.
        if (s->picture == nullptr) {
            ShowErrorBox("TESTBMP2", 102);
            EndDialog(dialog, 0);
            return TRUE;
        }
        s->cell = OccupationCell(s->type);
        CenterDialogAtClientSize(dialog, kOccupationWidth, kOccupationHeight);
        if (HWND strip = GetDlgItem(dialog, kNameItem)) MoveWindow(strip, 0, 113, 224, 44, FALSE);
        SetTimer(dialog, kOccupationTimer, kOccupationMs, nullptr);
        return TRUE;
    case WM_PAINT:
        // With no picture the area still has to be validated, or Windows would go on sending
        // WM_PAINT.
        if (s && s->picture) PaintOccupation(dialog, *s);
        else ValidateRect(dialog, nullptr);
        return TRUE;
    case WM_TIMER:
    case WM_LBUTTONDOWN:
        EndDialog(dialog, 0);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id == kOk) EndDialog(dialog, 1);
        else if (id == 20002 || id == 20004 || id == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    }
    case WM_DESTROY:
        // The timer is stopped here for every way out, including a click that comes before it
        // fires.
        KillTimer(dialog, kOccupationTimer);
        if (s && s->picture) DeleteBitmapAndPalette(s->picture, s->palette);
        if (s) s->picture = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

struct StateState {
    int nation = 0;
    HBITMAP strip = nullptr;
    HPALETTE palette = nullptr;
};
bool gStateOpen = false;

bool IsCountItem(int id) { return id >= kFirstCountItem && id < kFirstCountItem + 4; }

// Finishes the dialog's own paint first, then draws on the child controls, so all values and tiles
// are drawn anew at each paint.
void PaintState(HWND dialog, const StateState& s) {
    PAINTSTRUCT ps{};
    BeginPaint(dialog, &ps);
    EndPaint(dialog, &ps);
    char name[17] = {};
    GetNationName(s.nation - 1, name, sizeof name);
    DrawDlgItemText(dialog, kNameItem, 12, name, DT_LEFT);
    uint16_t turn = 0;
    GetCurrentTurn(&turn);
    char text[16];
    std::snprintf(text, sizeof text, "%d", turn);
    DrawDlgItemText(dialog, kTurnItem, 12, text, DT_RIGHT);
    DrawNationMoneyValues(dialog, s.nation);
    for (int c = 0; c < 4; ++c) {
        std::snprintf(text, sizeof text, "%d", GetNationSiteCount(s.nation - 1, kCountedTypes[c]));
        DrawDlgItemText(dialog, kFirstCountItem + c, 12, text, DT_RIGHT);
    }
    for (int i = 0; i < 16; ++i) {
        HWND cell = GetDlgItem(dialog, kFirstTileItem + i);
        // Offsets 6 to 9 are the count items and get no tile; a control missing from the template
        // is skipped too.
        if (cell == nullptr || IsCountItem(kFirstTileItem + i)) continue;
        // The control must finish its own pending paint first, or it would wipe out the tile drawn
        // next.
        UpdateWindow(cell);
        RECT r{};
        GetClientRect(cell, &r);
        HDC dc = GetDC(cell);
        SelectGamePalette(dc);
        // Centres the 32-pixel tile: a client width of 40 puts it at x 4.
        DrawTileFromStrip(dc, (r.right - 32) / 2, (r.bottom - 32) / 2, kFirstSiteType + i, s.nation, s.strip);
        ReleaseDC(cell, dc);
    }
}

// The strip is loaded once per dialog and reused by each paint; OK and Cancel both end with 1, a
// value ShowStateDialog does not read.
INT_PTR StateDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* s = DialogStateOf<StateState>(dialog, msg, lparam);
    switch (msg) {
    case WM_INITDIALOG:
        s->strip = LoadBitmapFile(MakeProgramPath("ter32.bmp").c_str(), &s->palette);
        CenterDialog(dialog);
        return TRUE;
    case WM_PAINT:
        if (s) PaintState(dialog, *s);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == kOk || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 1);
        return TRUE;
    case WM_DESTROY:
        if (s && s->strip) DeleteBitmapAndPalette(s->strip, s->palette);
        if (s) s->strip = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

INT_PTR EmptyPageProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct TabPages {
    HWND first = nullptr;
    HWND second = nullptr;
};

// Tabs 2 and 3, and -1 for no selection, hide both pages; a page that could not be created is null
// and skipped.
void ShowTabPage(const TabPages& pages, int tab) {
    if (pages.first) ShowWindow(pages.first, tab == 0 ? SW_SHOW : SW_HIDE);
    if (pages.second) ShowWindow(pages.second, tab == 1 ? SW_SHOW : SW_HIDE);
}

} // namespace

std::string RuinText(int nation) {
    char name[17] = {};
    GetNationName(nation - 1, name, sizeof name);
    return std::string(name) + LoadResString(22815);
}

int ShowRuinDialog(HWND owner, int nation) {
    RunBracketed(owner, "RuinDialogBox", RuinDlgProc, nation);
    return 0;
}

int OccupationCell(int siteType) {
    switch (siteType) {
    case 27: return 3;
    case 28: return 4;
    case 29: return 0;
    case 30: return 1;
    case 31: return 2;
    default: return 0;
    }
}

int ShowOccupationDialog(HWND owner, const uint16_t* record, int) {
    if (record == nullptr || !IsMainFrameActive()) return 0;
    const int type = record[0];
    // Types from kFirstSiteType + 16 up are refused as well as those up to 26; the type later
    // indexes the terrain type table, so it must be in range before the dialog starts.
    if (type <= 26 || type >= kFirstSiteType + 16) {
        MessageBox(owner, LoadResString(22104), GetTitleString(), MB_OK);
        return 0;
    }
    OccupationState state;
    state.type = type;
    const INT_PTR result = DialogBoxParam(GetAppInstance(), "OccupayionDialogBox", owner ? owner : GetChildWindow(WIN_MAIN),
                                          OccupationDlgProc, reinterpret_cast<LPARAM>(&state));
    // A dialog that could not be created gives -1 or 0, and both become 0 here.
    return result > 0 ? static_cast<int>(result) : 0;
}

int ShowStateDialog(HWND owner, int nation) {
    // gStateOpen stays set for the whole modal loop. An unknown nation is refused before the flag
    // is set, so this return cannot leave it on.
    if (gStateOpen || GetNationRecord(nation) == nullptr) return 0;
    gStateOpen = true;
    StateState state;
    state.nation = nation;
    DialogBoxParam(GetAppInstance(), "StateDialogBox", owner ? owner : GetChildWindow(WIN_MAIN), StateDlgProc,
                   reinterpret_cast<LPARAM>(&state));
    gStateOpen = false;
    return 1;
}

// The page handles are static, so the procedure serves one dialog at a time. WM_DESTROY only
// forgets them, as the pages belong to the dialog and are destroyed with it.
INT_PTR NationTabDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM lparam) {
    static TabPages pages;
    switch (msg) {
    case WM_INITDIALOG: {
        HWND tabs = CreateWindow("SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 80, 60, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabControl)), GetAppInstance(), nullptr);
        const char* const names[4] = {"１", "２", "３", "４"};
        for (int i = 0; i < 4; ++i) {
            std::string text = Utf8ToCp932(names[i]);
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = text.data();
            SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
        pages.first = CreateDialogParam(GetAppInstance(), MAKEINTRESOURCE(901), dialog, EmptyPageProc, 0);
        pages.second = CreateDialogParam(GetAppInstance(), MAKEINTRESOURCE(902), dialog, EmptyPageProc, 0);
        ShowTabPage(pages, 0);
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        if (header == nullptr || header->code != kTabSelectionChange) return FALSE;
        ShowTabPage(pages, static_cast<int>(SendMessage(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        InvalidateRect(dialog, nullptr, TRUE);
        return TRUE;
    }
    case WM_COMMAND:
        EndDialog(dialog, 1);
        return TRUE;
    case WM_DESTROY:
        pages = TabPages{};
        return FALSE;
    default: return FALSE;
    }
}
