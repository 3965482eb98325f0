/*
 * Plays one MIDI file at a time through MCI. Opening keeps the device id, and playing only starts
 * the device and returns; MCI later tells the given window that the music has ended. Closing
 * resets the shared state, so later plays do nothing until another open succeeds.
 */
#include "shell/sequencer.h"

#include "platform/win_media.h"

namespace {

struct SequencerState {
    bool open = false;
    MCIDEVICEID device = 0;
    bool playing = false;
};
SequencerState& Q() {
    static SequencerState s;
    return s;
}

void Play(HWND notify, DWORD flags) {
    // The first zero is the start position, which MCI reads only under MCI_FROM.
    MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(notify), 0, 0};
    mciSendCommand(Q().device, MCI_PLAY, MCI_NOTIFY | flags, reinterpret_cast<DWORD_PTR>(&play));
}

} // namespace

void OpenSequencer(HWND owner, const char* path) {
    CloseSequencer();
    MCI_OPEN_PARMS open{reinterpret_cast<DWORD_PTR>(owner), 0, "sequencer", path, nullptr};
    const MCIERROR error =
        mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open));
    Q().open = error == 0;
    Q().device = error == 0 ? open.wDeviceID : 0;
}

void CloseSequencer() {
    if (Q().open) mciSendCommand(Q().device, MCI_CLOSE, MCI_WAIT, 0);
    Q() = SequencerState{};
}

void PlaySequencer(HWND notify) {
    if (!Q().open) return;
    // Stays true after the music ends, so a restart asked for at the end notice still goes
    // through.
    Q().playing = true;
    Play(notify, 0);
}

void RestartSequencer(HWND notify) {
    if (Q().open && Q().playing) Play(notify, MCI_FROM);
}

unsigned GetSequencerDevice() { return Q().device; }
