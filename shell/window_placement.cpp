/*
 * Turns a stored window point into a place where the title bar can be reached.
 * ComputeRestoredPlacement first lets Placement apply the stored point and work out the outer
 * size, then gives an information window without a point a place from FirstFreePlace, and last has
 * OnAScreen pull in a title bar that lies off every screen. ComputeHexPopupPos is separate and
 * places a popup around a hex, moving it to the opposite side at a screen edge.
 */
#include "shell/window_placement.h"

#include "platform/win_window.h"
#include "shell/child_window_ids.h"

#include <algorithm>

bool StoresScreenPoint(int index) {
    return index == WIN_HQ || index == WIN_TOOL || index == WIN_COMMAND || index == WIN_PARTYINFO ||
           index == WIN_TERRAININFO || index == WIN_CHAT || index == WIN_MAIN;
}

bool TitleBarOnAScreen(const RECT& window, int frame, int caption, const std::vector<RECT>& screens) {
    // With top -10, frame 4 and caption 20 the row is 4, so a window slightly above the screen
    // still passes. A window of no width fails below.
    const LONG row = window.top + frame + caption / 2;
    const LONG need = std::min<LONG>(kTitleGrip, window.right - window.left);
    if (need <= 0) return false;
    for (const RECT& s : screens) {
        const LONG across = std::min(window.right, s.right) - std::max(window.left, s.left);
        if (row >= s.top && row < s.bottom && across >= need) return true;
    }
    return false;
}

bool PointCanShowTitleBar(POINT topLeft, int frame, int caption, const std::vector<RECT>& screens) {
    for (const RECT& s : screens) {
        // The screen's own width is the most favourable case. At x = -1900 on a screen from 0 to
        // 1920 only 20 pixels remain, fewer than kTitleGrip, so the point is refused.
        const RECT widest{topLeft.x, topLeft.y, topLeft.x + (s.right - s.left), topLeft.y + frame + caption};
        if (TitleBarOnAScreen(widest, frame, caption, {s})) return true;
    }
    return false;
}

bool IsInfoWindow(int index) {
    return index == WIN_PARTYTBL || index == WIN_PROGRESS || index == WIN_NATION || index == WIN_WEAPON ||
           index == WIN_TERRAIN || index == WIN_LABEL;
}

// With n open windows each axis gets 2n + 2 candidate values, and every crossing of the two lists
// is tried.
POINT FirstFreePlace(SIZE size, const std::vector<RECT>& open, const RECT& area) {
    // Against the area's edges and beside each open window's edges.
    std::vector<LONG> xs{area.left, area.right - size.cx};
    std::vector<LONG> ys{area.top, area.bottom - size.cy};
    for (const RECT& r : open) {
        xs.insert(xs.end(), {r.right, r.left - size.cx});
        ys.insert(ys.end(), {r.bottom, r.top - size.cy});
    }
    // Sorting settles ties: only a strictly smaller cover replaces the best below, so the topmost
    // and then leftmost of equal places is kept.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    POINT best{area.left, area.top};
    // -1 means that no candidate has fitted yet; if none does, best stays at the area's top-left.
    long long least = -1;
    for (LONG y : ys)
        for (LONG x : xs) {
            const RECT place{x, y, x + size.cx, y + size.cy};
            if (place.left < area.left || place.top < area.top || place.right > area.right || place.bottom > area.bottom)
                continue;
            // Covers are summed window by window, so a spot lying over two open windows counts
            // twice.
            long long covered = 0;
            for (const RECT& r : open) {
                const LONG w = std::min(place.right, r.right) - std::max(place.left, r.left);
                const LONG h = std::min(place.bottom, r.bottom) - std::max(place.top, r.top);
                if (w > 0 && h > 0) covered += static_cast<long long>(w) * h;
            }
            if (least < 0 || covered < least) {
                least = covered;
                best = {x, y};
            }
        }
    return best;
}

namespace {

// Brings the title bar of a window that lies off every screen onto the first one.
POINT OnAScreen(POINT position, SIZE size, const RestoreInput& in) {
    const std::vector<RECT> screens = in.screens.empty() ? std::vector<RECT>{{0, 0, in.screenWidth, in.screenHeight}} : in.screens;
    const RECT window{position.x, position.y, position.x + size.cx, position.y + size.cy};
    if (TitleBarOnAScreen(window, in.frameHeight, in.captionHeight, screens)) return position;
    const RECT& s = screens.front();
    // std::clamp needs its low bound not above its high one, which the inner max ensures for a
    // window wider than the screen. Downwards only the title bar must fit: on a screen 600 high
    // with frame 4 and caption 20, y may reach 576.
    return {std::clamp<LONG>(position.x, s.left, std::max<LONG>(s.left, s.right - size.cx)),
            std::clamp<LONG>(position.y, s.top, std::max<LONG>(s.top, s.bottom - in.frameHeight - in.captionHeight))};
}

RestoreResult Placement(const RestoreInput& in) {
    RestoreResult r;
    r.size = in.client;
    const bool sized = in.index == WIN_PARTYTBL || in.index == WIN_VIEW;
    // Only x marks a missing point. Without one the position stays (0, 0) here, and the later
    // steps may change it.
    if (in.stored.x != -1) {
        r.position = in.stored;
        // A size that is not positive (CW_USEDEFAULT: none stored) leaves the window its own.
        if (sized && in.storedSize.cx > 0 && in.storedSize.cy > 0) r.size = in.storedSize;
    }
    if (sized) {
        // The stored size is the client's: the window adds its sizing frame and its title bar
        // (without the title bar every closing and opening would lose its height).
        r.size.cx += 2 * in.frameWidth;
        r.size.cy += 2 * in.frameHeight + in.captionHeight;
        r.resize = true;
        return r;
    }
    if (in.index == WIN_MAIN) {
        r.size = in.storedSize;
        if (r.size.cx < 100 || r.size.cy < 60) r.size = kDefaultMainFrameSize;
        r.resize = true;
        r.showCommand = in.storedState == 2 ? SW_SHOWMINIMIZED : in.storedState == 3 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        return r;
    }
    // These windows are moved but not resized, so this height serves only the position tests.
    r.size.cy += in.captionHeight;
    const bool popup = in.index == WIN_HQ || in.index == WIN_TOOL || in.index == WIN_PARTYINFO || in.index == WIN_TERRAININFO;
    if (popup) {
        if (r.position.x >= in.screenWidth) r.position.x = in.screenWidth - 2 * r.size.cx;
        if (r.position.y >= in.screenHeight) r.position.y = in.screenHeight - r.size.cy;
    }
    return r;
}

} // namespace

RestoreResult ComputeRestoredPlacement(const RestoreInput& in) {
    RestoreResult r = Placement(in);
    // This has to follow Placement, since the search needs the outer size with frame and caption.
    if (in.stored.x == -1 && IsInfoWindow(in.index)) {
        const RECT area = in.screens.empty() ? RECT{0, 0, in.screenWidth, in.screenHeight} : in.screens.front();
        r.position = FirstFreePlace(r.size, in.taken, area);
    }
    r.position = OnAScreen(r.position, r.size, in);
    return r;
}

POINT ComputeHexPopupPos(const HexPopupInput& in) {
    const int s = in.cellSize;
    const LONG w = in.popup.cx;
    const LONG h = in.popup.cy;
    const bool left = in.corner == 0 || in.corner == 1;
    const bool above = in.corner == 0 || in.corner == 2;
    // With cell 32, hex (100, 100) and popup 200 x 150, corner 3 gives (148, 132) and corner 0
    // gives (-116, -50).
    POINT p{left ? in.hex.x - w - s / 2 : in.hex.x + s + s / 2, above ? in.hex.y - h : in.hex.y + s};
    if (!in.beside) {
        p.x += s + s / 2;
        p.y = in.hex.y + in.viewOffsetY + s;
    }
    // For a popup beside the hex, w + 2 * s is exactly the distance between its left and right
    // places: -116 + 264 = 148. The left and top tests come last, so they win when neither side
    // fits.
    if (p.x + w > in.screenWidth) p.x -= w + 2 * s;
    if (p.x <= 0) p.x += w + 2 * s;
    if (p.y + h > in.screenHeight) p.y -= h + s;
    if (p.y <= 0) p.y += h + s;
    return p;
}
