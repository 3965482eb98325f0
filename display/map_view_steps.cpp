/*
 * Pure arithmetic for scrolling and sizing the map view: it turns scroll codes, drags and pixel
 * sizes into cell positions and frame limits, and keeps no state between calls.
 */
#include "display/map_view_steps.h"

#include <algorithm>

#include "platform/win_messages.h"
#include "platform/win_window.h"

namespace {
constexpr int kLineStep = 2;
constexpr int kDragStep = 32;

struct FrameMetrics {
    int frameWidth = GetSystemMetrics(SM_CXFRAME);
    int frameHeight = GetSystemMetrics(SM_CYFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    int vbar = GetSystemMetrics(SM_CXVSCROLL);
    int hbar = GetSystemMetrics(SM_CYHSCROLL);
    int thumb = GetSystemMetrics(SM_CXHTHUMB);
};
} // namespace

int ScrollStepPosition(int code, int thumb, int position, int min, int max) {
    int step = 0;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP: step = -kLineStep; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: step = kLineStep; break;
    // Rounds the thumb's move towards zero to an even number of cells: from 10 to a thumb at 13
    // the step is 2.
    case SB_THUMBPOSITION: step = (thumb - position) / 2 * 2; break;
    default: break;
    }
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds.
    return std::clamp(position + step, min, std::max(min, max));
}

// With 32-pixel cells rows are 24 apart: 700 x 500 gives 640 + 16 = 656 by 480 + 8 = 488, which is
// 20 columns and 20 rows.
CanvasSnap SnapCanvas(int canvasWidth, int canvasHeight, int s) {
    const int p = s - s / 4;
    const int width = std::max(0, canvasWidth);
    const int height = std::max(0, canvasHeight);
    CanvasSnap snap{};
    snap.usableWidth = width - width % (2 * s) + s / 2;
    snap.usableHeight = height - height % (2 * p) + s / 4;
    snap.columns = snap.usableWidth / s;
    snap.rows = snap.usableHeight / p;
    return snap;
}

TrackLimits FrameTrackLimits(int s, int mapPixelWidth, int mapPixelHeight, int clientWidth, int clientHeight) {
    const FrameMetrics m;
    const int p = s - s / 4;
    const int k = s == 32 ? 8 : 16;
    TrackLimits limits{};
    limits.minimum.cx = s * k + s / 2 + 2 * m.frameWidth + m.vbar;
    limits.minimum.cy = p * k + m.thumb + 2 * m.frameHeight + m.caption;
    // The whole map and its frame, or the MDI client when the map is larger.
    const int mapWidth = mapPixelWidth + 2 * m.frameWidth + m.vbar;
    const int mapHeight = mapPixelHeight + 2 * m.frameHeight + m.caption + m.hbar;
    limits.maximum.cx = std::min(mapWidth, clientWidth);
    limits.maximum.cy = std::min(mapHeight, clientHeight);
    // Applied last, so the minimum wins in a small client.
    limits.maximum.cx = std::max(limits.maximum.cx, limits.minimum.cx);
    limits.maximum.cy = std::max(limits.maximum.cy, limits.minimum.cy);
    return limits;
}

// Dragging back by 32 pixels scrolls forward, so the map follows the mouse; -1 means not far
// enough yet.
int DragScrollCode(int position, int anchor) {
    if (position - anchor <= -kDragStep) return SB_LINEDOWN;
    if (position - anchor >= kDragStep) return SB_LINEUP;
    return -1;
}
