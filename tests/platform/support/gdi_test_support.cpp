/*
 * Builds 8-bit bitmaps and palettes for the drawing tests. The constructor makes a DIB section and
 * selects it into a memory DC, so tests can draw through GDI and read the result straight from the
 * shared pixel memory. At() turns picture coordinates into a place in that memory, and Fill() and
 * Rows() go through it, so row order is handled in one place. The palette helpers change or read
 * the system palette, which outlives a single bitmap.
 */
#include "support/gdi_test_support.h"

#include <cstring>

TestDib::TestDib(int w, int h, bool top_down, const std::array<RGBQUAD, 256>* table)
    : width(w), height(h), topDown(top_down) {
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = w;
    // A negative height asks for rows stored from the top down.
    info->bmiHeader.biHeight = top_down ? -h : h;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    const std::array<RGBQUAD, 256> colors = table != nullptr ? *table : DistinctTable();
    std::memcpy(info->bmiColors, colors.data(), 256 * 4);
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint8_t*>(p);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
}

TestDib::~TestDib() {
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

uint8_t& TestDib::At(int x, int y) {
    // Rows are padded to four bytes: a width of 5 takes 8. In a bottom-up bitmap of height 4, y =
    // 0 is stored row 3.
    const int stride = (width + 3) & ~3;
    const int row = topDown ? y : height - 1 - y;
    return bits[row * stride + x];
}

void TestDib::Fill(uint8_t v) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) At(x, y) = v;
}

std::vector<std::vector<int>> TestDib::Rows() const {
    std::vector<std::vector<int>> out;
    auto* self = const_cast<TestDib*>(this);
    for (int y = 0; y < height; ++y) {
        std::vector<int> row;
        for (int x = 0; x < width; ++x) row.push_back(self->At(x, y));
        out.push_back(row);
    }
    return out;
}

std::array<RGBQUAD, 256> DistinctTable() {
    std::array<RGBQUAD, 256> t{};
    for (int i = 0; i < 256; ++i) {
        // RGBQUAD starts with blue, so entry 10 is blue 5, green 245, red 10.
        t[static_cast<size_t>(i)] = RGBQUAD{static_cast<BYTE>(i / 2), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
    }
    return t;
}

void ClearSystemPalette() {
    std::vector<uint8_t> block(4 + 256 * 4, 0);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    HPALETTE black = CreatePalette(lp);
    HDC screen = GetDC(nullptr);
    // The block is zeroed, so realising it asks for 256 black entries.
    HPALETTE old = SelectPalette(screen, black, FALSE);
    RealizePalette(screen);
    SelectPalette(screen, old, FALSE);
    ReleaseDC(nullptr, screen);
    DeleteObject(black);
}

HPALETTE MakeRampPalette() {
    std::vector<uint8_t> block(4 + 256 * 4, 0);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    PALETTEENTRY sys[256];
    GetSystemPaletteEntries(nullptr, 0, 256, sys);
    for (int i = 0; i < 256; ++i) {
        const bool isStatic = i < 10 || i >= 246;
        // PC_NOCOLLAPSE gives an entry a place of its own instead of matching it to an equal
        // system colour.
        lp->palPalEntry[i] = isStatic ? sys[i] : PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i), 0, PC_NOCOLLAPSE};
    }
    return CreatePalette(lp);
}
