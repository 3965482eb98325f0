#pragma once
// Sending, posting and taking messages; timers; the clock.
#include "platform/win_messages.h"

// Calls the window procedure at once and answers its result (0 for no window). From another
// thread the call runs on the windows' thread while the sender waits.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Queues the message (any thread); FALSE when hwnd is given and is no window.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
// Takes (or looks at) the next message for hwnd (nullptr: any) within [min, max] (0, 0: all),
// without waiting. Order: posted messages, the quit message, WM_PAINT, WM_TIMER.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
// Waits for the next message; answers FALSE for WM_QUIT, else TRUE.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max);
// Waits until a message can be taken or input arrives (Qt's event processing runs meanwhile;
// no spinning).
BOOL WaitMessage();
LRESULT DispatchMessage(const MSG* msg);
// Key-down messages with a character post WM_CHAR (CP932 bytes, one message per byte).
BOOL TranslateMessage(const MSG* msg);

// Timers: WM_TIMER to the window (wParam id) or the procedure called from DispatchMessage.
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Milliseconds since an arbitrary start (the test clock in manual mode).
DWORD GetTickCount();
DWORD timeGetTime();
void Sleep(DWORD ms);
