/*
 * Forces a window's pending drawing onto the screen and remembers the client rectangle shown,
 * which stays empty when nothing was presented.
 */
#include "platform/win_present.h"

#include <QWidget>

#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "platform/window_internal.h"
#include "platform/window_object.h"

namespace {
RECT g_last_presented{};
} // namespace

RECT LastPresentedRect() { return g_last_presented; }

void PresentWindowNow(HWND hwnd) {
    g_last_presented = RECT{0, 0, 0, 0};
    plat::Window* w = plat::FindWindowObject(hwnd);
    if (w == nullptr) return;
    // What the paint below redraws and what was drawn before without reaching the screen.
    const RECT due = plat::UnionRect(w->update, w->unshown);
    UpdateWindow(hwnd);
    // Painting runs the window's own handler, which may destroy the window, so the object is
    // looked up afresh.
    w = plat::FindWindowObject(hwnd);
    if (w == nullptr || w->widget == nullptr || !w->visible || w->in_qt_paint || w->painting) return;
    if (due.right <= due.left || due.bottom <= due.top) return;
    g_last_presented = due;
    const POINT offset = plat::ClientOffsetInWidget(*w);
    // Client coordinates become widget ones: due {10,20,110,70} with offset (0,24) repaints 100x50
    // at (10,44).
    w->widget->repaint(due.left + offset.x, due.top + offset.y, due.right - due.left, due.bottom - due.top);
}

void PresentAndWait(HWND hwnd, DWORD ms) {
    PresentWindowNow(hwnd);
    Sleep(ms);
}
