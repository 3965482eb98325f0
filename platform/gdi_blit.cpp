/*
 * Copies rectangles of pixels between device contexts, at equal size or scaled, combining them
 * with brush and destination by a raster operation. Both copy functions check the contexts,
 * resolve them to surfaces, clip the destination rectangle and build a converter from source to
 * destination values before the pixel loops start. StretchBlt passes equal positive sizes to
 * BitBlt, and operations without a source go to the brush fill instead. After writing, the changed
 * area is reported so that a window can show it.
 */
#include "platform/gdi_blit.h"

#include "platform/gdi_draw.h"

#include "platform/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

using gdi::PixelFormat;
using gdi::Surface;

namespace {

// What CopyRows needs to run without bounds checks: by then the area has been cut to the
// destination's clip and to the source's extent.
struct BlitSetup {
    Surface dst;
    Surface src;
    bool useSource = false;
    uint8_t code = 0;
    RECT area{0, 0, 0, 0}; // destination rectangle that is written
};

// The two offsets are added to a destination coordinate to reach the source pixel. Equal formats
// move whole rows, 8-bit to 32-bit goes through a table, and the remaining pairs convert pixel by
// pixel.
void CopyRows(const BlitSetup& b, int dx_to_src, int dy_to_src, const gdi::Converter& conv) {
    const RECT& a = b.area;
    const int w = a.right - a.left;
    if (b.dst.format == b.src.format) {
        // Monochrome surfaces hold one byte per pixel just like 8-bit ones, so two sizes cover the
        // three formats.
        const size_t bpp = b.dst.format == PixelFormat::Rgb32 ? 4 : 1;
        for (int y = a.top; y < a.bottom; ++y) {
            // Source and destination may be the same surface, and memmove allows the two spans to
            // overlap within a row.
            std::memmove(b.dst.Row(y) + static_cast<size_t>(a.left) * bpp,
                         b.src.Row(y + dy_to_src) + static_cast<size_t>(a.left + dx_to_src) * bpp,
                         static_cast<size_t>(w) * bpp);
        }
        return;
    }
    if (b.src.format == PixelFormat::Index8 && b.dst.format == PixelFormat::Rgb32) {
        // The opaque values in a local table whose address never leaves this function: the
        // row stores cannot alias it, so each pixel is one load from it and one store.
        std::array<uint32_t, 256> lut;
        // These values are stored without going through Put, so the alpha byte has to be set here.
        for (size_t i = 0; i < lut.size(); ++i) lut[i] = conv.lut[i] | 0xFF000000u;
        for (int y = a.top; y < a.bottom; ++y) {
            const uint8_t* s = b.src.Row(y + dy_to_src) + a.left + dx_to_src;
            uint8_t* d = b.dst.Row(y) + static_cast<size_t>(a.left) * 4;
            for (int i = 0; i < w; ++i) std::memcpy(d + static_cast<size_t>(i) * 4, &lut[s[i]], 4);
        }
        return;
    }
    for (int y = a.top; y < a.bottom; ++y) {
        for (int x = a.left; x < a.right; ++x) b.dst.Put(x, y, conv(b.src.Get(x + dx_to_src, y + dy_to_src)));
    }
}

} // namespace

// A null or dead source is accepted when the operation does not use one. An empty, negative or
// fully clipped rectangle counts as success with nothing drawn; mirroring is left to StretchBlt.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    if (!gdi::IsLiveDC(dst)) return FALSE;
    const uint8_t code = gdi::RopIndex(rop);
    const bool useSource = gdi::RopUsesSource(code);
    if (useSource && !gdi::IsLiveDC(src)) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    BlitSetup b;
    b.dst = gdi::TargetOf(dst);
    if (!b.dst.Valid()) return TRUE;
    b.area = gdi::Intersect(RECT{x, y, x + width, y + height}, gdi::ClipOf(dst, b.dst));
    if (useSource) {
        b.src = gdi::TargetOf(src);
        if (!b.src.Valid()) return TRUE;
        // The source's extent is shifted into destination coordinates, so one intersection limits
        // both sides. With x 100, src_x 10 and a source 50 wide, columns 90 to 139 are readable,
        // and a copy starting at 100 stops after 139.
        b.area = gdi::Intersect(b.area, RECT{x - src_x, y - src_y, x - src_x + b.src.width, y - src_y + b.src.height});
    }
    if (gdi::IsEmpty(b.area)) return TRUE;
    const int dxs = src_x - x, dys = src_y - y;
    if (!useSource) {
        // FillWithRop reports the change itself, hence the return before the call to Changed
        // below.
        gdi::FillWithRop(dst, b.dst, b.area, gdi::MakeBrushPixels(dst, dst->brush, b.dst), code);
        return TRUE;
    }
    const gdi::Converter conv = gdi::MakeConverter(src, b.src, dst, b.dst);
    if (code == 0xCC) {
        CopyRows(b, dxs, dys, conv);
    } else {
        const gdi::BrushPixels brush = gdi::MakeBrushPixels(dst, dst->brush, b.dst);
        if (gdi::RopUsesPattern(code) && brush.hollow) return TRUE;
        const uint32_t mask = gdi::FormatMask(b.dst.format);
        for (int py = b.area.top; py < b.area.bottom; ++py) {
            for (int px = b.area.left; px < b.area.right; ++px) {
                // The source is converted first, so the operation combines three values in the
                // destination's format.
                const uint32_t s = conv(b.src.Get(px + dxs, py + dys));
                const uint32_t p = brush.hollow ? 0 : brush.At(px, py);
                // An operation that inverts sets bits above the pixel's width; the mask removes
                // them.
                b.dst.Put(px, py, gdi::Rop3(code, p, s, b.dst.Get(px, py)) & mask);
            }
        }
    }
    gdi::Changed(dst, b.area);
    return TRUE;
}

// Walks the destination pixels and computes for each the source pixel it takes, so shrinking skips
// source pixels and enlarging repeats them.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop) {
    if (width == src_width && height == src_height && width > 0 && height > 0) {
        return BitBlt(dst, x, y, width, height, src, src_x, src_y, rop);
    }
    if (!gdi::IsLiveDC(dst)) return FALSE;
    const uint8_t code = gdi::RopIndex(rop);
    if (!gdi::RopUsesSource(code)) return PatBlt(dst, x, y, width, height, rop);
    if (!gdi::IsLiveDC(src)) return FALSE;
    bool mirrorX = false, mirrorY = false;
    // Negative extents are turned into positive ones with the start moved: x 50 and width -20
    // become x 30 and width 20. The flag is toggled, not set, because mirroring both sides cancels
    // out.
    if (width < 0) { x += width; width = -width; mirrorX = !mirrorX; }
    if (height < 0) { y += height; height = -height; mirrorY = !mirrorY; }
    if (src_width < 0) { src_x += src_width; src_width = -src_width; mirrorX = !mirrorX; }
    if (src_height < 0) { src_y += src_height; src_height = -src_height; mirrorY = !mirrorY; }
    if (width == 0 || height == 0 || src_width == 0 || src_height == 0) return TRUE;
    const Surface d = gdi::TargetOf(dst);
    const Surface s = gdi::TargetOf(src);
    if (!d.Valid() || !s.Valid()) return TRUE;
    const RECT area = gdi::Intersect(RECT{x, y, x + width, y + height}, gdi::ClipOf(dst, d));
    if (gdi::IsEmpty(area)) return TRUE;
    const gdi::Converter conv = gdi::MakeConverter(src, s, dst, d);
    const gdi::BrushPixels brush = gdi::MakeBrushPixels(dst, dst->brush, d);
    if (gdi::RopUsesPattern(code) && brush.hollow) return TRUE;
    const uint32_t mask = gdi::FormatMask(d.format);
    for (int py = area.top; py < area.bottom; ++py) {
        // Maps the centre of the destination pixel into the source. From 2 rows to 4, the rows 0
        // to 3 take source rows 0, 0, 1, 1. The products are formed in 64 bits, as they can exceed
        // an int.
        const long long ky = (2LL * (py - y) + 1) * src_height / (2LL * height);
        const int sy = src_y + static_cast<int>(mirrorY ? src_height - 1 - ky : ky);
        // Where the source rectangle reaches beyond its surface, the destination keeps what it
        // had.
        if (sy < 0 || sy >= s.height) continue;
        for (int px = area.left; px < area.right; ++px) {
            const long long kx = (2LL * (px - x) + 1) * src_width / (2LL * width);
            const int sx = src_x + static_cast<int>(mirrorX ? src_width - 1 - kx : kx);
            if (sx < 0 || sx >= s.width) continue;
            const uint32_t sv = conv(s.Get(sx, sy));
            const uint32_t p = brush.hollow ? 0 : brush.At(px, py);
            d.Put(px, py, code == 0xCC ? sv : gdi::Rop3(code, p, sv, d.Get(px, py)) & mask);
        }
    }
    gdi::Changed(dst, area);
    return TRUE;
}

// Remembers the mode for the caller's sake; the scaling above does not read it. A mode out of
// range leaves the stored one in place.
int SetStretchBltMode(HDC dc, int mode) {
    if (!gdi::IsLiveDC(dc) || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    const int previous = dc->stretchMode;
    dc->stretchMode = mode;
    return previous;
}
