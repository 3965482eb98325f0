// Helpers that draw on windows: the WM_PAINT of a ready bitmap with its view frame, and the font
// object kept selected over several calls.
#include "display/bitmap_helpers.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "platform/window_surface.h"
#include "platform/windows.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

HBITMAP g_bitmap = nullptr;
RECT g_view{};

LRESULT ShowsBitmap(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) return PaintFromBitmap(hwnd, g_bitmap, &g_view);
    return DefWindowProc(hwnd, msg, wp, lp);
}

HWND MakeWindow(const char* cls, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = cls;
    RegisterClass(&wc);
    return CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
}

TEST(PaintFromBitmap, CopiesTheBitmapAndFramesTheViewInWhite) {
    std::vector<uint8_t> bits(60 * 40, 252); // system blue
    g_bitmap = CreateBitmap(60, 40, 1, 8, bits.data());
    g_view = RECT{2, 3, 4, 5}; // hex x, y, width, height
    HWND w = MakeWindow("PaintFromBitmapWindow", ShowsBitmap);
    ASSERT_NE(w, nullptr);
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
    const QImage* s = GetWindowSurface(w);
    EXPECT_EQ(s->pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(s->pixel(6, 9) & 0xFFFFFF, 0xFFFFFFu);   // frame corner (3x, 3y)
    EXPECT_EQ(s->pixel(18, 24) & 0xFFFFFF, 0xFFFFFFu); // (3(x + w), 3(y + h)), inclusive
    EXPECT_EQ(s->pixel(10, 15) & 0xFFFFFF, 0x0000FFu); // inside the frame
    DestroyWindow(w);
    DeleteObject(g_bitmap);
}

TEST(TextFont, DrawsMeasuresAndPutsThePreviousFontBack) {
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 1024, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{40, 80, 80, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    HGDIOBJ before = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const std::string text = Utf8ToCp932("上へ");
    SIZE flat{}, turned{};
    {
        TextFont font(2, 16, 0, 1, 0, 0);
        font.Select(dc);
        font.Measure(text.c_str(), &flat);
        font.SetColors(PALETTEINDEX(5), PALETTEINDEX(0), 1);
        font.PutText(2, 2, text.c_str());
    }
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT)); // put back
    EXPECT_EQ(flat.cy, 16);
    EXPECT_GT(flat.cx, 16);
    int inked = 0;
    for (int i = 0; i < 80 * 80; ++i) inked += static_cast<uint8_t*>(bits)[i] == 5 ? 1 : 0;
    EXPECT_GT(inked, 0);
    {
        TextFont up(1, 16, 90, 0, 0, 0); // escapement in degrees: reads upward
        up.Select(dc);
        up.Measure(text.c_str(), &turned);
    }
    EXPECT_EQ(turned.cx, flat.cx); // the extent runs along the text's own direction
    SelectObject(dc, before);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

} // namespace
