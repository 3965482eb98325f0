// The backing image of each window's client area, invalidation and the WM_PAINT cycle.
#include "platform/window_surface.h"

#include "platform/window_internal.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <set>

using plat::FindWindowObject;
using plat::Window;

namespace {

// The layer's system colours (0x00BBGGRR): a light grey face, white windows, navy highlight.
constexpr std::array<COLORREF, 25> kSystemColors = {
    0xC8C8C8, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
    0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xE1FFFF};

// A COLORREF has red in its lowest byte, so 0x800000 is blue 128: navy.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Taken from the surface, not the window rectangle; before ResizeSurface has made an image it is
// empty, and InvalidateRect then marks nothing.
RECT ClientBounds(const Window& w) { return RECT{0, 0, w.surface.width(), w.surface.height()}; }

// Candidates for painting; an entry may be stale, and InvalidWindows drops those. The set sorts by
// handle, and handles rise with creation, which puts a parent ahead of children made after it.
std::set<HWND>& InvalidSet() {
    static std::set<HWND> set;
    return set;
}

} // namespace

COLORREF GetSysColor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kSystemColors.size()) return 0;
    return kSystemColors[static_cast<size_t>(index)];
}

namespace plat {

std::vector<HWND> InvalidWindows() {
    std::vector<HWND> out;
    auto& set = InvalidSet();
    for (auto it = set.begin(); it != set.end();) {
        Window* w = FindWindowObject(*it);
        // The window has died or has nothing left to paint, so its entry goes while the walk
        // continues from the iterator erase returns.
        if (w == nullptr || IsRectEmpty(w->update)) {
            it = set.erase(it);
            continue;
        }
        out.push_back(*it);
        ++it;
    }
    return out;
}

void ResizeSurface(Window& w) {
    RECT client{};
    GetClientRect(w.handle, &client);
    // At least 1 by 1, because a QImage without size is null and cannot be painted on.
    const int width = std::max(1, Width(client)), height = std::max(1, Height(client));
    // With the size unchanged, the picture and the update region are left alone.
    if (w.surface.width() == width && w.surface.height() == height) return;
    QImage fresh(width, height, QImage::Format_RGB32);
    fresh.fill(Qt::white);
    // The old picture stays at the top left and any new area is white until painted. The painter
    // ends with this block, before the image is shared with the window.
    if (!w.surface.isNull()) {
        QPainter p(&fresh);
        p.drawImage(0, 0, w.surface);
    }
    w.surface = fresh;
    w.update = UnionRect(w.update, RECT{0, 0, width, height});
    w.erase_pending = true;
    w.frame_pending = true;
    InvalidSet().insert(w.handle);
}

void EraseBackground(Window& w, const RECT& rect) {
    // Class backgrounds given as a system colour index + 1; other brushes belong to the drawing
    // half, and a window with one paints its own background.
    const uintptr_t value = reinterpret_cast<uintptr_t>(w.background);
    // Index + 1 leaves 0 free for "no background": 16 picks colour 15, and 25 the last one, 24.
    // Larger values are real brushes.
    if (value == 0 || value > kSystemColors.size()) return;
    QPainter p(&w.surface);
    p.fillRect(rect.left, rect.top, Width(rect), Height(rect), ToQColor(GetSysColor(static_cast<int>(value - 1))));
}

} // namespace plat

// The pointer holds while the window exists, but ResizeSurface puts another image behind it.
QImage* GetWindowSurface(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    return w != nullptr ? &w->surface : nullptr;
}

void FlushWindowSurface(HWND hwnd, const RECT& changed) {
    Window* w = FindWindowObject(hwnd);
    if (w != nullptr) plat::RequestWidgetRepaint(*w, changed);
}

RECT GetWindowUpdateRect(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    // The painting flag is also up during WM_NCPAINT and WM_ERASEBKGND; GetUpdateRect answers at
    // any time.
    if (w == nullptr || !w->painting) return RECT{0, 0, 0, 0};
    return w->update;
}

void ValidateWindowUpdate(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return;
    // Copied first, because the region must be empty before the repaint is asked for: the widget's
    // paint event then just shows the surface instead of sending WM_PAINT again.
    const RECT done = w->update;
    w->update = RECT{0, 0, 0, 0};
    w->erase_pending = false;
    InvalidSet().erase(hwnd);
    if (!plat::IsRectEmpty(done)) plat::RequestWidgetRepaint(*w, done);
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    const RECT bounds = ClientBounds(*w);
    const RECT r = rect != nullptr ? plat::IntersectRect(*rect, bounds) : bounds;
    if (plat::IsRectEmpty(r)) return TRUE;
    w->update = plat::UnionRect(w->update, r);
    InvalidSet().insert(hwnd);
    // Only ever raised here, so a later call without erase does not cancel an earlier request.
    if (erase != FALSE) w->erase_pending = true;
    // Inside the widget's own paint event no new one is scheduled; the region stays recorded and
    // InvalidWindows still reports it.
    if (w->widget != nullptr && w->visible && !w->in_qt_paint) {
        const POINT offset = plat::ClientOffsetInWidget(*w);
        w->widget->update(r.left + offset.x, r.top + offset.y, plat::Width(r), plat::Height(r));
    }
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    if (rect == nullptr) {
        ValidateWindowUpdate(hwnd);
        return TRUE;
    }
    // A rectangle that covers the update region whole validates it; a part leaves it invalid.
    const RECT inter = plat::IntersectRect(w->update, *rect);
    // With {0,0,100,50} invalid, validating {0,0,200,60} clears it, while {0,0,100,20} cuts the
    // bottom to 20 and changes nothing.
    if (inter.left == w->update.left && inter.top == w->update.top && inter.right == w->update.right &&
        inter.bottom == w->update.bottom)
        ValidateWindowUpdate(hwnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    if (rect != nullptr) *rect = w->update;
    return plat::IsRectEmpty(w->update) ? FALSE : TRUE;
}

namespace plat {

void SendPaintMessages(HWND hwnd, bool from_qt) {
    Window* w = FindWindowObject(hwnd);
    // Stops a handler that calls UpdateWindow from starting a second paint inside the first.
    if (w == nullptr || w->painting) return;
    w->painting = true;
    w->in_qt_paint = from_qt;
    if (w->frame_pending) {
        // Lowered before sending, so a request raised by the handler itself is kept for the next
        // paint.
        w->frame_pending = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
    }
    // Each message may destroy the window, hence a new lookup after each one.
    if ((w = FindWindowObject(hwnd)) != nullptr && w->erase_pending) {
        w->erase_pending = false;
        SendMessage(hwnd, WM_ERASEBKGND, 0, 0);
    }
    // The update region is not cleared here; that happens when the handling of WM_PAINT leads to
    // ValidateWindowUpdate.
    if (FindWindowObject(hwnd) != nullptr) SendMessage(hwnd, WM_PAINT, 0, 0);
    if ((w = FindWindowObject(hwnd)) != nullptr) {
        w->painting = false;
        w->in_qt_paint = false;
    }
}

} // namespace plat

BOOL UpdateWindow(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    // Nothing to paint, hidden or already painting still counts as success; a hidden window keeps
    // its region for later.
    if (plat::IsRectEmpty(w->update) || !IsWindowVisible(hwnd) || w->painting) return TRUE;
    plat::SendPaintMessages(hwnd, false);
    return TRUE;
}
