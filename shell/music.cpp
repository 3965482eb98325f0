// The music: the anthem of the nation on move during a game, the theme outside it, and the
// jukebox track of the reports, on the sequencer device.
#include <string>

#include "model/game_arenas.h"
#include "model/map_records.h"
#include "rules/game_active.h"
#include "rules/music.h"
#include "shell/music_service.h"
#include "shell/sequencer.h"
#include "shell/settings.h"

namespace {

constexpr int kTrackCount = 5;
constexpr int kThemeTrack = 4;
// The order is the track number: StartTrack and the jukebox index this table, and the theme must
// stay at place 4.
constexpr const char* kTrackFiles[kTrackCount] = {"Blue.mid", "Red.mid", "Green.mid", "Yellow.mid", "Theme.mid"};

// The playing flag covers the game's own music; the jukebox has its own flag and track, so it does
// not disturb the track remembered here.
struct MusicState {
    HWND owner = nullptr;
    bool playing = false;
    int track = -1;
    bool jukebox = false;
    int jukebox_track = 0;
};
MusicState& M() {
    static MusicState s;
    return s;
}

bool MusicOn() { return GetOptionFlags()[kOptMusicSw] == 1; }
bool IsTrack(int track) { return track >= 0 && track < kTrackCount; }

// Indexes the table unchecked, so callers test the number with IsTrack or pass a constant.
void OpenTrack(int track) {
    const std::string path = MakeDataPath(PATH_MUSIC, kTrackFiles[track]);
    OpenSequencer(M().owner, path.c_str());
}

// Opens the track and plays it when the music switch is on.
void StartTrack(int track) {
    // The track is noted and opened even with the music switched off, so that ResumeMusic can
    // start it once the switch is on.
    M().track = track;
    OpenTrack(track);
    if (MusicOn()) {
        M().playing = true;
        PlaySequencer(M().owner);
    }
}

} // namespace

void InitMusic(HWND owner) {
    M().owner = owner;
    M().playing = false;
    M().track = -1;
}

void CloseMusic() {
    if (M().owner == nullptr) return;
    CloseSequencer();
    M().owner = nullptr;
    M().track = -1;
    M().playing = false;
}

// Loads without playing; ResumeMusic does that. Nothing changes while music plays. In a game,
// nation 3 reads row 2 of the nation table for its track number, and a number outside the track
// list opens nothing.
void LoadNationMusic() {
    if (M().owner == nullptr || M().playing) return;
    if (IsGameActive() == 0) {
        M().track = kThemeTrack;
        OpenTrack(kThemeTrack);
        return;
    }
    const MapHeader* header = GetMapHeader();
    const int nation = header != nullptr ? header->nationOnMove : 0;
    if (nation < 1 || nation > 4 || GetNationTable() == nullptr) {
        M().playing = false;
        return;
    }
    M().track = GetNationTable()[nation - 1].musicIndex;
    if (IsTrack(M().track)) OpenTrack(M().track);
}

void ResumeMusic() {
    if (M().playing || M().owner == nullptr || !MusicOn() || M().track < 0) return;
    M().playing = true;
    PlaySequencer(M().owner);
}

// An unknown track is refused before the stop, so a bad number leaves the present music running.
void PlayMusicTrack(int track) {
    if (!IsTrack(track) || M().owner == nullptr) return;
    StopMusic();
    StartTrack(track);
}

// Gives way to whatever is playing, where SwitchToThemeMusic replaces it unless it is the theme
// already.
void PlayThemeMusic() {
    if (M().playing || M().owner == nullptr) return;
    StartTrack(kThemeTrack);
}

void SwitchToThemeMusic() {
    if (M().owner == nullptr || (M().playing && M().track == kThemeTrack)) return;
    StopMusic();
    StartTrack(kThemeTrack);
}

void StopMusic() {
    CloseSequencer();
    M().playing = false;
}

// Ends of play from other devices, such as a movie, can carry a different id and are ignored; 0 is
// refused so that it cannot match a closed sequencer.
void LoopMusic(unsigned device) {
    if (device == 0 || device != GetSequencerDevice()) return;
    if (MusicOn() || M().jukebox) RestartSequencer(M().owner);
}

// Clearing the flag makes the next toggle start the new track instead of closing the device. The
// number is checked there, not here.
void SelectJukeboxTrack(int track) {
    M().jukebox = false;
    M().jukebox_track = track;
}

// Plays whatever the music switch says. The flag flips even if the track could not be opened, so
// the next call then closes.
void ToggleJukebox() {
    if (!M().jukebox) {
        if (IsTrack(M().jukebox_track) && M().owner != nullptr) {
            OpenTrack(M().jukebox_track);
            PlaySequencer(M().owner);
        }
    } else {
        CloseSequencer();
    }
    M().jukebox = !M().jukebox;
}

void StopJukebox() {
    if (M().jukebox) CloseSequencer();
    M().jukebox = false;
}

// Closes the device whether or not the jukebox was on, and marks the game's music as stopped;
// StopJukebox does neither when the jukebox is off.
void EndJukebox() {
    M().jukebox = false;
    StopMusic();
}

void ClearJukeboxFlag() { M().jukebox = false; }
