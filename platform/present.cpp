#include "platform/win_present.h"

#include <QWidget>

#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "platform/window_internal.h"
#include "platform/window_object.h"

void PresentWindowNow(HWND hwnd) {
    UpdateWindow(hwnd);
    plat::Window* w = plat::FindWindowObject(hwnd);
    if (w == nullptr || w->widget == nullptr || !w->visible || w->in_qt_paint || w->painting) return;
    w->widget->repaint();
}

void PresentAndWait(HWND hwnd, DWORD ms) {
    PresentWindowNow(hwnd);
    Sleep(ms);
}
