/*
 * Builds bitmaps from DIB descriptions, raw rows or the form of a DC, and reads them back as 8-bit
 * DIB rows. The creating functions check the size before they allocate, fill a gdi::Bitmap and
 * pass it to Register, which turns it into the handle. TableOf reduces both kinds of colour table
 * to RGB words, and IndexInRow unpacks source pixels of each depth. A DIB section keeps its own
 * table and hands out its memory, while CreateDIBitmap translates source indices through a map
 * into palette indices. GetDIBits works in stages, so a caller can fetch the header first and the
 * rows later.
 */
#include "platform/dib_section.h"

#include "platform/gdi_objects.h"

#include <algorithm>
#include <cstring>

using gdi::As;
using gdi::ObjKind;
using gdi::PixelFormat;

namespace {

constexpr int kMaxSide = 32768;
constexpr size_t kMaxBytes = size_t{1} << 28;

// Sides must be positive and the padded image must stay within kMaxBytes. Rows round up to 4
// bytes, so 5 pixels at 8 bits take 8 bytes. The sides alone don't decide: 32768 x 32768 is 2^30
// bytes at 8 bits and is refused, but 2^27 at 1 bit and passes.
bool SizeAllowed(long long w, long long h, int bpp) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    const long long stride = ((w * bpp + 31) / 32) * 4;
    return static_cast<unsigned long long>(stride * h) <= kMaxBytes;
}

HBITMAP Register(gdi::Bitmap* b) {
    gdi::RegisterObject(b);
    return b;
}

// A null or dead DC, or one whose palette handle doesn't resolve, falls back to the stock palette,
// so callers use the result without a null test.
gdi::Palette* PaletteOf(HDC dc) {
    gdi::Palette* p = gdi::IsLiveDC(dc) ? As<gdi::Palette>(dc->palette, ObjKind::Palette) : nullptr;
    return p != nullptr ? p : As<gdi::Palette>(gdi::Stock(DEFAULT_PALETTE), ObjKind::Palette);
}

int TableCount(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) return 0;
    const int full = 1 << h.biBitCount;
    // The stated count is capped at what the depth can address: 4 bits with biClrUsed 100 gives 16
    // entries. This also bounds how much of the caller's table is read.
    return h.biClrUsed == 0 ? full : static_cast<int>(std::min<DWORD>(h.biClrUsed, static_cast<DWORD>(full)));
}

// The colour-table entries of a DIB description as 0x00RRGGBB (palette indices resolved).
gdi::ColorTable TableOf(HDC dc, const BITMAPINFO* info, UINT usage) {
    gdi::ColorTable t;
    t.count = TableCount(info->bmiHeader);
    if (usage == DIB_PAL_COLORS) {
        const gdi::ColorTable pal = PaletteOf(dc)->Colors();
        const auto* idx = reinterpret_cast<const WORD*>(info->bmiColors);
        for (int i = 0; i < t.count; ++i) {
            WORD w;
            std::memcpy(&w, idx + i, 2);
            // An index past the end of the palette becomes black instead of reading outside it.
            t.rgb[static_cast<size_t>(i)] = w < pal.count ? pal.rgb[w] : 0;
        }
        return t;
    }
    for (int i = 0; i < t.count; ++i) {
        RGBQUAD q;
        std::memcpy(&q, &info->bmiColors[i], sizeof(q));
        t.rgb[static_cast<size_t>(i)] = gdi::RgbWord(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    return t;
}

// The colour index of pixel x in a packed DIB row of 1, 4 or 8 bits.
int IndexInRow(const uint8_t* row, int x, int bits) {
    switch (bits) {
    // The leftmost pixel sits in the highest bit, so x = 0 shifts by 7 and x = 7 by 0. With 4 bits
    // the even pixel is likewise the high half of the byte.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default: return row[x];
    }
}

} // namespace

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset) {
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr || section != nullptr || offset != 0) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 8 || h.biCompression != BI_RGB || h.biPlanes != 1) {
        return nullptr;
    }
    // Widened before the sign is turned, because the most negative 32-bit height has no positive
    // 32-bit counterpart.
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    if (!SizeAllowed(h.biWidth, height, 8)) return nullptr;
    auto* b = new gdi::Bitmap;
    b->dibSection = true;
    b->pixels.Allocate(PixelFormat::Index8, h.biWidth, static_cast<int>(height), h.biHeight < 0);
    const gdi::ColorTable t = TableOf(dc, info, usage);
    b->pixels.hasTable = true;
    b->pixels.tableSize = 256;
    // Writes all 256 entries, black past the supplied colours, so a pixel value beyond a short
    // table still finds a defined entry. The real count goes into tableSize afterwards.
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = i < t.count ? t.rgb[static_cast<size_t>(i)] : 0;
        b->pixels.table[static_cast<size_t>(i)] =
            RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
    }
    b->pixels.tableSize = std::max(t.count, 1);
    b->pixels.SyncColors();
    // The caller gets the bitmap's own storage, not a copy. The bitmap keeps ownership, so the
    // pointer must not be freed or used after the bitmap is gone.
    if (bits != nullptr) *bits = b->pixels.bytes.data();
    return Register(b);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (header == nullptr) return nullptr;
    const long long height = header->biHeight < 0 ? -static_cast<long long>(header->biHeight) : header->biHeight;
    // Checked at 8 bits whatever depth the header names, since the result is stored with 8-bit
    // indices.
    if (!SizeAllowed(header->biWidth, height, 8)) return nullptr;
    const bool fill = (init & CBM_INIT) != 0;
    // The source is checked in full before the bitmap is allocated, so a refusal has nothing to
    // release.
    if (fill) {
        if (bits == nullptr || info == nullptr) return nullptr;
        const BITMAPINFOHEADER& s = info->bmiHeader;
        if (s.biCompression != BI_RGB || (s.biBitCount != 1 && s.biBitCount != 4 && s.biBitCount != 8)) return nullptr;
    }
    auto* b = new gdi::Bitmap;
    b->pixels.Allocate(PixelFormat::Index8, header->biWidth, static_cast<int>(height), true);
    if (fill) {
        const BITMAPINFOHEADER& s = info->bmiHeader;
        const gdi::ColorTable from = TableOf(dc, info, usage);
        gdi::Palette* pal = PaletteOf(dc);
        const gdi::ColorTable palColors = pal->Colors();
        std::array<uint8_t, 256> map{};
        for (int i = 0; i < from.count; ++i) {
            const uint32_t c = from.rgb[static_cast<size_t>(i)];
            int logical;
            if (usage == DIB_PAL_COLORS) {
                WORD w;
                std::memcpy(&w, reinterpret_cast<const WORD*>(info->bmiColors) + i, 2);
                // Here the table already holds palette indices, so they are used directly with no
                // colour search; one out of range becomes 0.
                logical = w < palColors.count ? w : 0;
            } else if (i < palColors.count && palColors.rgb[static_cast<size_t>(i)] == c) {
                // An equal colour at the same position is taken before any search. If a palette
                // repeats a colour at 3 and 7, source index 7 therefore stays 7 instead of moving
                // to another match.
                logical = i;
            } else {
                logical = gdi::NearestIndex(palColors, c);
            }
            // Stock palette entries go to the two ends of the system palette: 9 stays 9, 10
            // becomes 246 and 19 becomes 255. Other palettes keep their index.
            map[static_cast<size_t>(i)] = static_cast<uint8_t>(pal->stock ? (logical < 10 ? logical : logical + 236)
                                                                          : logical);
        }
        const long long sh = s.biHeight < 0 ? -static_cast<long long>(s.biHeight) : s.biHeight;
        const size_t srcStride = static_cast<size_t>(((static_cast<long long>(s.biWidth) * s.biBitCount + 31) / 32) * 4);
        const auto* src = static_cast<const uint8_t*>(bits);
        const gdi::Surface d = b->pixels.View();
        // Only the area common to source and bitmap is copied; pixels outside it keep what
        // Allocate left there.
        const int rows = static_cast<int>(std::min<long long>(sh, height));
        const int cols = static_cast<int>(std::min<long long>(s.biWidth, header->biWidth));
        for (int y = 0; y < rows; ++y) {
            // A positive height stores the bottom row first, so with 10 rows the top line y = 0 is
            // read from stored row 9.
            const long long stored = s.biHeight < 0 ? y : sh - 1 - y;
            const uint8_t* row = src + static_cast<size_t>(stored) * srcStride;
            for (int x = 0; x < cols; ++x) d.Put(x, y, map[static_cast<size_t>(IndexInRow(row, x, s.biBitCount))]);
        }
    }
    return Register(b);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    gdi::Bitmap* b = As<gdi::Bitmap>(bitmap, ObjKind::Bitmap);
    if (b == nullptr || info == nullptr) return 0;
    gdi::PixelBuffer& pb = b->pixels;
    BITMAPINFOHEADER& h = info->bmiHeader;
    const DWORD stride8 = static_cast<DWORD>((pb.width + 3) & ~3);
    // The query form: it fills in the header and touches neither colour table nor rows. The height
    // comes back positive, so reusing this header asks for bottom-up rows.
    if (h.biBitCount == 0) {
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = pb.width;
        h.biHeight = pb.height;
        h.biPlanes = 1;
        h.biBitCount = pb.format == PixelFormat::Mono ? 1 : 8;
        h.biCompression = BI_RGB;
        h.biSizeImage = pb.format == PixelFormat::Mono
                            ? static_cast<DWORD>(((pb.width + 31) / 32) * 4 * pb.height)
                            : stride8 * static_cast<DWORD>(pb.height);
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        return 1;
    }
    if (h.biBitCount != 8 || h.biCompression != BI_RGB || pb.format == PixelFormat::Rgb32) return 0;
    h.biSizeImage = stride8 * static_cast<DWORD>(pb.height);
    // From here 256 table entries are written even when bits is null, so info must have room for
    // all of them: 16-bit words for DIB_PAL_COLORS, RGBQUADs otherwise.
    h.biClrUsed = 256;
    // The colour table: the bitmap's own colours, or what its indices show as.
    if (usage == DIB_PAL_COLORS) {
        auto* idx = reinterpret_cast<WORD*>(info->bmiColors);
        for (WORD i = 0; i < 256; ++i) std::memcpy(idx + i, &i, 2);
    } else {
        gdi::ColorTable t;
        if (pb.format == PixelFormat::Mono) {
            t.count = 256;
            t.rgb[1] = 0xFFFFFF;
        } else {
            t = pb.hasTable ? pb.colors : gdi::SystemColors();
        }
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = i < t.count ? t.rgb[static_cast<size_t>(i)] : 0;
            const RGBQUAD q{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
            std::memcpy(&info->bmiColors[i], &q, sizeof(q));
        }
    }
    (void)dc;
    if (bits == nullptr) return pb.height;
    if (start >= static_cast<UINT>(pb.height)) return 0;
    // A request running past the last scan line is shortened: 8 lines from 6 in a bitmap 10 high
    // gives 4.
    const int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(pb.height) - start));
    const bool topDownOut = h.biHeight < 0;
    const gdi::Surface s = pb.View();
    auto* out = static_cast<uint8_t*>(bits);
    for (int i = 0; i < count; ++i) {
        // Scan line n of the output counts from the bottom for a bottom-up request.
        const int scan = static_cast<int>(start) + i;
        // Only the sign of the requested height matters. For a bitmap 10 high, scan 0 is y = 9
        // bottom-up and y = 0 top-down.
        const int y = topDownOut ? scan : pb.height - 1 - scan;
        // Output is placed by i, not by scan, so the first requested line lands at the start of
        // the buffer whatever start is.
        uint8_t* row = out + static_cast<size_t>(i) * stride8;
        for (int x = 0; x < pb.width; ++x) row[x] = static_cast<uint8_t>(s.Get(x, y));
    }
    return count;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    const UINT depth = planes * bits_per_pixel;
    if ((depth != 1 && depth != 8) || !SizeAllowed(width, height, static_cast<int>(depth))) return nullptr;
    auto* b = new gdi::Bitmap;
    b->pixels.Allocate(depth == 1 ? PixelFormat::Mono : PixelFormat::Index8, width, height, true);
    if (bits != nullptr) {
        // Rows here are padded to 2 bytes, not 4 as in a DIB: 17 pixels at 1 bit take 4 bytes, and
        // 5 pixels at 8 bits take 6.
        const size_t rowBytes = static_cast<size_t>(((width * static_cast<int>(depth) + 15) / 16) * 2);
        const auto* src = static_cast<const uint8_t*>(bits);
        const gdi::Surface d = b->pixels.View();
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = src + static_cast<size_t>(y) * rowBytes;
            for (int x = 0; x < width; ++x) {
                d.Put(x, y, static_cast<uint32_t>(IndexInRow(row, x, static_cast<int>(depth))));
            }
        }
    }
    return Register(b);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (dc != nullptr && !gdi::IsLiveDC(dc)) return nullptr;
    bool mono = width == 0 || height == 0;
    if (dc != nullptr && dc->kind == HDC__::Kind::Memory) {
        gdi::Bitmap* selected = As<gdi::Bitmap>(dc->bitmap, ObjKind::Bitmap);
        mono = mono || selected == nullptr || selected->pixels.format == PixelFormat::Mono;
    }
    // If either side is zero both become 1, and the mono flag set above makes the result a 1 x 1
    // monochrome bitmap. Negative sides are left for the size check to refuse.
    if (width == 0 || height == 0) width = height = 1;
    if (!SizeAllowed(width, height, 8)) return nullptr;
    auto* b = new gdi::Bitmap;
    b->pixels.Allocate(mono ? PixelFormat::Mono : PixelFormat::Index8, width, height, true);
    return Register(b);
}
