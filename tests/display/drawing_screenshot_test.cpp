// A window that shows an 8-bit picture through the game palette and Japanese text in both faces;
// its surface is saved to drawing-shot-<user id>.png in the temporary folder for a look (one file
// per user, so runs by different users do not trip over each other's file). With
// VELMORA_SHOT_HOLD_MS set the window stays up that long (to be captured from a real display).
#include "display/dib_image.h"
#include "display/palettes.h"
#include "display/shape_helpers.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "support/display_fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

TEST(DrawingScreenshot, PictureThroughTheGamePaletteAndTextInBothFaces) {
    ScratchFolder folder;
    folder.WriteGameSheets();
    HWND window = MakePlainWindow(480, 300);
    ASSERT_NE(window, nullptr);
    LoadGamePalettes(window);

    // Every palette index as a 16 x 16 grid of cells, and the nation colours as a strip.
    DibImage picture(window, 320, 200, GetGameColorTable());
    for (int i = 0; i < 256; ++i) {
        const int cx = (i % 16) * 20, cy = (i / 16) * 10;
        FillRectOnDib(window, &picture, cx, cy, cx + 19, cy + 9, PALETTEINDEX(i));
    }
    for (int n = 0; n < 8; ++n) FillRectOnDib(window, &picture, n * 40, 164, n * 40 + 39, 199, GetNationColor(n));
    DrawTextAtOnDib(window, &picture, 6, 170, Utf8ToCp932("部隊表").c_str(), 20, 1, PALETTEINDEX(255));

    HDC dc = GetDC(window);
    SelectGamePalette(dc);
    FillRectColor(dc, 0, 0, 479, 299, RGB(230, 230, 220));
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture.GetBitmap());
    BitBlt(dc, 10, 10, 320, 200, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DrawTextAt(dc, 10, 220, Utf8ToCp932("ゴシック体：東京湾岸に機甲部隊接近").c_str(), 20, 1, RGB(0, 0, 128));
    DrawTextAt(dc, 10, 255, Utf8ToCp932("明朝体：直ちに迎撃せよ").c_str(), 24, 0, PALETTEINDEX(249));
    disptext(dc, 350, 20, Utf8ToCp932("縦書きの文字").c_str(), 20, 1, 0);
    ReleaseDC(window, dc);

    const QImage* surface = GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("drawing-shot-" + std::to_string(getuid()) + ".png");
    EXPECT_TRUE(surface->save(QString::fromStdString(shot.string())));
    const ArtColor green = GamePalette()[kArtGreen];
    const int gx = 10 + (kArtGreen % 16) * 20 + 10, gy = 10 + (kArtGreen / 16) * 10 + 5;
    EXPECT_EQ(surface->pixel(gx, gy) & 0xFFFFFF, qRgb(green.r, green.g, green.b) & 0xFFFFFF);
    EXPECT_EQ(surface->pixel(10 + 40 + 20, 10 + 190) & 0xFFFFFF, 0x0000FFu); // Blue in the nation strip

    if (const char* hold = std::getenv("VELMORA_SHOT_HOLD_MS")) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < std::atoi(hold)) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    DestroyWindow(window);
    DeleteGamePalette();
}

} // namespace
