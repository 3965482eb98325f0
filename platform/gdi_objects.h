#pragma once
// Inside the drawing half: the objects behind the drawing handles and device contexts, the pixel
// surfaces they draw on, colour resolution and the raster-operation arithmetic. Only the layer's
// drawing files include this.
#include "platform/gdi_types.h"

#include <array>
#include <cstring>
#include <cstddef>
#include <memory>
#include <vector>

namespace gdi {

enum class ObjKind { Bitmap, Brush, Pen, Font, Palette };

// Pixel forms: monochrome (one byte 0 or 1 per pixel here), 8-bit indices, and 0x00RRGGBB words.
enum class PixelFormat { Mono, Index8, Rgb32 };

// 0x00RRGGBB colours of a colour table or palette.
struct ColorTable {
    int count = 0;
    std::array<uint32_t, 256> rgb{};
};

inline uint32_t RgbWord(BYTE r, BYTE g, BYTE b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }
inline uint32_t RgbWordOf(COLORREF c) { return RgbWord(GetRValue(c), GetGValue(c), GetBValue(c)); }
// The nearest entry of the table (squared distance; the lowest index wins a tie); 0 for an empty table.
int NearestIndex(const ColorTable& table, uint32_t rgb);

// A view of pixel rows, y counted from the top; Row(y) may step backwards in memory.
struct Surface {
    PixelFormat format = PixelFormat::Index8;
    int width = 0;
    int height = 0;
    uint8_t* origin = nullptr; // the top picture row
    ptrdiff_t pitch = 0;       // bytes from one picture row to the next one below
    const ColorTable* table = nullptr; // own colours of an 8-bit DIB; null for device bitmaps
    bool Valid() const { return origin != nullptr && width > 0 && height > 0; }
    uint8_t* Row(int y) const { return origin + static_cast<ptrdiff_t>(y) * pitch; }
    uint32_t Get(int x, int y) const;
    void Put(int x, int y, uint32_t v) const;
};

// Pixel storage with its own rows (DIB sections, device bitmaps, pattern copies).
struct PixelBuffer {
    PixelFormat format = PixelFormat::Index8;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool topDown = true;
    std::vector<uint8_t> bytes;
    bool hasTable = false; // 8-bit DIB with its own colour table
    std::array<RGBQUAD, 256> table{};
    int tableSize = 0;
    ColorTable colors; // the table as 0x00RRGGBB words, kept in step with `table`
    void Allocate(PixelFormat f, int w, int h, bool top_down);
    void SyncColors();
    Surface View();
};

struct Brush;
struct Bitmap;

} // namespace gdi

struct HGDIOBJ__ {
    explicit HGDIOBJ__(gdi::ObjKind k) : kind(k) {}
    virtual ~HGDIOBJ__() = default;
    HGDIOBJ__(const HGDIOBJ__&) = delete;
    HGDIOBJ__& operator=(const HGDIOBJ__&) = delete;
    gdi::ObjKind kind;
    bool stock = false;
    int selections = 0; // device contexts that have it selected
};

namespace gdi {

struct Bitmap : HGDIOBJ__ {
    Bitmap() : HGDIOBJ__(ObjKind::Bitmap) {}
    PixelBuffer pixels;
    bool dibSection = false;
};

struct Brush : HGDIOBJ__ {
    Brush() : HGDIOBJ__(ObjKind::Brush) {}
    bool hollow = false;
    bool pattern = false;
    COLORREF color = 0;
    PixelBuffer patternPixels; // a copy of the pattern bitmap, top-down
};

struct Pen : HGDIOBJ__ {
    Pen() : HGDIOBJ__(ObjKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct FontFace; // the realised face and its glyph cache (font.cpp)

struct Font : HGDIOBJ__ {
    Font();
    ~Font() override;
    LOGFONTA logfont{};
    std::shared_ptr<FontFace> face; // shared by every font of the same description
};

struct Palette : HGDIOBJ__ {
    Palette() : HGDIOBJ__(ObjKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    ColorTable Colors() const;
};

// Registration of live objects, so that a stale or foreign handle is refused rather than used.
void RegisterObject(HGDIOBJ h);
void UnregisterObject(HGDIOBJ h);
bool IsLiveObject(HGDIOBJ h);
template <class T>
T* As(HGDIOBJ h, ObjKind k) {
    if (h == nullptr || !IsLiveObject(h) || h->kind != k) return nullptr;
    return static_cast<T*>(h);
}
HGDIOBJ Stock(int which);
// The 1 x 1 monochrome bitmap a new memory DC starts with.
HGDIOBJ DefaultMemoryBitmap();

// The 20 static colours at 0-9 and 246-255 and the system palette the screen shows through.
const ColorTable& StaticColors(); // 256 entries, black between 10 and 245
const ColorTable& SystemColors();
void SetSystemColorsFrom(const Palette& p);

// 3-operand raster operation on bit patterns: the ROP's index byte is its truth table.
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (int k = 0; k < 8; ++k) {
        if ((code >> k) & 1) r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    }
    return r;
}
inline uint8_t RopIndex(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
inline bool RopUsesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
inline bool RopUsesPattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }
uint32_t FormatMask(PixelFormat f);

} // namespace gdi

struct HDC__ {
    enum class Kind { Screen, Window, Paint, Memory };
    Kind kind = Kind::Memory;
    HWND hwnd = nullptr;
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ palette = nullptr;
    bool paletteBackground = false; // selected as a background palette
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    POINT pos{0, 0};
    bool hasClip = false;
    RECT clip{0, 0, 0, 0};
};

namespace gdi {

bool IsLiveDC(HDC dc);
HDC NewDC(HDC__::Kind kind, HWND hwnd);
void FreeDC(HDC dc); // deselects everything and forgets the DC

// The surface a DC draws on (invalid for the screen DC and a closed window).
Surface TargetOf(HDC dc);
// The part of the target the DC may change: the surface bounds and, for painting, the update area.
RECT ClipOf(HDC dc, const Surface& s);
// Tells the window that the changed rectangle of its surface must reach the screen.
void Changed(HDC dc, const RECT& r);

// A colour in the target's pixel form, through the DC's palette.
uint32_t ResolveColor(HDC dc, const Surface& target, COLORREF c);
// The colours an 8-bit surface's indices show as on a 32-bit target drawn through `dst`.
const ColorTable& IndexColorsFor(const Surface& src, HDC dst);
// Converts one source pixel into the destination's form (GDI's rules for monochrome).
struct Converter {
    PixelFormat from;
    PixelFormat to;
    std::array<uint32_t, 256> lut{}; // 8-bit source: value per index
    uint32_t monoZero = 0, monoOne = 0; // monochrome source: text colour, background colour
    uint32_t bkSource = 0;              // to monochrome: the source value that becomes 1
    const ColorTable* nearest = nullptr; // 32-bit to 8-bit
    uint32_t operator()(uint32_t v) const;
};
Converter MakeConverter(HDC src_dc, const Surface& src, HDC dst_dc, const Surface& dst);

// The brush of the DC as pixels in the target's form.
struct BrushPixels {
    bool hollow = true;
    bool pattern = false;
    uint32_t solid = 0;
    int w = 0, h = 0;
    std::vector<uint32_t> values;
    uint32_t At(int x, int y) const {
        if (!pattern) return solid;
        const int px = ((x % w) + w) % w;
        const int py = ((y % h) + h) % h;
        return values[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)];
    }
};
BrushPixels MakeBrushPixels(HDC dc, HGDIOBJ brush, const Surface& target);

// Fills the clipped rectangle with the raster operation of pattern and destination.
void FillWithRop(HDC dc, const Surface& s, RECT r, const BrushPixels& b, uint8_t rop);
RECT Intersect(const RECT& a, const RECT& b);
bool IsEmpty(const RECT& r);

} // namespace gdi
