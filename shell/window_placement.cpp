#include "shell/window_placement.h"

#include "platform/win_window.h"
#include "shell/child_window_ids.h"

RestoreResult ComputeRestoredPlacement(const RestoreInput& in) {
    RestoreResult r;
    r.size = in.client;
    const bool sized = in.index == WIN_PARTYTBL || in.index == WIN_VIEW;
    if (in.stored.x != -1) {
        r.position = in.stored;
        if (sized) r.size = in.storedSize;
    }
    if (sized) {
        r.size.cx += 2 * in.frameWidth;
        r.size.cy += 2 * in.frameHeight;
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
    r.size.cy += in.captionHeight;
    const bool popup = in.index == WIN_HQ || in.index == WIN_TOOL || in.index == WIN_PARTYINFO || in.index == WIN_TERRAININFO;
    if (popup) {
        if (r.position.x >= in.screenWidth) r.position.x = in.screenWidth - 2 * r.size.cx;
        if (r.position.y >= in.screenHeight) r.position.y = in.screenHeight - r.size.cy;
    }
    return r;
}

POINT ComputeHexPopupPos(const HexPopupInput& in) {
    const int s = in.cellSize;
    const LONG w = in.popup.cx;
    const LONG h = in.popup.cy;
    const bool left = in.corner == 0 || in.corner == 1;
    const bool above = in.corner == 0 || in.corner == 2;
    POINT p{left ? in.hex.x - w - s / 2 : in.hex.x + s + s / 2, above ? in.hex.y - h : in.hex.y + s};
    if (!in.beside) {
        p.x += s + s / 2;
        p.y = in.hex.y + in.viewOffsetY + s;
    }
    if (p.x + w > in.screenWidth) p.x -= w + 2 * s;
    if (p.x <= 0) p.x += w + 2 * s;
    if (p.y + h > in.screenHeight) p.y -= h + s;
    if (p.y <= 0) p.y += h + s;
    return p;
}
