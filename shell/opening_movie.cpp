/*
 * Plays move movie 21 in a modal dialog and returns the dialog's answer. WM_INITDIALOG sizes the
 * window, opens the movie and selects the theme track before it starts either the movie or the
 * theme. gMovieOpen tells WM_DESTROY whether there is a movie to close.
 */
#include "shell/opening.h"

#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_media.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"
#include "rules/movie.h"
#include "rules/music.h"
#include "shell/dialog_helpers.h"

namespace {

constexpr int kOpeningMovie = 21;
constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 240;
constexpr int kThemeTrack = 4;

bool gMovieOpen = false;

INT_PTR OpeningMovieDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        RECT frame{0, 0, kMovieWidth, kMovieHeight};
        // The 320 x 240 client area grows by the borders, which moves left and top below zero:
        // with borders of 3 the edges run from -3 to 323, so the width is right - left = 326.
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE)), FALSE, 0);
        CenterWindowSize(dialog, frame.right - frame.left, frame.bottom - frame.top);
        gMovieOpen = OpenMoveMovie(dialog, kOpeningMovie, 0, 0) != 0;
        SelectJukeboxTrack(kThemeTrack);
        // A movie that cannot be opened never ends: the theme starts at once.
        if (gMovieOpen) PlayMoveMovie();
        else ToggleJukebox();
        SetCapture(dialog);
        return FALSE;
    }
    case MM_MCINOTIFY:
        // Notifications with another result, such as an aborted movie, do not start the theme.
        if (wparam == MCI_NOTIFY_SUCCESSFUL) ToggleJukebox();
        return TRUE;
    case WM_MOUSEACTIVATE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        EndDialog(dialog, 1);
        return TRUE;
    case WM_DESTROY:
        if (gMovieOpen) CloseMoveMovie();
        gMovieOpen = false;
        StopJukebox();
        ReleaseCapture();
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

INT_PTR ShowOpeningMovie(HWND window) {
    EndJukebox();
    const INT_PTR answer = DialogBox(nullptr, "OpeningDialogBox", window, OpeningMovieDlgProc);
    ClearJukeboxFlag();
    return answer;
}
