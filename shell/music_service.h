#pragma once
// The music's owner and its loop (the calls the rest of the program makes are in rules/music.h).
#include "platform/win_types.h"

// The main frame owns the music from its creation: nothing plays, no track is loaded.
void InitMusic(HWND owner);
// The main frame goes: the device closes and the owner and the track are forgotten.
void CloseMusic();
// A play of `device` ended successfully: the track starts again from its start while the music
// switch or the jukebox is on.
void LoopMusic(unsigned device);
