/*
 * Runs three modal campaign dialogs through RunModal: a site choice, an information dialog and a
 * promotion dialog. The last two share one template procedure, which loads classup.bmp at the
 * start, draws it into a static on each paint and frees it on destroy. The information dialog also
 * fills a panel from the current rank record, greying the branches and nationalities the rank
 * lacks. The picture sits in the shared gPicture, so the two must not be open together.
 */
#include "shell/campaign_screens.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/device_bitmaps.h"
#include "display/shape_helpers.h"
#include "display/text_helpers.h"
#include "model/program_folder.h"
#include "model/weapon_names.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "shell/commander_ranks.h"
#include "shell/dialog_helpers.h"
#include "shell/message_boxes.h"

namespace {

constexpr int kOk = 20001;
constexpr int kPartiesStatic = 21051;
constexpr int kNewnessStatic = 21052;
constexpr int kClassUpPicture = 21071;
constexpr int kClassUpText = 21072;
constexpr int kInfoPicture = 21079;
constexpr int kInfoRank = 2;
constexpr int kPictureWidth = 150;
constexpr int kPictureHeight = 200;
constexpr UINT kCannotReadString = 22002;
// The producible branches the panel names, in branch order.
constexpr const char* kBranchNames[kRankBranchStatics] = {
    "戦車", "装甲車", "自走砲", "歩兵", "対空砲", "地対空ミサイル", "地対地ミサイル", "ヘリコプター", "戦闘機", "攻撃機",
    "爆撃機", "輸送機", "偵察機", "駆逐艦", "巡洋艦", "潜水艦", "空母", "揚陸艦", "補給艦"};

// The commander's picture, from the program folder whatever the current directory.
struct Picture {
    HBITMAP bitmap = nullptr;
    HPALETTE palette = nullptr;
};
Picture gPicture;

// May be called when nothing was loaded, as happens on WM_DESTROY after a failed load. Resetting
// the handles keeps a second call from deleting the same bitmap twice.
void FreePicture() {
    if (gPicture.bitmap != nullptr) DeleteBitmapAndPalette(gPicture.bitmap, gPicture.palette);
    gPicture = {};
}

bool LoadPicture(HWND dialog) {
    const std::string path = MakeProgramPath("classup.bmp");
    std::error_code error;
    // A missing file leaves the bitmap null and so ends in the same warning as a file that cannot
    // be loaded.
    if (std::filesystem::is_regular_file(path, error)) gPicture.bitmap = LoadBitmapFile(path.c_str(), &gPicture.palette);
    if (gPicture.bitmap != nullptr) return true;
    ShowWarningBox(dialog, kCannotReadString, nullptr, "CLASSUPBMP");
    return false;
}

void DrawPictureIn(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr || gPicture.bitmap == nullptr) return;
    RECT r{};
    GetClientRect(item, &r);
    HDC dc = GetDC(item);
    // Centres the 150 x 200 picture: a static 170 wide gives a left edge of 10. In a smaller
    // static the offset turns negative and both sides are clipped alike.
    DrawBitmapAt(dc, gPicture.bitmap, gPicture.palette, (r.right - kPictureWidth) / 2, (r.bottom - kPictureHeight) / 2,
                 SRCCOPY);
    ReleaseDC(item, dc);
}

// One static of the panel: its name at (20, 1), in the window-text colour when allowed, else
// greyed; the flag (for nationalities) in front, hatched over when not allowed.
void PaintPanelStatic(HWND dialog, int id, const std::string& text, bool allowed, HBITMAP flag, HBITMAP hatch) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return;
    HDC dc = GetDC(item);
    if (flag != nullptr) {
        // The flag's own size is read, so it is copied whole whatever its dimensions.
        BITMAP info{};
        GetObject(flag, sizeof info, &info);
        if (allowed) {
            BlitBitmapPart(dc, 0, 0, flag, 0, 0, info.bmWidth, info.bmHeight);
        } else {
            BlitBitmapTransparent(dc, 0, 0, flag, 0, 0, info.bmWidth, info.bmHeight);
            // SRCPAINT combines the hatch with what is already there by OR, so the flag must be
            // drawn first. Black hatch pixels leave the flag visible and white ones cover it.
            if (hatch != nullptr) DrawBitmapAt(dc, hatch, nullptr, 0, 0, SRCPAINT);
        }
    }
    DrawTextAt(dc, 20, 1, text.c_str(), 13, 1, GetSysColor(allowed ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ReleaseDC(item, dc);
    EnableWindow(item, allowed ? TRUE : FALSE);
}

void OutlineStatic(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return;
    RECT r{};
    GetClientRect(item, &r);
    HDC dc = GetDC(item);
    // The fill also wipes earlier content and has to come before the frame, which it would
    // otherwise paint over.
    FillRectColor(dc, 0, 0, r.right - 1, r.bottom - 1, RGB(255, 255, 255));
    FrameRectColor(dc, 0, 0, r.right - 1, r.bottom - 1, RGB(0, 0, 0));
    ReleaseDC(item, dc);
}

INT_PTR ChargeSiteDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDCANCEL:
        case kOk:
        case 20002: EndDialog(dialog, 0); return TRUE;
        default: return TRUE; // the nation buttons 20006 to 20009 choose nothing yet
        }
    default: return FALSE;
    }
}

// The information and promotion dialogs share the picture; `pictureStatic` is where it goes.
template <int pictureStatic, bool rankPanel>
INT_PTR CampaignDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        // Ending the dialog inside WM_INITDIALOG closes it before it is shown, so without the
        // picture the person sees only the warning.
        if (!LoadPicture(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        CenterDialog(dialog);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // This pair draws nothing itself; it marks the window as painted, without which WM_PAINT
        // would keep coming. The drawing below goes through the device contexts of the statics.
        BeginPaint(dialog, &ps);
        EndPaint(dialog, &ps);
        if (rankPanel) ShowRankInfo(dialog, kInfoRank);
        DrawPictureIn(dialog, pictureStatic);
        if (!rankPanel) OutlineStatic(dialog, kClassUpText);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == kOk) EndDialog(dialog, 0);
        return TRUE; // "ゲーム中断" and "生産ﾀｲﾌﾟ編集" do nothing yet
    case WM_DESTROY:
        // Only the dialog with the rank panel selects rank records while painting, so only that
        // one frees the table.
        if (rankPanel) FreeCommanderRankTable();
        FreePicture();
        return TRUE;
    default: return FALSE;
    }
}

// The result is 0 however the dialog ended, so callers learn nothing from it about the button
// pressed.
int RunModal(HWND window, const char* name, DLGPROC proc) {
    RunRuleDialog(name, proc, 0, window);
    return 0;
}

} // namespace

int ChooseChargeSite(HWND window) { return RunModal(window, "ChargeSiteDialogBox", ChargeSiteDlgProc); }

void ShowRankInfo(HWND dialog, int rank) {
    // When the record cannot be selected the panel is left as it was.
    if (SelectRankRecord(rank)) PaintRankPanel(dialog);
}

void PaintRankPanel(HWND dialog) {
    const CommanderRankRecord* rank = GetCurrentRankRecord();
    if (rank == nullptr) return;
    // Flags and hatch are loaded and freed within each call, so nothing is kept between paints.
    // The array starts as nulls, and PaintPanelStatic draws just the name for a null flag.
    HBITMAP flags[kFlagBitmapCount] = {};
    LoadFlagBitmaps(flags);
    HPALETTE hatchPalette = nullptr;
    const std::string hatchFile = FindBitmapResourceFile("AMIBMP");
    // Without the hatch file the handle stays null, and flags that are not allowed are drawn
    // unhatched.
    HBITMAP hatch = hatchFile.empty() ? nullptr : LoadBitmapFile(hatchFile.c_str(), &hatchPalette);
    char number[8];
    // The count is padded to two places, so 5 becomes " 5"; the buffer holds seven characters and
    // snprintf cuts anything longer.
    std::snprintf(number, sizeof number, "%2d", rank->maxParties);
    SetDlgItemText(dialog, kPartiesStatic, number);
    std::snprintf(number, sizeof number, "%1d", rank->newness);
    SetDlgItemText(dialog, kNewnessStatic, number);
    OutlineStatic(dialog, kClassUpPicture);
    OutlineStatic(dialog, kClassUpText);
    // Index i ties together the name, the rank's flag and the control id kRankBranchStatic + i, so
    // all three must keep the same order. Only the value 1 allows a branch. Names are converted
    // because the drawing takes CP932 text.
    for (int i = 0; i < kRankBranchStatics; ++i)
        PaintPanelStatic(dialog, kRankBranchStatic + i, Utf8ToCp932(kBranchNames[i]), rank->branches[i] == 1, nullptr, nullptr);
    for (int i = 0; i < kRankNationalityStatics; ++i) {
        char name[32];
        // The nationality is passed as a single bit, not an index: i = 3 asks for 1 << 3 = 8.
        GetNationalityName(1u << i, name, sizeof name);
        PaintPanelStatic(dialog, kRankNationalityStatic + i, name, rank->nationalities[i] == 1, flags[i], hatch);
    }
    // The bitmaps can go now because the statics have been drawn directly and keep no handle to
    // them.
    if (hatch != nullptr) DeleteBitmapAndPalette(hatch, hatchPalette);
    DeleteFlagBitmaps(flags);
}

int ShowCampaignInfo(HWND window) {
    // The template arguments choose the static that receives the picture and turn the rank panel
    // on; ShowClassUp uses the same procedure with the panel off.
    return RunModal(window, "CanpainInfoDialogBox", CampaignDlgProc<kInfoPicture, true>);
}

int ShowClassUp(HWND window) { return RunModal(window, "ClassUpDialogBox", CampaignDlgProc<kClassUpPicture, false>); }
