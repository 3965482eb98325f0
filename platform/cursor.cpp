// Cursors, icons and the beep.
#include "platform/window_internal.h"

#include <QApplication>
#include <QCursor>

namespace {

// Cursor and icon handles are their resource or system ids.
HCURSOR g_cursor = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(IDC_ARROW));
bool g_override = false;

int CursorId(HCURSOR c) { return static_cast<int>(reinterpret_cast<uintptr_t>(c)); }

} // namespace

HCURSOR LoadCursor(HINSTANCE, const char* name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    return reinterpret_cast<HCURSOR>(reinterpret_cast<uintptr_t>(name));
}

HICON LoadIcon(HINSTANCE, const char* name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    return reinterpret_cast<HICON>(reinterpret_cast<uintptr_t>(name));
}

HCURSOR SetCursor(HCURSOR cursor) {
    plat::EnsureApplication();
    const HCURSOR old = g_cursor;
    g_cursor = cursor;
    // The wait cursor shows over every window; any other cursor returns to the normal ones
    // (the drag cursors of the map have no picture of their own here).
    const bool wait = CursorId(cursor) == IDC_WAIT;
    if (wait && !g_override) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        g_override = true;
    } else if (!wait && g_override) {
        QApplication::restoreOverrideCursor();
        g_override = false;
    }
    return old;
}

BOOL GetCursorPos(POINT* pt) {
    if (pt == nullptr) return FALSE;
    plat::EnsureApplication();
    const QPoint p = QCursor::pos();
    *pt = POINT{p.x(), p.y()};
    return TRUE;
}

void MessageBeep(UINT) { QApplication::beep(); }
