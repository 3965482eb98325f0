// The surrender offer (154) and the surrender demand (153): the surrender picture (bitmap 8795)
// beside lines naming the nations.
#include <cstdint>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "rules/dialogs/main_frame_restore.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/dialogs/rule_dialogs_ui.h"
#include "rules/rule_dialogs.h"

namespace {

constexpr int kSurrenderPicture = 8795;
constexpr int kPictureWidth = 128;
constexpr int kPictureHeight = 112;
constexpr int kPictureLeft = 20;
constexpr int kPictureTop = 10;
constexpr int kFirstNationLine = 21003;
constexpr int kSecondNationLine = 21002;
constexpr int kOkButton = 20001;
constexpr int kCancelButton = 20002;

// Each opener fills the names and the kind before running the dialog; the picture and palette are
// loaded by the dialog procedure and belong to it until WM_DESTROY.
struct SurrenderState {
    std::string first;  // the nation named first ("%sが" / "%sは")
    std::string second; // the nation named second ("%sに"), offer only
    HBITMAP picture = nullptr;
    HPALETTE palette = nullptr;
    bool demand = false; // the demand (153) rather than the offer (154)
};
SurrenderState g_surrender;

// Nations count from 1 while the table starts at 0, so the number must have passed IsNation first.
std::string NationName(int nation) {
    return RecordName(GetNationTable()[nation - 1].name);
}

void PaintPicture(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RealizeGamePalette(dc);
    // A picture that failed to load is just left out; BeginPaint and EndPaint still run as a pair,
    // which marks the area as painted.
    if (g_surrender.picture) {
        RECT client{};
        GetClientRect(dialog, &client);
        BlitBitmapPart(dc, client.left + kPictureLeft, kPictureTop, g_surrender.picture, 0, 0, kPictureWidth,
                       kPictureHeight);
    }
    EndPaint(dialog, &ps);
}

// One procedure serves both: the offer names two nations and answers OK 1, "ｷｬﾝｾﾙ" or Escape 0;
// the demand names one and answers 1 either way.
INT_PTR SurrenderDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterRuleDialog(dialog);
        g_surrender.picture = LoadBitmapResource(kSurrenderPicture, &g_surrender.palette);
        if (g_surrender.demand) {
            SetItemFormat(dialog, kFirstNationLine, "%sは", g_surrender.first.c_str());
        } else {
            SetItemFormat(dialog, kFirstNationLine, "%sが", g_surrender.first.c_str());
            SetItemFormat(dialog, kSecondNationLine, "%sに", g_surrender.second.c_str());
        }
        return TRUE;
    case WM_PAINT:
        PaintPicture(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id == kOkButton) EndDialog(dialog, 1);
        else if (id == kCancelButton || id == IDCANCEL) EndDialog(dialog, g_surrender.demand ? 1 : 0);
        return TRUE;
    }
    case WM_DESTROY:
        if (g_surrender.picture) DeleteBitmapAndPalette(g_surrender.picture, g_surrender.palette);
        // Both handles are cleared so that the shared state does not keep pointing at deleted
        // objects.
        g_surrender.picture = nullptr;
        g_surrender.palette = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

bool IsNation(int nation) { return nation >= 1 && nation <= kNationCount; }

} // namespace

int SurrenderDialogBox(int nationOnMove, int nation) {
    // An invalid nation number counts as a declined offer, and no dialog appears.
    if (!IsNation(nationOnMove) || !IsNation(nation)) return 0;
    RestoreMainFrame();
    // The order is swapped against the parameters: `nation` fills the first line and the nation on
    // move the second. The handles start null until the dialog loads them.
    g_surrender = {NationName(nation), NationName(nationOnMove), nullptr, nullptr, false};
    // Only OK gives 1; cancelling and a dialog that could not open (-1) both become 0.
    return RunRuleDialog(MAKEINTRESOURCE(154), SurrenderDlgProc, 0) == 1 ? 1 : 0;
}

int Surrender2DialogBox2(HWND owner, int nation) {
    if (!IsNation(nation)) return 1;
    RestoreMainFrame();
    // The demand has no second line, so that name stays empty; the flag selects the wording and
    // the fixed answer.
    g_surrender = {NationName(nation), std::string(), nullptr, nullptr, true};
    // The result is dropped because the answer is 1 however the dialog ends, even if it could not
    // open.
    RunRuleDialog(MAKEINTRESOURCE(153), SurrenderDlgProc, 0, owner);
    return 1;
}
