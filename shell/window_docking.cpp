/*
 * Works out where a moved window snaps when one of its edges comes near the facing edge of
 * another. ComputeDockPosition takes the targets in order, Classify tells on which side of a
 * target the window stands, and for left and right ScanLine looks for a window to stack against.
 * The first target that yields a place ends the search, so the order of the targets is their
 * priority.
 */
#include "shell/window_docking.h"

#include <algorithm>

namespace {

enum class Side { none, left, above, right, below };

// a lies within 20 pixels of b: the lower bound included, the upper excluded.
bool Near(LONG a, LONG b) { return a >= b - kDockDistance && a < b + kDockDistance; }
bool Within(LONG v, LONG low, LONG high) { return v >= low && v <= high; }

// The side is that of t on which w stands. The order of the tests settles corners: a window near
// both the left and the top edge counts as left.
Side Classify(const RECT& w, const RECT& t) {
    const bool vertical = Within(w.top, t.top, t.bottom) || Within(w.bottom, t.top, t.bottom);
    const bool horizontal = Within(w.left, t.left, t.right) || Within(w.right, t.left, t.right);
    if (Near(w.right, t.left) && vertical) return Side::left;
    if (Near(w.bottom, t.top) && horizontal) return Side::above;
    if (Near(w.left, t.right) && vertical) return Side::right;
    if (Near(w.top, t.bottom) && horizontal) return Side::below;
    return Side::none;
}

bool Contains(const RECT& r, LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The first visible docking window other than the moved one that the vertical line at x meets,
// walking from y0 by step (-1 upward, +1 downward) within the bounds.
const RECT* ScanLine(const DockInput& in, LONG x, LONG y0, int step) {
    for (LONG y = y0; y >= 0 && y <= in.boundsHeight; y += step)
        for (const DockTarget& t : in.targets)
            if (t.visible && !t.isMoved && Contains(t.rect, x, y)) return &t.rect;
    return nullptr;
}

} // namespace

DockResult ComputeDockPosition(const DockInput& in) {
    DockResult result;
    if (in.dockSwitch != 1 || !in.movedVisible) return result;
    const RECT& w = in.moved;
    if (w.left == 0 && w.top == 0) return result;
    const LONG width = w.right - w.left;
    const LONG height = w.bottom - w.top;
    for (const DockTarget& target : in.targets) {
        if (!target.visible || target.isMoved) continue;
        const RECT& t = target.rect;
        const Side side = Classify(w, t);
        if (side == Side::none) continue;
        LONG x = w.left;
        LONG y = w.top;
        if (side == Side::above) y = t.top - height;
        if (side == Side::below) y = t.bottom;
        if (side == Side::left || side == Side::right) {
            x = side == Side::left ? t.left - width : t.right;
            // The scan line runs inside the column the window would take, so it meets windows
            // already standing there: t.left 300, width 100 and border 1 give x 200 and a line at
            // 203.
            const LONG lineX = x + 3 * in.borderWidth;
            if (in.alignment == 0 || in.alignment == 1) {
                const RECT* met = in.alignment == 0 ? ScanLine(in, lineX, std::max(w.top, t.top), -1)
                                                    : ScanLine(in, lineX, std::min(w.bottom, t.bottom), +1);
                // Alignment 0 hangs the window under the one met, alignment 1 sets it on top. With
                // nothing met, a window on the right lines up with the target's own top or bottom.
                if (met != nullptr) y = in.alignment == 0 ? met->bottom : met->top - height;
                else if (side == Side::left) continue;
                else y = in.alignment == 0 ? t.top : t.bottom - height;
            }
        }
        // The outer max wins for a window larger than the bounds: width 900 in 800 gives -100,
        // then 0.
        x = std::max<LONG>(0, std::min<LONG>(x, in.boundsWidth - width));
        y = std::max<LONG>(0, std::min<LONG>(y, in.boundsHeight - height));
        result.moved = true;
        result.position = {x, y};
        return result;
    }
    return result;
}
