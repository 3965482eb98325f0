#pragma once
// The MIDI sequencer device the music plays on: at most one file open at a time.
#include "platform/win_types.h"

// Closes an open file first; opens the file (CP932 path). On failure nothing is open and every
// later play does nothing.
void OpenSequencer(HWND owner, const char* path);
void CloseSequencer();
// Plays the open file from where it stands; its end reaches `notify` as MM_MCINOTIFY.
void PlaySequencer(HWND notify);
// While it plays: plays the open file again from its start.
void RestartSequencer(HWND notify);
// The device of the open file (0 when none): an end told by an older device is not ours.
unsigned GetSequencerDevice();
