#pragma once
// The shell's message loop: messages first, idle work when none wait, waiting when there is
// no idle work either.
#include "platform/win_messages.h"

#include <functional>

// The idle work: called once per pass when no message waits; answers whether it has more work.
// While it answers false the loop waits for events instead of calling it again.
using IdleHook = std::function<bool()>;
void SetIdleHook(IdleHook hook);

// Runs until WM_QUIT and answers its exit code. Each message is offered to the MDI system
// accelerators of mdi_client (when given), then to accel on accel_window (when given), and
// otherwise translated and dispatched (modeless dialogs get their keys as ordinary messages, as
// the program's own loop gives them).
int RunMessageLoop(HWND mdi_client, HWND accel_window, HACCEL accel);

// One pass of the loop without waiting: handles one waiting message, or runs the idle hook
// once. Answers false when the pass met WM_QUIT (it is posted again for the caller's loop).
bool RunOneLoopPass(HWND mdi_client, HWND accel_window, HACCEL accel);
