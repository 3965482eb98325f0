// One waiting message handled as the main loop handles it, for the nested loops of the game flow.
#include "rules/message_pump.h"

#include "platform/win_dialog.h"
#include "platform/win_mdi.h"
#include "platform/win_menu.h"
#include "platform/win_queue.h"
#include "shell/main_accelerators.h"
#include "shell/main_frame.h"

namespace {
HACCEL gMainAccel = nullptr;
} // namespace

void SetMainAccelerators(HACCEL accel) { gMainAccel = accel; }
HACCEL GetMainAccelerators() { return gMainAccel; }

// Answers 0 when nothing waits, 1 after handling one message and -1 on quit, so a nested loop
// knows when to stop.
int PumpPendingMessage() {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return 0;
    if (msg.message == WM_QUIT) {
        // The peek removed the quit message, so it is posted again for the outer loop to see.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return -1;
    }
    HWND client = GetMdiClient();
    HWND frame = GetMainFrame();
    // The first handler to claim the message ends the work; dispatching it as well would act on
    // the key twice.
    if (client != nullptr && TranslateMDISysAccel(client, &msg)) return 1;
    if (gMainAccel != nullptr && frame != nullptr && TranslateAccelerator(frame, gMainAccel, &msg)) return 1;
    if (IsModelessDialogMessage(&msg)) return 1;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return 1;
}
