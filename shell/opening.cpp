/*
 * Runs the opening as a modal dialog driven by messages. PlayOpening makes gOpening, the state
 * that the dialog procedure and its helpers share, and frees it once the dialog has returned.
 * WM_INITDIALOG loads the images and starts the movie; its end notification or a click leads
 * through EndMoviePhase to StartPictures, which is reached directly when there is no movie to
 * play. From then on each slide timer tick advances OpeningStep, carries out the copy it asks for
 * and repaints, and WM_PAINT picks image A or B by the step.
 */
#include "shell/opening.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/blitters.h"
#include "display/dib_image.h"
#include "display/palettes.h"
#include "display/shape_helpers.h"
#include "model/program_folder.h"
#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_media.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/movie.h"
#include "rules/music.h"
#include "shell/dialog_helpers.h"
#include "shell/program_picture.h"

namespace {

constexpr int kOpeningDialog = 10001;
constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr UINT_PTR kSlideTimer = 51;
constexpr UINT kSlideMilliseconds = 50;
constexpr int kThemeTrack = 4;
constexpr int kLastStep = 31;
constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 240;
// Indexed by OpeningAction::slide, so the title has to stand at 9 and the pictures at 1 to 8.
constexpr const char* kSlideFiles[10] = {"opening.bmp", "open_00.bmp", "open_01.bmp", "open_02.bmp", "open_03.bmp",
                                          "open_04.bmp", "open_05.bmp", "open_06.bmp", "open_07.bmp", "opening.bmp"};

std::string OpeningPath(const char* name) { return MakeProgramPath(std::string("tv2open/") + name); }

std::unique_ptr<DibImage> OpeningPicture(const char* name) {
    return LoadProgramPicture((std::string("tv2open/") + name).c_str());
}

// The logo movie plays until its first end (or a click past it), once a run.
bool gLogoShown = false;

// DialogBox passes the procedure no parameter, so this state is reached through gOpening. Step and
// tick are moved on by OpeningStep alone.
struct Opening {
    HWND frame = nullptr;
    int step = 0;
    int tick = 0;
    bool moviePhase = false;
    bool movieOpen = false;
    std::unique_ptr<DibImage> a, b;
    std::array<std::unique_ptr<DibImage>, 10> slides;
};
std::unique_ptr<Opening> gOpening;

DibImage* Shown() { return OpeningShowsPictures(gOpening->step) ? gOpening->b.get() : gOpening->a.get(); }

// A screen image of the picture's colours, dark to begin with.
std::unique_ptr<DibImage> ScreenImage(HWND dialog, const char* file) {
    RGBQUAD table[256] = {};
    const std::unique_ptr<DibImage> picture = OpeningPicture(file);
    picture->GetPaletteEntries(0, 256, table);
    auto image = std::make_unique<DibImage>(dialog, kWidth, kHeight, picture->IsValid() ? table : nullptr);
    FillRectOnDib(dialog, image.get(), 0, 0, kWidth - 1, kHeight - 1, RGB(0, 0, 0));
    return image;
}

// The theme starts and the pictures run.
void StartPictures(HWND dialog) {
    ToggleJukebox();
    SetTimer(dialog, kSlideTimer, kSlideMilliseconds, nullptr);
}

// The movie is over.
void EndMoviePhase(HWND dialog) {
    // A click can end the phase before a notification arrives; without this test a late one would
    // toggle the jukebox a second time and set the timer again.
    if (!gOpening->moviePhase) return;
    if (gOpening->movieOpen) CloseMovie(dialog);
    gOpening->movieOpen = false;
    gOpening->moviePhase = false;
    gLogoShown = true;
    StartPictures(dialog);
}

void OpeningSetup(HWND dialog) {
    CenterWindowSize(dialog, kWidth, kHeight);
    LoadGamePaletteFile(gOpening->frame, OpeningPath("openpal.bmp").c_str());
    gOpening->a = ScreenImage(dialog, "opening.bmp");
    gOpening->b = ScreenImage(dialog, "open_00.bmp");
    for (size_t i = 0; i < gOpening->slides.size(); ++i) gOpening->slides[i] = OpeningPicture(kSlideFiles[i]);
    // Both screen images have to exist by now: UpdateWindow sends WM_PAINT at once, and that reads
    // one of them through Shown.
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    if (gLogoShown) return StartPictures(dialog);
    gOpening->movieOpen = OpenMovie(dialog, OpeningPath("zrlogo.avi").c_str()) != 0;
    // A movie that cannot be opened sends no end: the pictures start at once.
    if (!gOpening->movieOpen) return StartPictures(dialog);
    gOpening->moviePhase = true;
    SetMovieAudio(dialog, 1);
    RECT client{};
    GetClientRect(dialog, &client);
    PlaceMovieWindow((client.right - kMovieWidth) / 2, (client.bottom - kMovieHeight) / 2);
    PlayMovie(dialog, 1);
}

void OpeningTick(HWND dialog) {
    Opening& o = *gOpening;
    if (o.moviePhase) return;
    const OpeningAction action = OpeningStep(&o.step, &o.tick);
    if (action.copy == OpeningCopy::kSlideToA)
        RnDIBitBlt(o.a.get(), 0, 0, kWidth, 480, o.slides[9].get(), 0, 0, 255);
    else if (action.copy == OpeningCopy::kSlideToB)
        RnDIBitBlt(o.b.get(), 0, 0, kWidth, kHeight, o.slides[static_cast<size_t>(action.slide)].get(), 0, 0, 255);
    CreateGamePalette(o.frame);
    InvalidateRect(dialog, nullptr, FALSE);
    UpdateWindow(dialog);
}

INT_PTR OpeningDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetCapture(dialog);
        EndJukebox();
        SelectJukeboxTrack(kThemeTrack);
        OpeningSetup(dialog);
        return FALSE;
    case MM_MCINOTIFY:
        EndMoviePhase(dialog);
        return TRUE;
    case WM_TIMER:
        if (wparam == kSlideTimer) OpeningTick(dialog);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEACTIVATE:
        if (gOpening->moviePhase) {
            StepMovie(dialog, 5);
            EndMoviePhase(dialog);
        } else {
            EndDialog(dialog, 0);
        }
        return TRUE;
    // Ending the dialog during the movie bypasses EndMoviePhase, so gLogoShown stays false and
    // another opening in the same run plays the movie again.
    case WM_KEYDOWN:
    case WM_COMMAND: // Escape and Enter reach a dialog as commands
        EndDialog(dialog, 0);
        return TRUE;
    case WM_PAINT:
        if (!gOpening) return FALSE;
        PaintFromBitmap(dialog, Shown()->GetBitmap(), nullptr);
        return TRUE;
    case WM_ERASEBKGND: return TRUE;
    case WM_DESTROY:
        // The movie is still open here only when the dialog ended during the movie phase;
        // EndMoviePhase has closed it otherwise.
        if (gOpening && gOpening->movieOpen) CloseMovie(nullptr);
        StopJukebox();
        ClearJukeboxFlag();
        ReleaseCapture();
        KillTimer(dialog, kSlideTimer);
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

// The counter is raised before it is compared, so a hold tested with "> 2" lasts three calls: at 1
// and 2 the step stays, the third call resets the counter and moves on. A copy step takes a single
// call.
OpeningAction OpeningStep(int* step, int* tick) {
    int& s = *step;
    int& t = *tick;
    OpeningAction action;
    if (s > 30) {
        t = 0;
        ++s;
    } else if (s <= 1) {
        if (++t > 2) {
            t = 0;
            ++s;
        }
    } else if (s == 2 || s == 29) {
        // Steps 2 and 29 are tested ahead of the remainders: both leave 2 when divided by 3, and
        // the last branch would turn them into slides 0 and 9 on image B.
        action = {OpeningCopy::kSlideToA, 9};
        t = 0;
        ++s;
    } else if (s % 3 == 0) {
        if (++t > 81) {
            t = 0;
            ++s;
        }
    } else if (s % 3 == 1) {
        if (++t > 61) {
            t = 0;
            ++s;
        }
    } else {
        // Step 5 gives (5 - 5) / 3 + 1 = 1, step 8 gives 2 and step 26 gives 8.
        action = {OpeningCopy::kSlideToB, (s - 5) / 3 + 1};
        t = 0;
        ++s;
    }
    // At the end each call raises 31 to 32 and this line brings it back, so the step cannot grow
    // however long the dialog stays open.
    if (s > kLastStep) s = kLastStep;
    return action;
}

int OpeningShowsPictures(int step) { return step >= 5 && step <= 28 ? 1 : 0; }

int PlayOpening(HWND frame) {
    CenterWindowSize(frame, kWidth, kHeight);
    std::error_code error;
    if (!std::filesystem::is_regular_file(OpeningPath("zrlogo.avi"), error)) return 1;
    // The state must exist before DialogBox, whose WM_INITDIALOG already uses it, and must outlast
    // the call because WM_DESTROY reads movieOpen.
    gOpening = std::make_unique<Opening>();
    gOpening->frame = frame;
    DialogBox(nullptr, MAKEINTRESOURCE(kOpeningDialog), frame, OpeningDlgProc);
    gOpening.reset();
    return 1;
}
