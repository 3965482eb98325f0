#pragma once
// Helpers of the drawing tests: small 8-bit DIB sections in memory DCs, read back by picture
// coordinates.
#include "platform/gdi.h"

#include <array>
#include <cstdint>
#include <vector>

// An 8-bit DIB section selected into its own memory DC.
struct TestDib {
    TestDib(int w, int h, bool top_down = false, const std::array<RGBQUAD, 256>* table = nullptr);
    ~TestDib();
    TestDib(const TestDib&) = delete;
    TestDib& operator=(const TestDib&) = delete;
    uint8_t& At(int x, int y); // y counted from the top
    void Fill(uint8_t v);
    // Rows from the top, for readable failures.
    std::vector<std::vector<int>> Rows() const;
    int width;
    int height;
    bool topDown;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint8_t* bits = nullptr;
};

// A colour table whose entry i is (i, 255 - i, i / 2): every entry distinct.
std::array<RGBQUAD, 256> DistinctTable();
// Realises a palette that puts the system palette's game colours back to black.
void ClearSystemPalette();
// A 256-entry palette whose entry i is (r, g, b) = (i, i, 0) except the statics, which stay as
// the system's.
HPALETTE MakeRampPalette();
