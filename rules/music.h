#pragma once
// The music the turn flow, the settings and the reports switch. Defined with the music service.

// Closes the music device; nothing plays afterwards.
void StopMusic();
// Opens the anthem of the nation on move (the theme outside a game) when nothing plays; plays
// nothing yet.
void LoadNationMusic();
// Plays the loaded track when nothing plays and the music switch is on.
void ResumeMusic();
// Stops what plays and plays track 0 to 4 (the four anthems, then the theme) when the music
// switch is on; any other track plays nothing.
void PlayMusicTrack(int track);
// Plays the theme when nothing plays and the music switch is on.
void PlayThemeMusic();
// Unless the theme plays already, stops what plays and plays the theme (music switch on).
void SwitchToThemeMusic();

// The jukebox of the reports: one remembered track, played whatever the music switch says.
// Remembers the track; the jukebox is off.
void SelectJukeboxTrack(int track);
// Off: plays the remembered track (0 to 4); on: stops it. Then the jukebox flips.
void ToggleJukebox();
// Stops the jukebox's track when it is on; the jukebox is off.
void StopJukebox();
// The jukebox is off and the music stops.
void EndJukebox();
// The jukebox is off; what plays goes on.
void ClearJukeboxFlag();
