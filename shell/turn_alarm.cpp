// Calling the person to the screen at the start of their nation's turn: the main frame's caption
// flashes while it is not active, and the chosen chime sounds the chosen number of times.
#include "rules/turn_alarm.h"

#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/frame_activity.h"
#include "rules/message_pump.h"
#include "shell/child_windows.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "shell/sound_service.h"

namespace {

constexpr UINT kFlashInterval = 500;

bool ChimeOn() { return GetOptionFlags()[kOptChimeSw] == 1; }

// One more chime while the count allows; 0 when it is used up.
int ChimeOnce(int* count) {
    const OptionFlags& o = GetOptionFlags();
    return PlayChime(o[kOptChimeSelect], o[kOptChimeCnt], count);
}

} // namespace

void StopMainFrameFlashing() {
    if (HWND frame = GetChildWindow(WIN_MAIN)) FlashWindow(frame, FALSE);
}

void FlashUntilFrameActive() {
    HWND frame = GetChildWindow(WIN_MAIN);
    if (frame == nullptr) return;
    SetTimer(frame, kAlarmTimer, kFlashInterval, nullptr);
    int count = 0;
    while (IsMainFrameActive() == 0) {
        const int pumped = PumpPendingMessage();
        if (pumped < 0) break;
        if (pumped > 0) continue;
        // Idle: the chimes first, then the person's next move.
        if (!ChimeOn() || ChimeOnce(&count) == 0) WaitMessage();
    }
    KillTimer(frame, kAlarmTimer);
    StopMainFrameFlashing();
}

void ChimeForTurn() {
    if (!ChimeOn()) return;
    int count = 0;
    for (;;) {
        int pumped = 0;
        while ((pumped = PumpPendingMessage()) > 0) {
        }
        if (pumped < 0 || ChimeOnce(&count) == 0) return;
    }
}
