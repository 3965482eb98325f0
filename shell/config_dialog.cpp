/*
 * Edits a copy of the options on pages that are created once inside a tab control; changing tabs
 * shows one page and hides the others. WM_INITDIALOG takes the copy before the pages are made,
 * because they fill their controls from it. Clicks and combo choices then change the copy and
 * renew the greying, and SendApplied writes it back and tells the frame. The control tables are
 * tried against each page, which uses the entries it has controls for. The procedures share one
 * session through gSession, valid while SetConfig runs.
 */
#include "shell/config_dialog.h"

#include <cstdio>
#include <cstring>

#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "shell/dialog_helpers.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"

namespace {
constexpr int kConfigDialog = 116;
constexpr int kPageDialogs[kConfigPageCount] = {117, 10017, 119, 120};
constexpr UINT kTabLabels[kConfigPageCount] = {22915, 22916, 22917, 22918};
constexpr int kTabControl = 3600;
constexpr int kApplyButton = 3601;
constexpr int kTabFontHeight = 12;
constexpr int kPageX = 4;
constexpr int kPageY = 20;
constexpr int kChimeCountCombo = 3643;
constexpr int kChimeSelectCombo = 3644;
constexpr int kChimeChoices = 5;
constexpr int kChimeCountMax = 10;

// The chime count combo lists 1 to 10: option byte 15 is its selection + 1.
int ChimeCountSelection(int option_byte) { return option_byte - 1; }
// Selection 0 is stored as 1 and selection 9 as 10.
int ChimeCountFromSelection(int selection) { return selection + 1; }

struct CheckBox {
    int id;
    int option;
};
// PageCommand looks ids up without regard to the page, so an id must stand for one control across
// the pages.
constexpr CheckBox kCheckBoxes[] = {{3610, kOptRealFightSw}, {3613, kOptOtherRealFightSw}, {3620, kOptCntSw},
                                    {3621, kOptBombSw},      {3623, kOptPartySw},          {3624, kOptBuildSw},
                                    {3625, kOptWinSw},       {3630, kOptWindowSw},         {3640, kOptMusicSw},
                                    {3641, kOptSoundEffectSw}, {3642, kOptChimeSw}};
struct Radio {
    int id;
    int option;
    int value;
};
// Rows with the same option form one group, and a click stores the row's value: 3633 puts 2 into
// kOptWindowStatus.
constexpr Radio kRadios[] = {{3611, kOptRealFightStatus, 0}, {3612, kOptRealFightStatus, 1},
                             {3626, kOptFontStatus, 0},      {3627, kOptFontStatus, 1},
                             {3631, kOptWindowStatus, 0},    {3632, kOptWindowStatus, 1},
                             {3633, kOptWindowStatus, 2},    {3634, kOptPosStatus, 0},
                             {3635, kOptPosStatus, 1},       {3636, kOptPosStatus, 2},
                             {3637, kOptPosStatus, 3}};

struct ConfigSession {
    // The working copy; the live options stay as they are until SendApplied.
    OptionFlags work{};
    // Gets TKWM_SETTING_CHANGED; with null the options are still written but no message goes out.
    HWND frame = nullptr;
    HWND tab = nullptr;
    HWND pages[kConfigPageCount] = {};
    HFONT font = nullptr;
};
ConfigSession* gSession = nullptr;

// A page without the control is left alone, which lets ApplyEnabling offer the same ids to each
// page.
void EnableItem(HWND page, int id, bool enable) {
    if (HWND item = GetDlgItem(page, id)) EnableWindow(item, enable ? TRUE : FALSE);
}

// Works from the bytes of the copy, not from the click that led here, so the result does not
// depend on the order of the clicks.
void ApplyEnabling() {
    if (!gSession) return;
    const ConfigEnabling e = GetConfigEnabling(gSession->work);
    for (HWND page : gSession->pages) {
        if (!page) continue;
        EnableItem(page, 3611, e.sceneKind);
        EnableItem(page, 3612, e.sceneKind);
        EnableItem(page, 3613, e.otherBattles);
        EnableItem(page, 3626, e.labelSize);
        EnableItem(page, 3627, e.labelSize);
        for (int id = 3631; id <= 3633; ++id) EnableItem(page, id, e.dockAlign);
    }
}

void FillCombos(HWND page, const OptionFlags& work) {
    HWND count = GetDlgItem(page, kChimeCountCombo);
    HWND select = GetDlgItem(page, kChimeSelectCombo);
    // Pages without the two chime combos end here.
    if (!count || !select) return;
    for (int n = 1; n <= kChimeCountMax; ++n) {
        const std::string text = std::to_string(n);
        SendMessage(count, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    for (int n = 1; n <= kChimeChoices; ++n) {
        char utf8[32];
        std::snprintf(utf8, sizeof utf8, "チャイム%02d", n);
        const std::string text = Utf8ToCp932(utf8);
        SendMessage(select, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // A stored 1 selects entry 0 and a stored 10 entry 9; a stored 0 gives -1, which leaves the
    // combo without a selection.
    SendMessage(count, CB_SETCURSEL, static_cast<WPARAM>(ChimeCountSelection(work[kOptChimeCnt])), 0);
    SendMessage(select, CB_SETCURSEL, work[kOptChimeSelect], 0);
}

// Setting a check this way sends no BN_CLICKED, so filling a page does not come back through
// PageCommand. A switch byte other than 1 shows as unchecked but keeps its value until the box is
// clicked.
void InitPage(HWND page, const OptionFlags& work) {
    for (const CheckBox& c : kCheckBoxes) {
        if (GetDlgItem(page, c.id)) CheckDlgButton(page, c.id, work[c.option] == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    for (const Radio& r : kRadios) {
        if (GetDlgItem(page, r.id)) CheckDlgButton(page, r.id, work[r.option] == r.value ? BST_CHECKED : BST_UNCHECKED);
    }
    FillCombos(page, work);
}

void PageCommand(HWND page, int id, int code) {
    OptionFlags& work = gSession->work;
    for (const CheckBox& c : kCheckBoxes) {
        // Reads the state back from the control, so the box has to have toggled itself before it
        // reports the click.
        if (c.id == id && code == BN_CLICKED) work[c.option] = IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
    }
    for (const Radio& r : kRadios) {
        if (r.id == id && code == BN_CLICKED) work[r.option] = static_cast<uint8_t>(r.value);
    }
    if (code == CBN_SELCHANGE && (id == kChimeCountCombo || id == kChimeSelectCombo)) {
        // Gives -1 when nothing is selected, and the old byte then stays. The upper bounds keep
        // the stored count within 1 to 10 and the chime within 0 to 4.
        const LRESULT sel = SendDlgItemMessage(page, id, CB_GETCURSEL, 0, 0);
        if (sel >= 0 && id == kChimeCountCombo && sel < kChimeCountMax) {
            work[kOptChimeCnt] = static_cast<uint8_t>(ChimeCountFromSelection(static_cast<int>(sel)));
        }
        if (sel >= 0 && id == kChimeSelectCombo && sel < kChimeChoices) work[kOptChimeSelect] = static_cast<uint8_t>(sel);
    }
    // Comes after the bytes have changed, since the greying is computed from them: unchecking 3610
    // greys 3611 to 3613 at once.
    ApplyEnabling();
}

// The controls of a page report to it as their parent, so their commands arrive here and not in
// ConfigDlgProc, which handles OK, Apply and Cancel.
INT_PTR PageDlgProc(HWND page, UINT msg, WPARAM wparam, LPARAM) {
    if (!gSession) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        InitPage(page, gSession->work);
        return TRUE;
    case WM_COMMAND:
        PageCommand(page, LOWORD(wparam), HIWORD(wparam));
        return TRUE;
    default:
        return FALSE;
    }
}

// An index that matches no page, such as -1 for no selected tab, hides them all.
void ShowConfigPage(int page) {
    for (int i = 0; i < kConfigPageCount; ++i) {
        if (gSession->pages[i]) ShowWindow(gSession->pages[i], i == page ? SW_SHOW : SW_HIDE);
    }
}

void CreateConfigTabs(HWND dialog) {
    RECT window{};
    GetWindowRect(dialog, &window);
    // The size is taken from the whole window, frame and title included. A dialog 400 wide gives a
    // tab control 377 wide that ends at 384.
    gSession->tab = CreateWindow(WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 7, 7, window.right - window.left - 23,
                                 window.bottom - window.top - 76, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabControl)), GetAppInstance(), nullptr);
    for (int i = 0; i < kConfigPageCount; ++i) {
        char label[21];
        LoadStringTo(kTabLabels[i], label, sizeof label);
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = label;
        SendMessage(gSession->tab, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    for (int i = 0; i < kConfigPageCount; ++i) {
        // With the tab control as parent, the page position counts from its corner. The page gets
        // its WM_INITDIALOG inside this call, before its handle is in pages, so the enabling has
        // to wait until the loop is done.
        HWND page = CreateDialog(GetAppInstance(), MAKEINTRESOURCE(kPageDialogs[i]), gSession->tab, PageDlgProc);
        gSession->pages[i] = page;
        if (page) SetWindowPos(page, nullptr, kPageX, kPageY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    gSession->font = CreateJapaneseFont(kTabFontHeight, 1, 0);
    if (gSession->font) SendMessage(gSession->tab, WM_SETFONT, reinterpret_cast<WPARAM>(gSession->font), TRUE);
    ApplyEnabling();
    ShowConfigPage(0);
}

void SendApplied() {
    // The live bytes are written before the frame is told, so its handler finds the new options in
    // place. The message goes out even when nothing differed, with 0.
    const int changed = ApplyOptions(gSession->work, &GetOptionFlags());
    if (gSession->frame) SendMessage(gSession->frame, TKWM_SETTING_CHANGED, static_cast<WPARAM>(changed), 0);
}

INT_PTR ConfigDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!gSession) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        gSession->work = GetOptionFlags();
        CenterDialog(dialog);
        CreateConfigTabs(dialog);
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lparam);
        if (header && header->idFrom == kTabControl && header->code == TCN_SELCHANGE) {
            // TCN_SELCHANGE comes after the selection has moved, so this asks for the new tab.
            ShowConfigPage(static_cast<int>(SendMessage(gSession->tab, TCM_GETCURSEL, 0, 0)));
            InvalidateRect(dialog, nullptr, TRUE);
        }
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDOK:
            SendApplied();
            EndDialog(dialog, 1);
            return TRUE;
        case kApplyButton:
            SendApplied();
            return TRUE;
        case IDCANCEL:
            // Drops the working copy; what an earlier Apply wrote stays in the live options.
            EndDialog(dialog, 2);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        EndDialog(dialog, 2);
        return TRUE;
    case WM_DESTROY:
        if (gSession->font) DeleteObject(gSession->font);
        gSession->font = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}
} // namespace

// Tests for exactly 1, so another nonzero value counts as off, as it does for the check boxes in
// InitPage. With bytes 5 to 7 at 0, 1, 0 the label size is enabled.
ConfigEnabling GetConfigEnabling(const OptionFlags& work) {
    const bool scenes = work[kOptRealFightSw] == 1;
    const bool labels = work[kOptPartySw] == 1 || work[kOptBuildSw] == 1 || work[kOptWinSw] == 1;
    return {scenes, scenes, labels, work[kOptWindowSw] == 1};
}

// The comparison must come before the copy, which makes both sides equal. Bytes from 17 on are
// neither compared nor copied, so live values there survive a working copy that has grown old.
int ApplyOptions(const OptionFlags& work, OptionFlags* live) {
    const int changed = std::memcmp(work.bytes, live->bytes, kConfigEditedBytes) != 0 ? 1 : 0;
    std::memcpy(live->bytes, work.bytes, kConfigEditedBytes);
    return changed;
}

// Also null for an index out of range or a page that could not be created.
HWND GetConfigPage(int page) {
    return gSession && page >= 0 && page < kConfigPageCount ? gSession->pages[page] : nullptr;
}

int SetConfig(HWND frame) {
    ConfigSession session;
    session.frame = frame;
    // Set before the dialog runs, because the procedures return FALSE without a session and
    // WM_INITDIALOG would then build no pages.
    gSession = &session;
    const INT_PTR result = RunRuleDialog(MAKEINTRESOURCE(kConfigDialog), ConfigDlgProc, reinterpret_cast<LPARAM>(frame), frame);
    gSession = nullptr;
    return result == 1 ? 1 : 2;
}
