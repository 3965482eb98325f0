#include "platform/win_present.h"

#include <QWidget>

#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "platform/window_internal.h"
#include "platform/window_object.h"

void PresentWindowNow(HWND hwnd) {
    plat::Window* w = plat::FindWindowObject(hwnd);
    if (w == nullptr) return;
    const RECT due = w->update; // what the paint below redraws: only that goes to the screen
    UpdateWindow(hwnd);
    w = plat::FindWindowObject(hwnd);
    if (w == nullptr || w->widget == nullptr || !w->visible || w->in_qt_paint || w->painting) return;
    if (due.right <= due.left || due.bottom <= due.top) return;
    const POINT offset = plat::ClientOffsetInWidget(*w);
    w->widget->repaint(due.left + offset.x, due.top + offset.y, due.right - due.left, due.bottom - due.top);
}

void PresentAndWait(HWND hwnd, DWORD ms) {
    PresentWindowNow(hwnd);
    Sleep(ms);
}
