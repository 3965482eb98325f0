#pragma once
// The sounds of the shell's own windows (the rest of the program's are in rules/effect_sound.h
// and rules/party_sound.h).

// The turn alarm's chime 0 to 9 (another number plays chime 0 or 9): when *count < limit it
// plays to its end whatever the switches and the program's activity say, counts and answers 1;
// else 0.
int PlayChime(int chime, int limit, int* count);
// The tool window's press: "button.wav" (synchronous).
void PlayButtonSound();
