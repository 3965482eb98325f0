/*
 * Runs two modal dialogs and reduces their outcome to 1 for going on and 0 for backing out. The
 * condition dialog keeps its working state in a session on the stack of ShowLocalConditionDialog,
 * and gSession points the dialog procedure at it while DialogBoxParam runs. The session must be
 * set before the dialog opens, because WM_INITDIALOG arrives inside that call. The logo, mini-map
 * and anthem are released after it returns, whichever way the dialog ended.
 */
#include "shell/local_condition_dialog.h"

#include <string>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/mini_maps.h"
#include "model/program_folder.h"
#include "net/condition_controls.h"
#include "net/lobby_dialogs.h"
#include "platform/dc.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"
#include "rules/music.h"
#include "shell/dialog_helpers.h"

namespace {

constexpr int kTemplate = 121;
constexpr int kMapSelectTemplate = 113;
constexpr int kStart = 1;
constexpr int kLogoX = 446, kLogoY = 10, kLogoWidth = 312, kLogoHeight = 128;

struct LocalConditionSession {
    ConditionDialogState state;
    HBITMAP logo = nullptr;
    HPALETTE logoPalette = nullptr;
};
LocalConditionSession* gSession = nullptr;

BOOL Open(HWND dialog) {
    LayoutDialogFromTemplate(dialog, kTemplate);
    ConditionDialogState& state = gSession->state;
    // A dialog that cannot fill itself ends with 1, the same result as a start, so the caller goes
    // on. The logo is not loaded on this path and stays null, which the clean-up checks for.
    if (!ReloadConditionDialog(dialog, &state)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    for (int id : {kConditionLabels, kConditionLabelParty, kConditionLabelSite}) EnableWindow(GetDlgItem(dialog, id), FALSE);
    GetMiniMapDib(state.record.previewKind);
    const std::string logo = MakeProgramPath("logo_s.bmp");
    gSession->logo = LoadBitmapFile(logo.c_str(), &gSession->logoPalette);
    CenterDialog(dialog);
    return TRUE;
}

// BeginPaint and EndPaint run even when the logo failed to load: they validate the window, and
// without them WM_PAINT would keep coming back.
void Paint(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    if (gSession->logo) BlitBitmapTransparent(dc, kLogoX, kLogoY, gSession->logo, 0, 0, kLogoWidth, kLogoHeight);
    EndPaint(dialog, &ps);
}

INT_PTR LocalConditionDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (gSession == nullptr) return FALSE;
    ConditionDialogState& state = gSession->state;
    switch (msg) {
    case WM_INITDIALOG: return Open(dialog);
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (HandleConditionCommand(dialog, &state, id, HIWORD(wparam))) return TRUE;
        // The start button has id 1, which is also IDOK, so Enter can reach it too. If
        // ApplyConditionDialog refuses, the dialog stays open.
        if (id == kStart && ApplyConditionDialog(dialog, &state, true)) EndDialog(dialog, 1);
        if (id == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    }
    case WM_DRAWITEM:
        if (wparam == kConditionPreview) DrawConditionPreview(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), state.record.previewKind);
        return TRUE;
    case WM_PAINT: Paint(dialog); return TRUE;
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
    }
}

// Dialog 113 is the current network dialog while it is open.
INT_PTR MapSelectDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        SetCurrentNetDialog(dialog);
        LayoutDialogFromTemplate(dialog, kMapSelectTemplate);
        CenterDialog(dialog);
        return TRUE;
    }
    if (msg == WM_DESTROY && GetCurrentNetDialog() == dialog) SetCurrentNetDialog(nullptr);
    if (msg != WM_COMMAND) return FALSE;
    if (LOWORD(wparam) == IDOK) EndDialog(dialog, 1);
    if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 0);
    return TRUE;
}

} // namespace

int ShowLocalConditionDialog(HWND owner, int mode) {
    LocalConditionSession session;
    session.state.record.mode = mode;
    gSession = &session;
    const INT_PTR result = DialogBoxParam(nullptr, "121", owner, LocalConditionDlgProc, mode);
    StopConditionAnthem(&session.state);
    FreeMiniMapDib();
    if (session.logo) DeleteBitmapAndPalette(session.logo, session.logoPalette);
    gSession = nullptr;
    SwitchToThemeMusic();
    // DialogBoxParam gives -1 when the dialog cannot be created; that counts as a cancel.
    return result == 1 ? 1 : 0;
}

int ShowMapSelectDialog(HWND owner) {
    return DialogBoxParam(nullptr, "113", owner, MapSelectDlgProc, 0) == 1 ? 1 : 0;
}
