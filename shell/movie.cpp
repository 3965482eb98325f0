// Movies in a child window: the movie device's window is made hidden, placed, shown and played.
#include <cstdio>
#include <string>

#include "model/game_arenas.h"
#include "platform/win_media.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "rules/movie.h"
#include "shell/settings.h"

namespace {

constexpr int kDataRootMovie = 21;

// The one movie that can be open at a time. Closing assigns a fresh state, so each field's default
// is also its closed value.
struct MovieState {
    bool open = false;
    MCIDEVICEID device = 0;
    HWND window = nullptr;
    bool playing = false;
    RECT placed{};
    HWND move_owner = nullptr; // the window of the move movie
};
MovieState& V() {
    static MovieState s;
    return s;
}

// Results are dropped, so callers zero their parameter block first and read a failed query as
// zeros. They also test the open flag before sending.
template <typename Parms> void Send(UINT command, DWORD flags, Parms* parms) {
    mciSendCommand(V().device, command, flags, reinterpret_cast<DWORD_PTR>(parms));
}

// Number 7 gives "rmove07.avi" under the fire path. Number 21 is looked for on the CD-ROM drive of
// the settings, or by its bare name when there are no settings.
std::string MoveMoviePath(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "rmove%02d.avi", number);
    if (number != kDataRootMovie) return MakeDataPath(PATH_FIRE, name);
    const SettingsRecord* settings = GetSettingsRecord();
    return settings != nullptr ? std::string(settings->cdromDrive) + name : std::string(name);
}

} // namespace

// The test device is closed again: nothing keeps it open.
int IsAviAvailable() {
    MCI_OPEN_PARMS open{0, 0, "avivideo", nullptr, nullptr};
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)) != 0) return 0;
    mciSendCommand(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
    return 1;
}

// An open movie is closed first, since the state holds one device. On failure the box names the
// path and the state stays closed; on success the window is still hidden, waiting for
// PlaceMovieWindow.
int OpenMovie(HWND parent, const char* path) {
    if (V().open) CloseMovie(parent);
    MCI_ANIM_OPEN_PARMS open{0, 0, "avivideo", path, nullptr, WS_CHILD, parent};
    const DWORD flags = MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_ANIM_OPEN_WS | MCI_ANIM_OPEN_PARENT | MCI_WAIT;
    if (path == nullptr || mciSendCommand(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        char text[600];
        std::snprintf(text, sizeof text, "Unable to open Movie = %s", path != nullptr ? path : "");
        MessageBox(parent, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
        V().open = false;
        return 0;
    }
    V().device = open.wDeviceID;
    V().open = true;
    V().playing = false;
    // Hiding comes before anything else so that the movie does not appear at a place nobody chose.
    MCI_ANIM_WINDOW_PARMS window{0, nullptr, static_cast<UINT>(SW_HIDE), nullptr};
    Send(MCI_WINDOW, MCI_ANIM_WINDOW_STATE | MCI_WAIT, &window);
    // Asks the device for the window it made. If that fails the answer stays 0, the window is
    // null, and placing it later records the rectangle but moves nothing.
    MCI_STATUS_PARMS status{0, 0, MCI_ANIM_STATUS_HWND, 0};
    Send(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status);
    V().window = reinterpret_cast<HWND>(status.dwReturn);
    return 1;
}

// The movie keeps its own size: a source of 320 by 240 placed at 10, 20 takes the rectangle 10,
// 20, 330, 260.
void PlaceMovieWindow(int x, int y) {
    if (!V().open) return;
    MCI_ANIM_RECT_PARMS where{};
    Send(MCI_WHERE, MCI_ANIM_WHERE_SOURCE | MCI_WAIT, &where);
    const int width = where.rc.right - where.rc.left;
    const int height = where.rc.bottom - where.rc.top;
    V().placed = RECT{x, y, x + width, y + height};
    if (V().window == nullptr) return;
    MoveWindow(V().window, x, y, width, height, TRUE);
    ShowWindow(V().window, SW_SHOW);
}

// Mode 0 pauses. Any other mode is a toggle: the first call plays, the next one pauses, and mode 2
// plays backwards.
void PlayMovie(HWND notify, int mode) {
    if (!V().open) return;
    MCI_GENERIC_PARMS pause{0};
    if (mode == 0) {
        Send(MCI_PAUSE, MCI_WAIT, &pause);
        V().playing = false;
        return;
    }
    V().playing = !V().playing;
    if (!V().playing) {
        Send(MCI_PAUSE, MCI_WAIT, &pause);
        return;
    }
    MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(notify), 0, 0};
    // Sent without a wait, so the call returns while the movie runs; the device tells the notify
    // window when the play ends.
    Send(MCI_PLAY, MCI_NOTIFY | (mode == 2 ? MCI_DGV_PLAY_REVERSE : 0), &play);
}

void SetMovieAudio(HWND window, int on) {
    if (!V().open) return;
    MCI_DGV_SETAUDIO_PARMS audio{reinterpret_cast<DWORD_PTR>(window), 0, 0};
    Send(MCI_SETAUDIO, (on == 1 ? MCI_SET_ON : MCI_SET_OFF) | MCI_WAIT, &audio);
}

// Moves one frame, forward for direction 5 and backwards otherwise. A running movie is paused
// through PlayMovie first, which also keeps the playing flag right for the next toggle.
void StepMovie(HWND window, int direction) {
    if (!V().open) return;
    if (V().playing) PlayMovie(window, 0);
    MCI_ANIM_STEP_PARMS step{reinterpret_cast<DWORD_PTR>(window), 1};
    Send(MCI_STEP, MCI_ANIM_STEP_FRAMES | (direction == 5 ? 0 : MCI_ANIM_STEP_REVERSE) | MCI_WAIT, &step);
}

// Can be called with nothing open: the state is reset and the parent repainted all the same, which
// clears the area the movie covered.
void CloseMovie(HWND parent) {
    if (V().open) mciSendCommand(V().device, MCI_CLOSE, MCI_WAIT, 0);
    V() = MovieState{};
    if (parent != nullptr) {
        InvalidateRect(parent, nullptr, TRUE);
        UpdateWindow(parent);
    }
}

// Unlike OpenMovie it refuses when a movie is already open. The range 0 to 99 keeps the file name
// at two digits. The owner set here is what marks the movie as a move movie for the two functions
// below.
int OpenMoveMovie(HWND window, int number, int x, int y) {
    if (V().open || number < 0 || number > 99) return 0;
    const std::string path = MoveMoviePath(number);
    if (!OpenMovie(window, path.c_str())) return 0;
    V().move_owner = window;
    SetMovieAudio(window, GetOptionFlags()[kOptSoundEffectSw] == 1 ? 1 : 0);
    PlaceMovieWindow(x, y);
    return 1;
}

// Goes through the toggle, so a second call while the movie plays pauses it.
void PlayMoveMovie() {
    if (V().move_owner != nullptr) PlayMovie(V().move_owner, 1);
}

// Answers 0 and leaves the device alone when the open movie, if any, was not opened by
// OpenMoveMovie. The owner is passed by value, so it outlives the reset and can still be
// repainted.
int CloseMoveMovie() {
    if (V().move_owner == nullptr) return 0;
    CloseMovie(V().move_owner);
    return 1;
}
