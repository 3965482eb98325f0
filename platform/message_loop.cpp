// The shell's message loop with its idle hook.
#include "platform/win_message_loop.h"

#include "platform/win_mdi.h"
#include "platform/win_menu.h"
#include "platform/win_queue.h"

namespace {

IdleHook g_idle;

// One pass ends in exactly one of these: a message taken, an idle step with more to do, nothing
// left to do, or the quit message.
enum class Pass { handled, idle_more, idle_done, quit };

Pass OnePass(HWND mdi_client, HWND accel_window, HACCEL accel, int* exit_code) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            *exit_code = static_cast<int>(msg.wParam);
            return Pass::quit;
        }
        // Order matters: a key taken by the MDI client or the accelerator table stops here, so the
        // focused window does not also receive it as a keystroke.
        if (mdi_client != nullptr && TranslateMDISysAccel(mdi_client, &msg)) return Pass::handled;
        if (accel != nullptr && accel_window != nullptr && TranslateAccelerator(accel_window, accel, &msg))
            return Pass::handled;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        return Pass::handled;
    }
    if (g_idle && g_idle()) return Pass::idle_more;
    return Pass::idle_done;
}

} // namespace

void SetIdleHook(IdleHook hook) { g_idle = std::move(hook); }

int RunMessageLoop(HWND mdi_client, HWND accel_window, HACCEL accel) {
    int exit_code = 0;
    for (;;) {
        const Pass pass = OnePass(mdi_client, accel_window, accel, &exit_code);
        if (pass == Pass::quit) return exit_code;
        // The loop sleeps only when the queue was empty and the hook wanted no more time; a hook
        // that keeps returning true keeps it running.
        if (pass == Pass::idle_done) WaitMessage();
    }
}

bool RunOneLoopPass(HWND mdi_client, HWND accel_window, HACCEL accel) {
    int exit_code = 0;
    if (OnePass(mdi_client, accel_window, accel, &exit_code) != Pass::quit) return true;
    // OnePass has already removed the quit message, so it is posted again with its code for the
    // loop outside this one.
    PostQuitMessage(exit_code);
    return false;
}
