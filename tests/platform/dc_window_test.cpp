// Window and paint DCs: drawing reaches the window's surface, painting is limited to the update
// rectangle and ends it, a present puts what was drawn on the screen; the WinG calls draw the same 8-bit images.
#include "platform/gdi.h"
#include "platform/win_present.h"
#include "platform/win_test_seams.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "support/gdi_test_support.h"
#include "support/platform_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class WindowDcTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowEx(0, RecorderClass(), "dc", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { ResetPlatformState(); }
    QRgb At(int x, int y) { return GetWindowSurface(window)->pixel(x, y) & 0xFFFFFF; }
    HWND window = nullptr;
};

TEST_F(WindowDcTest, ClientDcDrawsIntoTheSurface) {
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    RECT r{5, 5, 10, 10};
    HBRUSH red = CreateSolidBrush(RGB(200, 10, 20));
    FillRect(dc, &r, red);
    EXPECT_EQ(At(5, 5), qRgb(200, 10, 20) & 0xFFFFFF);
    EXPECT_EQ(GetPixel(dc, 9, 9), RGB(200, 10, 20));
    EXPECT_NE(At(10, 10), qRgb(200, 10, 20) & 0xFFFFFF);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    DeleteObject(red);
}

// Paints the whole client area blue in WM_PAINT; the paint DC keeps it to the update rectangle.
RECT g_painted{};
LRESULT BluePainter(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    g_painted = ps.rcPaint;
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 250));
    RECT all{0, 0, 50, 40};
    FillRect(dc, &all, blue);
    EndPaint(hwnd, &ps);
    DeleteObject(blue);
    return 0;
}

// A shown 50 x 40 window of the blue painter.
HWND MakeBluePainter() {
    WNDCLASS wc{};
    wc.lpfnWndProc = BluePainter;
    wc.lpszClassName = "TestBluePainter";
    RegisterClass(&wc);
    return CreateWindowEx(0, "TestBluePainter", "p", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40, nullptr, nullptr, nullptr,
                          nullptr);
}

TEST_F(WindowDcTest, PaintingIsLimitedToTheUpdateRectangleAndValidates) {
    HWND painted = MakeBluePainter();
    ASSERT_NE(painted, nullptr);
    UpdateWindow(painted);
    HDC dc = GetDC(painted);
    RECT all{0, 0, 50, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(painted, dc);
    RECT part{0, 0, 10, 10};
    InvalidateRect(painted, &part, FALSE);
    UpdateWindow(painted);
    EXPECT_EQ(g_painted.right, 10);
    const QImage* s = GetWindowSurface(painted);
    EXPECT_EQ(s->pixel(2, 2) & 0xFFFFFF, 250u);
    EXPECT_EQ(s->pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    const RECT after = GetWindowUpdateRect(painted);
    EXPECT_TRUE(after.right <= after.left || after.bottom <= after.top);
}

TEST_F(WindowDcTest, WinGBackBufferIsATopDownEightBitImage) {
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 1024, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    ASSERT_TRUE(WinGRecommendDIBFormat(info));
    EXPECT_EQ(info->bmiHeader.biBitCount, 8);
    EXPECT_LT(info->bmiHeader.biHeight, 0);
    info->bmiHeader.biWidth = 16;
    info->bmiHeader.biHeight = -8;
    for (int i = 0; i < 256; ++i) info->bmiColors[i] = RGBQUAD{0, static_cast<BYTE>(i), 0, 0};
    HDC back = WinGCreateDC();
    void* bits = nullptr;
    HBITMAP bm = WinGCreateBitmap(back, info, &bits);
    ASSERT_NE(bm, nullptr);
    HGDIOBJ old = SelectObject(back, bm);
    static_cast<uint8_t*>(bits)[16 * 2 + 3] = 77; // row 2 from the top, column 3
    HDC dc = GetDC(window);
    EXPECT_TRUE(WinGBitBlt(dc, 10, 10, 16, 8, back, 0, 0));
    EXPECT_EQ(At(13, 12), qRgb(0, 77, 0) & 0xFFFFFF);
    ReleaseDC(window, dc);
    SelectObject(back, old);
    DeleteObject(bm);
    DeleteDC(back);
}

TEST(ScreenDc, DrawsNothingButServesForBitmaps) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetPixel(screen, 0, 0), CLR_INVALID);
    EXPECT_TRUE(PatBlt(screen, 0, 0, 10, 10, BLACKNESS));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0); // released once only
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Presenting a window at once, as the map's animations do between their frames: what was drawn
// since the window last reached the screen goes there now, whether it was painted just before
// (a hex repainted at once) or is still waiting for its paint; what was shown stays shown.
TEST_F(WindowDcTest, PresentingPutsOnTheScreenWhatWasPaintedSinceItLastWentThere) {
    HWND shown = MakeBluePainter();
    ASSERT_NE(shown, nullptr);
    UpdateWindow(shown);
    // Shown once by the toolkit first, as a window on the screen is.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    PresentWindowNow(shown);

    // Painted at once, before the present: it still goes to the screen.
    const RECT hex{8, 8, 16, 16};
    InvalidateRect(shown, &hex, FALSE);
    UpdateWindow(shown);
    PresentWindowNow(shown);
    EXPECT_TRUE(Same(LastPresentedRect(), hex));

    // Waiting for its paint: painted and shown by the present.
    const RECT other{30, 20, 40, 30};
    InvalidateRect(shown, &other, FALSE);
    PresentWindowNow(shown);
    EXPECT_TRUE(Same(LastPresentedRect(), other));

    // Nothing new: nothing goes to the screen again.
    const RECT none{0, 0, 0, 0};
    PresentWindowNow(shown);
    EXPECT_TRUE(Same(LastPresentedRect(), none));
}

} // namespace
