/*
 * Shows a small modeless dialog with an animated picture and a percentage bar while the computer
 * player thinks. SetThinkProgress sends the figure to the dialog procedure, which stores it in
 * gThink and repaints at once; a timer advances the picture independently. The dialog closes
 * itself on a figure of -1 or when the map view is not visible, and WM_DESTROY then resets the
 * shared state for the next one.
 */
#include "think/window/think_progress_window.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "display/bitmap_helpers.h"
#include "display/dib_image.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/gdi.h"
#include "rules/net_mode.h"
#include "think/window/think_window_host.h"

namespace {

constexpr char kTemplate[] = "ThinkMemoryDialogBox";
constexpr char kPicture[] = "unerk.bmp";
constexpr int kThinkingText = 22885;
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMilliseconds = 400;
constexpr int kFrames = 5;
constexpr int kFrameSize = 32;
constexpr int kWidth = 290;
constexpr int kHeight = 100;
constexpr int kBarLeft = 41;
// The bar is two pixels per percent, so 41 + 2 x 100 must equal this right edge.
constexpr int kBarRight = 241;

// A null window means that no dialog exists. The paint count is not reset on destruction, so it
// runs on across dialogs.
struct ThinkWindow {
    HWND window = nullptr;
    int percent = 0;
    int frame = 0;
    std::unique_ptr<DibImage> picture;
    int paints = 0;
};

ThinkWindow gThink;

// The strip of five frames, from the program folder; without it the frame box stays empty.
void LoadPicture() {
    const std::string path = MakeProgramPath(kPicture);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    gThink.picture = std::make_unique<DibImage>(path.c_str());
    // An unusable image is dropped here, so Paint only has to test the pointer.
    if (!gThink.picture->IsValid())
        gThink.picture.reset();
}

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    const RECT box{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &box, brush);
    // The brush is created anew for each box; without this delete every repaint would leak GDI
    // handles.
    DeleteObject(brush);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RealizeGamePalette(dc);
    FillBox(dc, 10, 0, 45, 35, GetSysColor(COLOR_3DLIGHT));
    if (gThink.picture)
        BlitBitmapTransparent(dc, 10, 0, gThink.picture->GetBitmap(), gThink.frame * kFrameSize, 0, kFrameSize,
                              kFrameSize);
    // At 25 % the split lies at 41 + 50 = 91: nation colour from 40 to 91, background from there
    // to 241.
    const int bar = kBarLeft + 2 * gThink.percent;
    const MapHeader* header = GetMapHeader();
    FillBox(dc, 40, 35, bar, 55, GetNationColor(header ? header->nationOnMove : 0));
    FillBox(dc, bar, 35, kBarRight, 55, GetSysColor(COLOR_3DFACE));
    disptext(dc, 74, 10, LoadResString(kThinkingText), 12, 0, 1);
    char figure[16];
    std::snprintf(figure, sizeof figure, "%3d%c", gThink.percent, '%');
    disptext(dc, 120, 37, figure, 16, 0, 1);
    EndPaint(window, &ps);
    ++gThink.paints;
}

void RepaintNow(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    // UpdateWindow paints before returning instead of waiting for the message loop to deliver
    // WM_PAINT.
    UpdateWindow(window);
}

bool IsMapViewShown() {
    HWND view = GetChildWindow(kMapViewWindowIndex);
    return view && IsWindowVisible(view);
}

void OnProgress(HWND window, WPARAM wParam) {
    // The figure travels as 16 bits, so -1 arrives as 65535 and needs the signed cast to become -1
    // again.
    const int value = static_cast<int16_t>(static_cast<uint16_t>(wParam));
    if (value == -1 || !IsMapViewShown()) {
        gThink.percent = 100;
        RepaintNow(window);
        // DestroyWindow runs the WM_DESTROY branch before it returns, which clears gThink.window
        // and sets the percentage back to 0.
        DestroyWindow(window);
        return;
    }
    // The bar has room for 0 to 100 %.
    const int percent = value < 0 ? 0 : (value > 100 ? 100 : value);
    // An unchanged figure costs no repaint.
    if (percent == gThink.percent)
        return;
    gThink.percent = percent;
    RepaintNow(window);
}

} // namespace

INT_PTR ThinkMemoryDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        gThink.window = window;
        LoadPicture();
        SetTimer(window, kFrameTimer, kFrameMilliseconds, nullptr);
        gThink.frame = 0;
        gThink.percent = 0;
        // SWP_NOMOVE makes the two zeros irrelevant; only the size is set, in pixels.
        SetWindowPos(window, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    case WM_TIMER:
        gThink.frame = (gThink.frame + 1) % kFrames;
        RepaintNow(window);
        return TRUE;
    case WM_PAINT:
        Paint(window);
        return TRUE;
    case WM_DESTROY:
        // From here on SetThinkProgress sends nothing, and CreateThinkMemoryDialog may build a new
        // dialog.
        gThink.window = nullptr;
        gThink.picture.reset();
        KillTimer(window, kFrameTimer);
        gThink.percent = 0;
        gThink.frame = 0;
        return TRUE;
    default:
        if (message == kThinkProgressMessage) {
            OnProgress(window, wParam);
            return TRUE;
        }
        return FALSE;
    }
}

HWND CreateThinkMemoryDialog(HWND owner) {
    if (!IsSingleGame())
        return nullptr;
    // A repeated call gets the existing dialog, as gThink has room for just one.
    if (gThink.window)
        return gThink.window;
    HWND window = CreateDialog(nullptr, kTemplate, owner, ThinkMemoryDlgProc);
    // The dialog appears without taking the activation from the current window. With the main
    // frame minimised this call is skipped, but the handle is still returned.
    if (window && !IsMainFrameIconic())
        ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

int SetThinkProgress(int percent) {
    // SendMessage returns only after the dialog has handled the figure, including any repaint or
    // closing.
    if (IsSingleGame() && gThink.window)
        SendMessage(gThink.window, kThinkProgressMessage, static_cast<uint16_t>(static_cast<int16_t>(percent)), 0);
    return 1;
}

HWND GetThinkMemoryDialog() {
    return gThink.window;
}

int GetThinkProgressPaintCount() {
    return gThink.paints;
}
