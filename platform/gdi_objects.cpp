/*
 * Holds the shared ground of the drawing code: the sets of live objects and contexts, the stock
 * objects, pixel storage, palettes and colour conversion. A drawing call obtains a Surface from
 * TargetOf, limits its area with ClipOf, turns colours into pixel values with ResolveColor or a
 * Converter, writes, and finishes with Changed. The system colour table is the common state behind
 * 8-bit pixels: its 20 static entries stay fixed, and SetSystemColorsFrom replaces those between.
 * Registration and selection counts have to be kept in step with the objects' lives.
 */
#include "platform/gdi_objects.h"

#include "platform/window_surface.h"

#include <QImage>

#include <algorithm>
#include <unordered_set>

namespace gdi {

HGDIOBJ NewFontObject(const LOGFONTA& lf); // font.cpp

namespace {

// Membership is tested by pointer value alone, so a stale handle can be checked without reading
// the memory it points to.
std::unordered_set<HGDIOBJ>& LiveObjects() {
    static std::unordered_set<HGDIOBJ> live;
    return live;
}

std::unordered_set<HDC>& LiveDCs() {
    static std::unordered_set<HDC> live;
    return live;
}

// The 20 colours every palette screen keeps: 10 at the bottom of the system palette, 10 at the top.
constexpr uint32_t kStaticLow[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                     0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
constexpr uint32_t kStaticHigh[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                      0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The second group starts at index 246, so the two fill 0 to 9 and 246 to 255; the range between
// is not written here.
ColorTable MakeStaticColors() {
    ColorTable t;
    t.count = 256;
    for (int i = 0; i < 10; ++i) {
        t.rgb[static_cast<size_t>(i)] = kStaticLow[i];
        t.rgb[static_cast<size_t>(246 + i)] = kStaticHigh[i];
    }
    return t;
}

// Begins as the static colours and is later changed by SetSystemColorsFrom. Lookups of static
// colours use the separate constant copy.
ColorTable& MutableSystemColors() {
    static ColorTable t = MakeStaticColors();
    return t;
}

bool IsStaticIndex(int i) { return i < 10 || i >= 246; }

// The system index of a logical index of the default palette (its 20 entries are the statics).
int DefaultPaletteToSystem(int i) { return i < 10 ? i : i + 236; }

// Picks the smallest squared distance in red, green and blue among the 20 statics and answers a
// system index, 0 to 9 or 246 to 255. On a tie the lower index wins.
int NearestStatic(uint32_t rgb) {
    const ColorTable& s = StaticColors();
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < 256; ++i) {
        if (!IsStaticIndex(i)) continue;
        const uint32_t c = s.rgb[static_cast<size_t>(i)];
        const long dr = static_cast<long>((c >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
        const long dg = static_cast<long>((c >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
        const long db = static_cast<long>(c & 0xFF) - static_cast<long>(rgb & 0xFF);
        const long dist = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return best;
}

// A context without a valid palette is treated as having the default one.
Palette* PaletteOf(HDC dc) {
    Palette* p = As<Palette>(dc->palette, ObjKind::Palette);
    return p != nullptr ? p : As<Palette>(Stock(DEFAULT_PALETTE), ObjKind::Palette);
}

// A stock palette marks the case where logical and system indices differ, so callers must
// translate or take the static colours.
bool IsDefaultPalette(const Palette* p) { return p == nullptr || p->stock; }

// The channels are summed and split at 384, half of 768: 0x808080 reaches exactly 384 and gives 1,
// while pure green with 255 gives 0.
uint32_t Brightness01(uint32_t rgb) {
    return (((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) >= 384 ? 1u : 0u;
}

// The RGB colour a COLORREF stands for through the DC's palette.
uint32_t ColorAsRgb(HDC dc, COLORREF c) {
    const Palette* pal = PaletteOf(dc);
    // The top byte tells how to read the rest: 1 is a palette index, 2 a colour to be matched
    // against the palette, and other values are taken as plain RGB.
    const uint32_t type = c >> 24;
    if (type == 1) {
        const size_t i = c & 0xFFFF;
        if (pal == nullptr || pal->entries.empty()) return 0;
        // An index past the end falls back to the first entry.
        const PALETTEENTRY& e = i < pal->entries.size() ? pal->entries[i] : pal->entries[0];
        return RgbWord(e.peRed, e.peGreen, e.peBlue);
    }
    const uint32_t rgb = RgbWordOf(c);
    if (type == 2) {
        if (IsDefaultPalette(pal)) return StaticColors().rgb[static_cast<size_t>(NearestStatic(rgb))];
        const ColorTable t = pal->Colors();
        return t.rgb[static_cast<size_t>(NearestIndex(t, rgb))];
    }
    return rgb;
}

} // namespace

// An empty table gives 0, so the result can be used as an index without a further test. The first
// of several equally near entries wins, and an exact match ends the search.
int NearestIndex(const ColorTable& table, uint32_t rgb) {
    int best = 0;
    long bestDist = -1;
    const long r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (int i = 0; i < table.count; ++i) {
        const uint32_t c = table.rgb[static_cast<size_t>(i)];
        const long dr = static_cast<long>((c >> 16) & 0xFF) - r;
        const long dg = static_cast<long>((c >> 8) & 0xFF) - g;
        const long db = static_cast<long>(c & 0xFF) - b;
        const long dist = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = i;
            if (dist == 0) break;
        }
    }
    return best;
}

// Coordinates are not checked; callers clip beforehand. The alpha byte is dropped, so 32-bit
// values compare equal by colour alone.
uint32_t Surface::Get(int x, int y) const {
    const uint8_t* row = Row(y);
    if (format == PixelFormat::Rgb32) {
        uint32_t v;
        std::memcpy(&v, row + static_cast<ptrdiff_t>(x) * 4, 4);
        return v & 0x00FFFFFF;
    }
    return row[x];
}

// Alpha is forced to full, because raster operations work on 24-bit values and would otherwise
// leave transparent pixels.
void Surface::Put(int x, int y, uint32_t v) const {
    uint8_t* row = Row(y);
    if (format == PixelFormat::Rgb32) {
        const uint32_t w = v | 0xFF000000u;
        std::memcpy(row + static_cast<ptrdiff_t>(x) * 4, &w, 4);
    } else {
        row[x] = static_cast<uint8_t>(v);
    }
}

void PixelBuffer::Allocate(PixelFormat f, int w, int h, bool top_down) {
    format = f;
    width = w;
    height = h;
    topDown = top_down;
    const int bpp = f == PixelFormat::Rgb32 ? 4 : 1;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of one byte take 8. Monochrome pixels
    // also use a byte each here.
    stride = ((w * bpp) + 3) & ~3;
    bytes.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
}

// Derives the lookup colours from the RGBQUAD table and must run again when that table or its size
// changes. Entries past the size become black.
void PixelBuffer::SyncColors() {
    colors.count = tableSize;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = table[static_cast<size_t>(i)];
        colors.rgb[static_cast<size_t>(i)] = i < tableSize ? RgbWord(q.rgbRed, q.rgbGreen, q.rgbBlue) : 0;
    }
}

// The surface points into this buffer and its colours without owning them, so it must not be used
// after the buffer is allocated anew or destroyed.
Surface PixelBuffer::View() {
    Surface s;
    s.format = format;
    s.width = width;
    s.height = height;
    // An empty buffer gives a surface without an origin, which drawing code recognises as not
    // valid.
    if (bytes.empty()) return s;
    if (topDown) {
        s.origin = bytes.data();
        s.pitch = stride;
    } else {
        // Bottom-up storage starts at its last row and steps backwards, so row 0 is the top one in
        // both layouts. With 3 rows of 8 bytes the origin is at byte 16 and the pitch is -8.
        s.origin = bytes.data() + static_cast<ptrdiff_t>(height - 1) * stride;
        s.pitch = -static_cast<ptrdiff_t>(stride);
    }
    s.table = hasTable ? &colors : nullptr;
    return s;
}

ColorTable Palette::Colors() const {
    ColorTable t;
    t.count = static_cast<int>(std::min<size_t>(entries.size(), 256));
    for (int i = 0; i < t.count; ++i) {
        const PALETTEENTRY& e = entries[static_cast<size_t>(i)];
        t.rgb[static_cast<size_t>(i)] = RgbWord(e.peRed, e.peGreen, e.peBlue);
    }
    return t;
}

void RegisterObject(HGDIOBJ h) { LiveObjects().insert(h); }
void UnregisterObject(HGDIOBJ h) { LiveObjects().erase(h); }
bool IsLiveObject(HGDIOBJ h) { return LiveObjects().count(h) != 0; }

// Objects are made on first request and kept in their slot, so the same handle comes back each
// time. Indices out of range or without a case give null.
HGDIOBJ Stock(int which) {
    static std::array<HGDIOBJ, 18> objects{};
    if (which < 0 || which >= static_cast<int>(objects.size())) return nullptr;
    HGDIOBJ& slot = objects[static_cast<size_t>(which)];
    if (slot != nullptr) return slot;
    auto brush = [](bool hollow, COLORREF c) {
        auto* b = new Brush;
        b->hollow = hollow;
        b->color = c;
        return static_cast<HGDIOBJ>(b);
    };
    auto pen = [](int style, COLORREF c) {
        auto* p = new Pen;
        p->style = style;
        p->color = c;
        return static_cast<HGDIOBJ>(p);
    };
    switch (which) {
    case WHITE_BRUSH: slot = brush(false, 0xFFFFFF); break;
    case LTGRAY_BRUSH: slot = brush(false, 0xC0C0C0); break;
    case GRAY_BRUSH: slot = brush(false, 0x808080); break;
    case DKGRAY_BRUSH: slot = brush(false, 0x404040); break;
    case BLACK_BRUSH: slot = brush(false, 0x000000); break;
    case NULL_BRUSH: slot = brush(true, 0); break;
    case WHITE_PEN: slot = pen(PS_SOLID, 0xFFFFFF); break;
    case BLACK_PEN: slot = pen(PS_SOLID, 0x000000); break;
    case NULL_PEN: slot = pen(PS_NULL, 0); break;
    case DEFAULT_PALETTE: {
        auto* p = new Palette;
        const ColorTable& s = StaticColors();
        // The 20 statics are appended in system order, so logical entry 10 is system index 246.
        // DefaultPaletteToSystem depends on this layout.
        for (int i = 0; i < 256; ++i) {
            if (!IsStaticIndex(i)) continue;
            const uint32_t c = s.rgb[static_cast<size_t>(i)];
            p->entries.push_back(PALETTEENTRY{static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8),
                                              static_cast<BYTE>(c), 0});
        }
        slot = p;
        break;
    }
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
        LOGFONTA lf{};
        // A positive height is the whole character cell and a negative one the character size, as
        // FaceOf reads them.
        lf.lfHeight = which == SYSTEM_FONT ? 16 : -12;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        slot = NewFontObject(lf);
        break;
    }
    default: return nullptr;
    }
    if (slot == nullptr) return nullptr;
    slot->stock = true;
    RegisterObject(slot);
    return slot;
}

// A memory context starts with this single monochrome pixel, shared between contexts, so it has a
// target before a bitmap is selected.
HGDIOBJ DefaultMemoryBitmap() {
    static HGDIOBJ bitmap = [] {
        auto* b = new Bitmap;
        b->pixels.Allocate(PixelFormat::Mono, 1, 1, true);
        b->stock = true;
        RegisterObject(b);
        return static_cast<HGDIOBJ>(b);
    }();
    return bitmap;
}

const ColorTable& StaticColors() {
    static const ColorTable t = MakeStaticColors();
    return t;
}

const ColorTable& SystemColors() { return MutableSystemColors(); }

// Entry i of the palette goes to system index i, which is why ResolveColor can use its indices
// unchanged. Both static ranges are left alone, and a shorter palette changes just the entries it
// has.
void SetSystemColorsFrom(const Palette& p) {
    ColorTable& sys = MutableSystemColors();
    const int n = static_cast<int>(std::min<size_t>(p.entries.size(), 256));
    for (int i = 10; i < 246 && i < n; ++i) {
        const PALETTEENTRY& e = p.entries[static_cast<size_t>(i)];
        // The fields of an explicit entry hold a hardware palette index, not a colour, so it is
        // passed over.
        if ((e.peFlags & PC_EXPLICIT) != 0) continue;
        sys.rgb[static_cast<size_t>(i)] = RgbWord(e.peRed, e.peGreen, e.peBlue);
    }
}

uint32_t FormatMask(PixelFormat f) {
    switch (f) {
    case PixelFormat::Mono: return 1;
    case PixelFormat::Index8: return 0xFF;
    case PixelFormat::Rgb32: return 0xFFFFFF;
    }
    return 0xFF;
}

bool IsLiveDC(HDC dc) { return dc != nullptr && LiveDCs().count(dc) != 0; }

// Counts the context as a user of each object it starts with; FreeDC takes the same counts back.
HDC NewDC(HDC__::Kind kind, HWND hwnd) {
    HDC dc = new HDC__;
    dc->kind = kind;
    dc->hwnd = hwnd;
    dc->pen = Stock(BLACK_PEN);
    dc->brush = Stock(WHITE_BRUSH);
    dc->font = Stock(SYSTEM_FONT);
    dc->palette = Stock(DEFAULT_PALETTE);
    if (kind == HDC__::Kind::Memory) dc->bitmap = DefaultMemoryBitmap();
    for (HGDIOBJ h : {dc->pen, dc->brush, dc->font, dc->palette, dc->bitmap}) {
        if (h != nullptr) ++h->selections;
    }
    LiveDCs().insert(dc);
    return dc;
}

void FreeDC(HDC dc) {
    if (!IsLiveDC(dc)) return;
    for (HGDIOBJ h : {dc->pen, dc->brush, dc->font, dc->palette, dc->bitmap}) {
        // An object may have been deleted while selected, so its count is touched only if it is
        // still live.
        if (h != nullptr && IsLiveObject(h)) --h->selections;
    }
    LiveDCs().erase(dc);
    delete dc;
}

// Gives an invalid surface for a dead or screen context, a window without an image, or an image
// that is not 32-bit. The pointers are fetched anew on each call, since selecting another bitmap
// or replacing the window's image changes them.
Surface TargetOf(HDC dc) {
    Surface s;
    if (!IsLiveDC(dc)) return s;
    if (dc->kind == HDC__::Kind::Memory) {
        Bitmap* b = As<Bitmap>(dc->bitmap, ObjKind::Bitmap);
        return b != nullptr ? b->pixels.View() : s;
    }
    if (dc->kind == HDC__::Kind::Screen) return s;
    QImage* img = GetWindowSurface(dc->hwnd);
    if (img == nullptr || img->isNull() || img->depth() != 32) return s;
    s.format = PixelFormat::Rgb32;
    s.width = img->width();
    s.height = img->height();
    s.origin = img->bits();
    s.pitch = img->bytesPerLine();
    return s;
}

// Rectangles that do not meet give a reversed result, so IsEmpty has to be asked before it is used
// for sizes.
RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT ClipOf(HDC dc, const Surface& s) {
    RECT r{0, 0, s.width, s.height};
    if (dc->hasClip) r = Intersect(r, dc->clip);
    return r;
}

// Pixels drawn for a window or paint context are passed on to the window; drawing in memory needs
// no further step.
void Changed(HDC dc, const RECT& r) {
    if (IsEmpty(r)) return;
    if (dc->kind == HDC__::Kind::Window || dc->kind == HDC__::Kind::Paint) FlushWindowSurface(dc->hwnd, r);
}

// Turns a COLORREF into the value to store. 32-bit and monochrome targets go through RGB, while
// 8-bit ones need an index, chosen by the colour's type, the surface's own table and the selected
// palette.
uint32_t ResolveColor(HDC dc, const Surface& target, COLORREF c) {
    switch (target.format) {
    case PixelFormat::Rgb32: return ColorAsRgb(dc, c);
    case PixelFormat::Mono: return Brightness01(ColorAsRgb(dc, c));
    case PixelFormat::Index8: break;
    }
    const Palette* pal = PaletteOf(dc);
    const uint32_t type = c >> 24;
    // A DIB's own colours decide RGB and palette-relative colours; palette indices stand as they are.
    if (target.table != nullptr && type != 1) {
        return static_cast<uint32_t>(NearestIndex(*target.table, RgbWordOf(c)));
    }
    if (type == 1 || type == 2) {
        int logical;
        if (type == 1) {
            logical = static_cast<int>(c & 0xFFFF);
            // With its own table the surface takes the index as given, and one above 255 becomes
            // 0.
            if (target.table != nullptr) return static_cast<uint32_t>(logical < 256 ? logical : 0);
            const int n = pal != nullptr ? static_cast<int>(pal->entries.size()) : 0;
            if (logical >= n) logical = 0;
        } else if (IsDefaultPalette(pal)) {
            return static_cast<uint32_t>(NearestStatic(RgbWordOf(c)));
        } else {
            logical = NearestIndex(pal->Colors(), RgbWordOf(c));
        }
        // Entries of the default palette have to be moved to their system places, so logical 12
        // becomes 248. For a realised palette both indices are the same.
        return static_cast<uint32_t>(IsDefaultPalette(pal) ? DefaultPaletteToSystem(logical) : logical);
    }
    // Plain RGB is matched to the static colours even with a palette selected; these stay the same
    // whichever palette is realised.
    return static_cast<uint32_t>(NearestStatic(RgbWordOf(c)));
}

// A picture's own colours count while the destination has the default palette; once another is
// selected, the indices are read through the system colours.
const ColorTable& IndexColorsFor(const Surface& src, HDC dst) {
    if (src.table != nullptr && IsDefaultPalette(PaletteOf(dst))) return *src.table;
    return SystemColors();
}

// The order of the tests matters: equal formats pass unchanged, so 8-bit copies keep their
// indices, and the monochrome cases come before the table lookup.
uint32_t Converter::operator()(uint32_t v) const {
    if (from == to) return v;
    if (from == PixelFormat::Mono) return v != 0 ? monoOne : monoZero;
    if (to == PixelFormat::Mono) return v == bkSource ? 1u : 0u;
    if (from == PixelFormat::Index8) return lut[v & 0xFF];
    return static_cast<uint32_t>(NearestIndex(*nearest, v)); // 32-bit into 8-bit
}

// Fills in just the fields that the given pair of formats uses. For 32-bit to 8-bit it keeps a
// pointer to the destination's table, so the converter must not outlive that surface's colours.
Converter MakeConverter(HDC src_dc, const Surface& src, HDC dst_dc, const Surface& dst) {
    Converter c;
    c.from = src.format;
    c.to = dst.format;
    if (c.from == c.to) return c;
    if (c.from == PixelFormat::Mono) {
        c.monoZero = ResolveColor(dst_dc, dst, dst_dc->textColor);
        c.monoOne = ResolveColor(dst_dc, dst, dst_dc->bkColor);
    } else if (c.to == PixelFormat::Mono) {
        c.bkSource = ResolveColor(src_dc, src, src_dc->bkColor);
    } else if (c.from == PixelFormat::Index8) {
        const ColorTable& t = IndexColorsFor(src, dst_dc);
        for (size_t i = 0; i < 256; ++i) c.lut[i] = t.rgb[i];
    } else {
        c.nearest = dst.table != nullptr ? dst.table : &SystemColors();
    }
    return c;
}

// Prepares a brush for one target, with its values already in the target's format. An invalid or
// hollow brush gives the hollow result, which makes operations that use the pattern draw nothing.
BrushPixels MakeBrushPixels(HDC dc, HGDIOBJ brush, const Surface& target) {
    BrushPixels out;
    Brush* b = As<Brush>(brush, ObjKind::Brush);
    if (b == nullptr || b->hollow) return out;
    out.hollow = false;
    if (!b->pattern) {
        out.solid = ResolveColor(dc, target, b->color);
        return out;
    }
    PixelBuffer& pb = b->patternPixels;
    Surface ps = pb.View();
    out.pattern = true;
    out.w = ps.width;
    out.h = ps.height;
    Converter conv = MakeConverter(dc, ps, dc, target);
    // The usual rule for monochrome targets compares with the background colour. An 8-bit pattern
    // is split by brightness instead, so the table is filled with 0 and 1.
    if (ps.format == PixelFormat::Index8 && target.format == PixelFormat::Mono) {
        const ColorTable& t = ps.table != nullptr ? *ps.table : SystemColors();
        for (size_t i = 0; i < 256; ++i) conv.lut[i] = Brightness01(t.rgb[i]);
        conv.to = PixelFormat::Rgb32; // use the table as computed above
    }
    out.values.resize(static_cast<size_t>(out.w) * static_cast<size_t>(out.h));
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            out.values[static_cast<size_t>(y) * static_cast<size_t>(out.w) + static_cast<size_t>(x)] =
                conv(ps.Get(x, y));
        }
    }
    return out;
}

// Clips and reports by itself, so callers may pass an unclipped rectangle. The source operand is
// fixed at 0, so the operation should be one that takes no source.
void FillWithRop(HDC dc, const Surface& s, RECT r, const BrushPixels& b, uint8_t rop) {
    r = Intersect(r, ClipOf(dc, s));
    if (IsEmpty(r)) return;
    const uint32_t mask = FormatMask(s.format);
    if (RopUsesPattern(rop) && b.hollow) return;
    for (int y = r.top; y < r.bottom; ++y) {
        // A solid store into a format of one byte per pixel can set the row at once. 32-bit
        // surfaces need Put for the alpha byte, and patterns need a value per pixel.
        if (rop == 0xF0 && !b.pattern && s.format != PixelFormat::Rgb32) {
            std::memset(s.Row(y) + r.left, static_cast<int>(b.solid), static_cast<size_t>(r.right - r.left));
            continue;
        }
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = b.hollow ? 0 : b.At(x, y);
            s.Put(x, y, Rop3(rop, p, 0, s.Get(x, y)) & mask);
        }
    }
    Changed(dc, r);
}

} // namespace gdi
