// The game palette at run time: the main frame loads it when the opening ends, the tool window
// shows its pictures through it in their own colours (also after the system palette was cleared
// for the map bitmaps), and it is gone with the frame.
#include <gtest/gtest.h>

#include <string>

#include "display/dib_image.h"
#include "display/palettes.h"
#include "model/game_arenas.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "shell/child_windows.h"
#include "shell/game_flow_parts.h"
#include "shell/main_frame.h"
#include "shell/startup_checks.h"
#include "shell/tool_window.h"
#include "support/temp_program_folder.h"
#include "tools/art/game_palette.h"

#include <QImage>

namespace {

void DrainQueue() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessage(&msg);
}

// The pixels of a window's surface that differ from the picture's own colours at the same
// place, outside the rectangle the window draws over the picture.
int PixelsUnlikeThePicture(HWND window, int picture, RECT drawnOver = RECT{0, 0, 0, 0}) {
    const std::string path = FindBitmapResourceFile(MAKEINTRESOURCE(picture));
    EXPECT_FALSE(path.empty()) << picture;
    DibImage image(path.c_str());
    const QImage* shown = GetWindowSurface(window);
    if (shown == nullptr || shown->width() != image.GetWidth() || shown->height() != image.GetHeight()) return -1;
    int unlike = 0;
    for (int y = 0; y < shown->height(); ++y) {
        for (int x = 0; x < shown->width(); ++x) {
            if (x >= drawnOver.left && x < drawnOver.right && y >= drawnOver.top && y < drawnOver.bottom) continue;
            const COLORREF own = image.GetPixelColor(x, y);
            unlike += shown->pixel(x, y) != qRgb(GetRValue(own), GetGValue(own), GetBValue(own)) ? 1 : 0;
        }
    }
    return unlike;
}

class GamePaletteAtRunTime : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegisterMainClass(nullptr), 1);
        ResetChildWindowTable();
        ASSERT_EQ(AllocGameArenas(), 1);
        SetGameFlowParts({});
        DeleteGamePalette();
        ASSERT_EQ(CreateMainFrame(nullptr, SW_SHOWNORMAL), 1);
        frame_ = GetMainFrame();
    }
    void TearDown() override {
        if (IsWindow(frame_)) DestroyWindow(frame_);
        DrainQueue();
        UnregisterClass(kMainFrameClassName, nullptr);
        ResetChildWindowTable();
        FreeGameArenas();
    }
    TempProgramFolder program_{"shell-palette"};
    HWND frame_ = nullptr;
};

TEST_F(GamePaletteAtRunTime, TheToolWindowShowsItsPicturesInTheirOwnColours) {
    ASSERT_NE(GetGamePalette(), nullptr) << "the frame's creation ends with the game palettes loaded";
    const RGBQUAD slate = GetGameColorTable()[100];
    EXPECT_EQ(slate.rgbRed, GamePalette()[100].r) << "the colours of ter32.bmp";
    ResetSystemPalette(); // as the start-up does before it loads the map bitmaps
    RegisterToolWindowClass(nullptr);
    HWND tool = CreateToolWindow(frame_);
    ASSERT_NE(tool, nullptr);
    UpdateWindow(tool);
    DrainQueue();
    // The background everywhere but under the phase icon and the turn.
    EXPECT_EQ(PixelsUnlikeThePicture(tool, 8100, RECT{38, 4, 148, 22}), 0);
    EXPECT_EQ(PixelsUnlikeThePicture(GetDlgItem(tool, IDC_TOOL_NEXTSITE), 8201), 0) << "a button's normal picture";
    EnableToolButtons(0);
    DrainQueue();
    EXPECT_EQ(PixelsUnlikeThePicture(GetDlgItem(tool, IDC_TOOL_HQ), 8236), 0) << "a button's disabled picture";
    DestroyWindow(tool);
    DestroyWindow(frame_);
    EXPECT_EQ(GetGamePalette(), nullptr) << "deleted with the frame";
}

} // namespace
