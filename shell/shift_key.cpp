/*
 * Samples five keys straight from the keyboard and remembers one bit, Shift, in gShiftDown. The
 * poll compares a fresh sample with that bit, so the view is invalidated on a change and not on
 * repeated idle polls.
 */
#include "shell/shift_key.h"

#include "platform/win_input.h"
#include "platform/win_window.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"

namespace {
int gShiftDown = 0;
// The high bit means down at this moment; the other bits are masked off.
bool Held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }
} // namespace

int GetModifierKeys() {
    int bits = 0;
    if (Held(VK_SHIFT)) bits |= 1;
    if (Held('A')) bits |= 2;
    if (Held('S')) bits |= 4;
    if (Held('D')) bits |= 8;
    if (Held(VK_CONTROL)) bits |= 16;
    return bits;
}

int IsShiftDown() { return gShiftDown; }

void ClearShiftFlag() { gShiftDown = 0; }

void PollShiftKey() {
    const int down = GetModifierKeys() & 1;
    if (down == gShiftDown) return;
    gShiftDown = down;
    if (HWND view = GetChildWindow(WIN_VIEW)) InvalidateRect(view, nullptr, FALSE);
}
