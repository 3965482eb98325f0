#pragma once
// The music the turn flow switches. Defined with the music service.

// Closes the music device; nothing plays afterwards.
void StopMusic();
// Opens the anthem of the nation on move (the theme outside a game) when nothing plays; plays
// nothing yet.
void LoadNationMusic();
// Plays the loaded track when nothing plays and the music switch is on.
void ResumeMusic();
