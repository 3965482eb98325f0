// The site event dialog: the picture of an occupied, destroyed or repaired site with its bar
// moving one cell a tick to where the action leaves it, the outcome held about five seconds or
// until a click.
#include <cstring>
#include <memory>
#include <string>

#include "display/blitters.h"
#include "display/dib_image.h"
#include "display/map_view.h"
#include "display/program_frame.h"
#include "display/site_event_steps.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "platform/win_dialog.h"
#include "platform/win_present.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_state.h"
#include "rules/command_window_display.h"
#include "rules/site_event_display.h"
#include "rules/site_type_row.h"

namespace {
constexpr int kTemplate = 10014;
constexpr UINT_PTR kTimer = 100;
constexpr UINT kTick = 50;
constexpr int kLastStep = 100;
// Counting from here to kEnd holds the last picture for 99 ticks of 50 ms.
constexpr int kHeld = 101;
constexpr int kEnd = 200;
constexpr int kWidth = 228;
constexpr int kHeight = 180;
constexpr int kFaceWidth = 224;
constexpr int kFaceHeight = 176;
constexpr int kPictureHeight = 112;
constexpr int kFirstSiteType = 27;
constexpr int kDestroyedRow = 1792;
// The bar's cell lies below the face and three strips of 40 rows: 176 + 3 * 40 = 296.
constexpr int kBarRow = 296;

// Lives on the stack of ShowSiteEvent while the modal dialog runs. The work image keeps the
// picture without bar and text, face is what Paint shows, and sites holds the site pictures.
struct SiteEventRun {
    SiteEventStart start;
    uint16_t siteType = 0;
    std::string siteName; // UTF-8
    // 0 until the first paint, 1 to 100 for the animation steps, from 101 on for the hold.
    int k = 0;
    std::unique_ptr<DibImage> face;
    std::unique_ptr<DibImage> work;
    std::unique_ptr<DibImage> sites;
};
SiteEventRun* gRun = nullptr;

const BITMAPINFOHEADER* Header(DibImage& image) { return &image.GetInfo()->bmiHeader; }

void Blit(DibImage& to, int x, int y, int w, int h, DibImage& from, int fromX, int fromY) {
    ClipBlitDib(Header(to), to.GetBits(), x, y, w, h, from.GetBits(), Header(from), fromX, fromY, 0, 0);
}

void PutSitePicture(SiteEventRun& run, bool destroyed) {
    // Type 29 takes row 112 * 2 = 224. The picture goes into work, so it reaches the face with the
    // next copy in DrawStep.
    const int row = destroyed ? kDestroyedRow : kPictureHeight * (run.siteType - kFirstSiteType);
    Blit(*run.work, 8, 8, 208, kPictureHeight, *run.sites, 0, row);
}

// The step's picture, bar and text drawn into the face.
void DrawStep(HWND dialog, SiteEventRun& run, const SiteEventFrame& frame) {
    // A picture change has to come before the copy below for this step to show it. A repaired site
    // keeps its destroyed picture until the frame is done.
    if (run.start.event == SiteEvent::kDestroy && frame.destroyedPicture) PutSitePicture(run, true);
    if (run.start.event == SiteEvent::kRepair && frame.done) PutSitePicture(run, false);
    // Starting again from work wipes the bar and text of the step before. Work's size serves for
    // both images because both are loaded from event.bmp.
    std::memcpy(run.face->GetBits(), run.work->GetBits(),
                static_cast<size_t>(run.work->GetStride()) * static_cast<size_t>(run.work->GetHeight()));
    // Cells are two pixels wide, so a bar of 50 covers x 12 to 111.
    for (int i = 0; i < frame.bar; ++i) Blit(*run.face, 12 + 2 * i, 150, 2, 13, *run.face, 0, kBarRow);
    const std::string text = Utf8ToCp932(SiteEventText(run.start.event, frame, run.siteName));
    DrawTextAtOnDib(dialog, run.face.get(), 12, 131, text.c_str(), 14, 1, RGB(255, 255, 255));
}

// Step k; false when the animation stops there.
bool RunStep(HWND dialog, SiteEventRun& run) {
    const SiteEventFrame frame = SiteEventStep(run.start, run.k);
    DrawStep(dialog, run, frame);
    InvalidateRect(dialog, nullptr, FALSE);
    PresentWindowNow(dialog);
    return frame.goOn;
}

bool Start(HWND dialog, SiteEventRun& run) {
    run.face = std::make_unique<DibImage>("event.bmp");
    run.work = std::make_unique<DibImage>("event.bmp");
    run.sites = std::make_unique<DibImage>("build.bmp");
    if (!run.face->IsValid() || !run.work->IsValid() || !run.sites->IsValid()) return false;
    PutSitePicture(run, run.start.event == SiteEvent::kRepair);
    // An event numbered n takes the strip at row 176 + 40 * n, so 1 takes row 216; a repair keeps
    // what the face already has there.
    if (run.start.event != SiteEvent::kRepair)
        Blit(*run.work, 8, 128, 208, 40, *run.work, 0, kFaceHeight + 40 * static_cast<int>(run.start.event));
    CenterWindowOnScreen(dialog, kWidth, kHeight, SWP_NOZORDER);
    run.k = 0;
    RunStep(dialog, run);
    SetTimer(dialog, kTimer, kTick, nullptr);
    return true;
}

void Tick(HWND dialog, SiteEventRun& run) {
    if (run.k == 0) return; // the first paint moves it on
    if (run.k <= kLastStep) {
        const bool goOn = RunStep(dialog, run);
        ++run.k;
        // Step 100 or an earlier stop jumps to the hold, so a short animation is held as long as a
        // full one.
        if (!goOn || run.k > kLastStep) run.k = kHeld;
        return;
    }
    if (++run.k >= kEnd) EndDialog(dialog, 1);
}

void Paint(HWND dialog, SiteEventRun& run) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, run.face->GetBitmap());
    BitBlt(dc, 2, 2, kFaceWidth, kFaceHeight, memory, 0, 0, SRCCOPY);
    // The bitmap is released because it can be selected into only one context at a time, and later
    // steps draw on it again.
    SelectObject(memory, previous);
    DeleteDC(memory);
    EndPaint(dialog, &ps);
    // Tick does nothing while k is 0, so the steps begin only after the dialog has been painted
    // once.
    if (run.k == 0) run.k = 1;
}

INT_PTR SiteEventDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    if (gRun == nullptr) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        if (!Start(dialog, *gRun)) EndDialog(dialog, 1);
        return TRUE;
    case WM_PAINT:
        Paint(dialog, *gRun);
        return TRUE;
    case WM_TIMER:
        if (wparam == kTimer) Tick(dialog, *gRun);
        return TRUE;
    case WM_LBUTTONDOWN:
        EndDialog(dialog, 1);
        return TRUE;
    case WM_DESTROY:
        // Reached however the dialog ends: by a click, after the hold or on a failed start.
        KillTimer(dialog, kTimer);
        return TRUE;
    default:
        return FALSE;
    }
}
} // namespace

void ShowSiteEvent(int kind, int value) {
    if (GetViewCanvas() == nullptr || kind < 0 || kind > 2) return;
    const CommandState& command = GetCommandState();
    const CellRecord* cell = command.targetX < kMapGrid && command.targetY < kMapGrid
                                 ? &GetCellTable()[command.targetY * kMapGrid + command.targetX]
                                 : nullptr;
    // A site number not below kSiteCount has no entry in the site table, so there is nothing to
    // show.
    if (cell == nullptr || cell->site >= kSiteCount) return;
    const SiteRecord& site = GetSiteTable()[cell->site];
    SiteTypeRecord row{};
    if (!GetSiteTypeRow(site.type, &row)) return;
    SiteEventRun run;
    run.start.event = static_cast<SiteEvent>(kind);
    const bool occupy = run.start.event == SiteEvent::kOccupy;
    // An occupation is measured in occupation points, destruction and repair in durability; full
    // and remaining must come from the same measure.
    run.start.full = occupy ? row.occupationPoints : row.durability;
    run.start.remaining = occupy ? site.occupationPoints : site.durability;
    run.start.value = value;
    run.siteType = site.type;
    const TerrainTypeRecord& type = GetTerrainTypeTable()[site.type];
    // The name may fill its field without a terminating zero, so the field's size bounds the
    // length.
    run.siteName = Cp932ToUtf8(std::string(type.name, strnlen(type.name, sizeof type.name)));
    // Set before the dialog opens, because WM_INITDIALOG already needs it, and cleared before run
    // goes out of scope.
    gRun = &run;
    EnableToolAndCommand(0, 1);
    DialogBoxParam(nullptr, MAKEINTRESOURCE(kTemplate), GetMainFrame(), SiteEventDlgProc, 0);
    EnableToolAndCommand(1, 1);
    gRun = nullptr;
}
