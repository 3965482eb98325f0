/*
 * Creates pens and brushes and draws lines, rectangles, fills and single pixels on a device
 * context. Lines go through PenDraw, which StartPen loads with the surface, clip and resolved
 * colours, and which gathers the touched area so the caller can report it once. Filled areas go
 * through FillWithRop, which clips and reports by itself. Drawing functions commonly answer
 * success when the context is live but has no surface, so callers need not treat an absent picture
 * as an error.
 */
#include "platform/gdi_draw.h"

#include "platform/gdi_objects.h"

#include <algorithm>
#include <cstdlib>

using gdi::As;
using gdi::ObjKind;
using gdi::Surface;

namespace {

// Objects have to be in the live set before use, because the checked casts and liveness tests
// elsewhere depend on it.
HGDIOBJ Register(HGDIOBJ h) {
    gdi::RegisterObject(h);
    return h;
}

// Surfaces keep red in the high byte and a COLORREF keeps it in the low one, so 0x112233 becomes
// 0x332211.
COLORREF ToColorRef(uint32_t rgb) {
    return RGB(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
               static_cast<int>(rgb & 0xFF));
}

// The colour a pixel value shows as.
COLORREF ValueAsColor(const Surface& s, uint32_t v) {
    switch (s.format) {
    case gdi::PixelFormat::Rgb32: return ToColorRef(v);
    case gdi::PixelFormat::Mono: return v != 0 ? 0xFFFFFF : 0x000000;
    case gdi::PixelFormat::Index8: break;
    }
    // An index has a colour only through a table: the surface's own if it has one, otherwise the
    // system colours.
    const gdi::ColorTable& t = s.table != nullptr ? *s.table : gdi::SystemColors();
    return ToColorRef(t.rgb[v & 0xFF]);
}

// Dash pattern of a cosmetic pen: lengths of on and off runs.
bool PenOnAt(int style, int step) {
    // The position counts steps along the line, not distance, so dashes on a diagonal come out
    // longer. A dash, for example, is on for steps 0 to 17 and off for 18 to 23.
    switch (style) {
    case PS_DASH: return step % 24 < 18;
    case PS_DOT: return step % 6 < 3;
    case PS_DASHDOT: {
        const int k = step % 33;
        return k < 9 || (k >= 15 && k < 18) ? true : false;
    }
    case PS_DASHDOTDOT: {
        const int k = step % 39;
        return k < 9 || (k >= 15 && k < 18) || (k >= 24 && k < 27);
    }
    default: return true;
    }
}

// State of one drawing call. StartPen must succeed before Plot or Line is used, and afterwards the
// caller hands the changed area to gdi::Changed.
struct PenDraw {
    HDC dc;
    Surface s;
    RECT clip;
    uint32_t on = 0;
    uint32_t off = 0;
    bool opaqueGaps = false;
    int style = PS_SOLID;
    int width = 1;
    RECT changed{0, 0, 0, 0};

    // Stamps a square of the pen's width, cut to the clip. Width 3 covers x-1 to x+1; an even
    // width puts the extra pixel to the right and below, so 4 covers x-1 to x+2.
    void Plot(int x, int y, uint32_t v) {
        const int half = (width - 1) / 2;
        const RECT r = gdi::Intersect(RECT{x - half, y - half, x - half + width, y - half + width}, clip);
        for (int py = r.top; py < r.bottom; ++py) {
            for (int px = r.left; px < r.right; ++px) s.Put(px, py, v);
        }
        if (!gdi::IsEmpty(r)) {
            // An empty area must not enter the union, or its zero corner would stretch the result
            // to the origin.
            changed = gdi::IsEmpty(changed) ? r
                                            : RECT{std::min(changed.left, r.left), std::min(changed.top, r.top),
                                                   std::max(changed.right, r.right),
                                                   std::max(changed.bottom, r.bottom)};
        }
    }

    // Bresenham from (x0, y0) up to, not including, (x1, y1).
    void Line(int x0, int y0, int x1, int y1) {
        // dy is kept negative, so err weighs both axes in one number. A step may advance x, y or
        // both, which lets the same loop handle every direction and slope.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        // The count starts afresh with each line, so a dash pattern restarts at every corner of a
        // polyline or rectangle.
        int step = 0;
        while (x0 != x1 || y0 != y1) {
            // Dash styles apply to one-pixel pens; wider ones draw solid. Gaps are painted in the
            // background colour if the context's background mode is opaque, otherwise left alone.
            if (width > 1 || PenOnAt(style, step)) {
                Plot(x0, y0, on);
            } else if (opaqueGaps) {
                Plot(x0, y0, off);
            }
            ++step;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
};

// False means there is nothing to draw with: a dead context, no pen, the null pen or no surface.
// Callers go on with the rest of their work, such as moving the position or filling the inside.
bool StartPen(HDC dc, PenDraw& pd) {
    if (!gdi::IsLiveDC(dc)) return false;
    gdi::Pen* pen = As<gdi::Pen>(dc->pen, ObjKind::Pen);
    pd.dc = dc;
    pd.s = gdi::TargetOf(dc);
    if (pen == nullptr || pen->style == PS_NULL || !pd.s.Valid()) return false;
    pd.clip = gdi::ClipOf(dc, pd.s);
    // Colours are resolved once for the target's format, so plotting stores ready pixel values.
    pd.on = gdi::ResolveColor(dc, pd.s, pen->color);
    pd.off = gdi::ResolveColor(dc, pd.s, dc->bkColor);
    pd.opaqueGaps = dc->bkMode == OPAQUE;
    pd.style = pen->style == PS_INSIDEFRAME ? PS_SOLID : pen->style;
    pd.width = std::max(1, pen->width);
    return true;
}

// Small numbers in place of a handle mean a system colour plus one: 6 stands for colour index 5.
// The brush for each is made on first use and kept, so repeated fills do not create new objects.
HBRUSH BrushFromArgument(HBRUSH brush) {
    const uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    if (v >= 1 && v <= 25 && !gdi::IsLiveObject(brush)) {
        static HBRUSH sysBrushes[25] = {};
        HBRUSH& b = sysBrushes[v - 1];
        if (b == nullptr) {
            auto* made = new gdi::Brush;
            made->color = GetSysColor(static_cast<int>(v - 1));
            made->stock = true;
            gdi::RegisterObject(made);
            b = made;
        }
        return b;
    }
    return brush;
}

// Answers 0 for a dead context or something that is not a brush, and 1 when there is no surface to
// fill. The code 0xF0 stores the brush and ignores the destination.
int FillWithBrush(HDC dc, const RECT& r, HBRUSH brush) {
    if (!gdi::IsLiveDC(dc)) return 0;
    brush = BrushFromArgument(brush);
    if (As<gdi::Brush>(brush, ObjKind::Brush) == nullptr) return 0;
    const Surface s = gdi::TargetOf(dc);
    if (!s.Valid()) return 1;
    gdi::FillWithRop(dc, s, r, gdi::MakeBrushPixels(dc, brush, s), 0xF0);
    return 1;
}

} // namespace

// An unknown style gives no pen, while a width below 1 is raised to one pixel.
HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto* p = new gdi::Pen;
    p->style = style;
    p->width = std::max(1, width);
    p->color = color;
    return Register(p);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* b = new gdi::Brush;
    b->color = color;
    return Register(b);
}

// The brush owns its pixels, so later drawing on the bitmap or deleting it does not affect the
// brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    gdi::Bitmap* bm = As<gdi::Bitmap>(bitmap, ObjKind::Bitmap);
    if (bm == nullptr || bm->pixels.width <= 0 || bm->pixels.height <= 0) return nullptr;
    auto* b = new gdi::Brush;
    b->pattern = true;
    gdi::PixelBuffer& pb = b->patternPixels;
    pb.Allocate(bm->pixels.format, bm->pixels.width, bm->pixels.height, true);
    pb.hasTable = bm->pixels.hasTable;
    pb.table = bm->pixels.table;
    pb.tableSize = bm->pixels.tableSize;
    // Must follow the copying of the table and its size, since the surface's colours are derived
    // from them.
    pb.SyncColors();
    const Surface from = bm->pixels.View();
    const Surface to = pb.View();
    // Copying through the views gives the right row order even if the bitmap is stored bottom-up,
    // as the copy is top-down.
    for (int y = 0; y < pb.height; ++y) {
        for (int x = 0; x < pb.width; ++x) to.Put(x, y, from.Get(x, y));
    }
    return Register(b);
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    if (!gdi::IsLiveDC(dc)) return FALSE;
    if (previous != nullptr) *previous = dc->pos;
    dc->pos = POINT{x, y};
    return TRUE;
}

// The position moves even when the pen draws nothing, so a series of calls stays connected.
BOOL LineTo(HDC dc, int x, int y) {
    if (!gdi::IsLiveDC(dc)) return FALSE;
    PenDraw pd;
    if (StartPen(dc, pd)) {
        pd.Line(dc->pos.x, dc->pos.y, x, y);
        gdi::Changed(dc, pd.changed);
    }
    dc->pos = POINT{x, y};
    return TRUE;
}

// Leaves the context's current position untouched. The last point is not drawn, because a line
// stops before its end.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    if (!gdi::IsLiveDC(dc) || points == nullptr || count < 2) return FALSE;
    PenDraw pd;
    if (StartPen(dc, pd)) {
        for (int i = 1; i < count; ++i) pd.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        gdi::Changed(dc, pd.changed);
    }
    return TRUE;
}

// Corners may come in either order. For a rectangle from 0 to 10, a pen of width 2 leaves 2 to 7
// for the brush, while without a pen the brush fills 0 to 8, leaving out the last row and column.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (!gdi::IsLiveDC(dc)) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Surface s = gdi::TargetOf(dc);
    if (!s.Valid()) return TRUE;
    PenDraw pd;
    const bool pen = StartPen(dc, pd);
    const int inset = pen ? pd.width : 0;
    const RECT inner = pen ? RECT{left + inset, top + inset, right - inset, bottom - inset}
                           : RECT{left, top, right - 1, bottom - 1};
    gdi::FillWithRop(dc, s, inner, gdi::MakeBrushPixels(dc, dc->brush, s), 0xF0);
    if (!pen) return TRUE;
    // The four lines run round in a circle, each starting on the corner that the one before left
    // out.
    if (pd.width == 1) {
        pd.Line(left, top, right - 1, top);
        pd.Line(right - 1, top, right - 1, bottom - 1);
        pd.Line(right - 1, bottom - 1, left, bottom - 1);
        pd.Line(left, bottom - 1, left, top);
        // In a 1 by 1 rectangle all four lines have no length, so the pixel has to be set
        // directly.
        if (right - left == 1 || bottom - top == 1) pd.Plot(right - 1, bottom - 1, pd.on);
        gdi::Changed(dc, pd.changed);
        return TRUE;
    }
    // A wide outline is filled as four bands inside the edges. They overlap at the corners, which
    // does no harm with a plain store of one colour.
    gdi::BrushPixels band;
    band.hollow = false;
    band.solid = pd.on;
    const int w = pd.width;
    for (const RECT& r : {RECT{left, top, right, top + w}, RECT{left, bottom - w, right, bottom},
                          RECT{left, top, left + w, bottom}, RECT{right - w, top, right, bottom}}) {
        gdi::FillWithRop(dc, s, r, band, 0xF0);
    }
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (rect == nullptr) return 0;
    return FillWithBrush(dc, *rect, brush);
}

// Four strips one pixel thick are filled in turn; an invalid context or brush already fails on the
// first.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
    const RECT& r = *rect;
    for (const RECT& side : {RECT{r.left, r.top, r.right, r.top + 1}, RECT{r.left, r.bottom - 1, r.right, r.bottom},
                             RECT{r.left, r.top, r.left + 1, r.bottom},
                             RECT{r.right - 1, r.top, r.right, r.bottom}}) {
        if (FillWithBrush(dc, side, brush) == 0) return 0;
    }
    return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    if (!gdi::IsLiveDC(dc) || rect == nullptr) return FALSE;
    const Surface s = gdi::TargetOf(dc);
    if (!s.Valid()) return TRUE;
    const RECT clip = gdi::ClipOf(dc, s);
    const uint32_t mask = gdi::FormatMask(s.format);
    const RECT& r = *rect;
    // The choice of pixels depends on their absolute coordinates, so a second call hits the same
    // ones, and the exclusive or then restores them.
    auto flip = [&](int x, int y) {
        if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
        if (((x + y) & 1) == 0) s.Put(x, y, s.Get(x, y) ^ mask);
    };
    for (int x = r.left; x < r.right; ++x) {
        flip(x, r.top);
        // A pixel flipped twice would look unchanged. A rectangle one row high therefore skips its
        // bottom edge, and the side loop below starts after the top corners and stops before the
        // bottom ones.
        if (r.bottom - 1 > r.top) flip(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        flip(r.left, y);
        if (r.right - 1 > r.left) flip(r.right - 1, y);
    }
    gdi::Changed(dc, gdi::Intersect(r, clip));
    return TRUE;
}

// Negative sizes extend to the left or upwards: x 50 with width -20 fills 30 to 49. An operation
// that needs a source is refused.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (!gdi::IsLiveDC(dc)) return FALSE;
    const uint8_t code = gdi::RopIndex(rop);
    if (gdi::RopUsesSource(code)) return FALSE;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    const Surface s = gdi::TargetOf(dc);
    if (!s.Valid()) return TRUE;
    gdi::FillWithRop(dc, s, RECT{x, y, x + width, y + height}, gdi::MakeBrushPixels(dc, dc->brush, s), code);
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!gdi::IsLiveDC(dc)) return CLR_INVALID;
    const Surface s = gdi::TargetOf(dc);
    // Without a surface the clip is empty, so the next test rejects every point and no pixel is
    // read.
    const RECT clip = s.Valid() ? gdi::ClipOf(dc, s) : RECT{0, 0, 0, 0};
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return CLR_INVALID;
    return ValueAsColor(s, s.Get(x, y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    if (!gdi::IsLiveDC(dc)) return CLR_INVALID;
    const Surface s = gdi::TargetOf(dc);
    const RECT clip = s.Valid() ? gdi::ClipOf(dc, s) : RECT{0, 0, 0, 0};
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return CLR_INVALID;
    const uint32_t v = gdi::ResolveColor(dc, s, color);
    s.Put(x, y, v);
    gdi::Changed(dc, RECT{x, y, x + 1, y + 1});
    // Answers what the pixel really shows, which may differ from the request: on a monochrome
    // surface 0xC0C0C0 is stored as 1 and reported as white.
    return ValueAsColor(s, v);
}
