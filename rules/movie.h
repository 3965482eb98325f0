#pragma once
// Movies shown in a window of the program (the opening's logo, the move movies). Defined with the
// movie service; one movie is open at a time.
#include "platform/win_types.h"

// 1 when movies can be played on this machine.
int IsAviAvailable();
// Opens the movie file (CP932 path) in a hidden child window of `parent`; 1, or 0 after telling
// the person "Unable to open Movie = <path>".
int OpenMovie(HWND parent, const char* path);
// Shows the movie's window at (x, y) in its parent, at the movie's own size.
void PlaceMovieWindow(int x, int y);
// Mode 0 pauses; any other mode flips between playing (mode 2 backwards) and paused. The end of
// a play reaches `notify` as MM_MCINOTIFY.
void PlayMovie(HWND notify, int mode);
// Switches the movie's sound on (1) or off.
void SetMovieAudio(HWND window, int on);
// Pauses and shows the next frame (direction 5) or the one before (any other direction).
void StepMovie(HWND window, int direction);
// Closes the movie and repaints `parent` at once.
void CloseMovie(HWND parent);

// The move movie "rmove%02d.avi": opened in `window` at (x, y) with its sound on when the
// sound-effect switch is; 0 when one is open already or it cannot be opened.
int OpenMoveMovie(HWND window, int number, int x, int y);
void PlayMoveMovie();
int CloseMoveMovie();
