// The map view frame in a running game, through its messages: the composed back buffer, scroll
// bars and keys, the snap to whole cells, the zoom and the right press that cancels a step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "display/back_buffer.h"
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_state.h"
#include "rules/map_view.h"
#include "rules/message_line.h"
#include "shell/main_command_ids.h"
#include "support/map_view_game.h"

namespace {

// Sends messages to the view frame, its canvas and the main frame of a running game, then reads
// back the view geometry, the cell size or the pixels. The fixture begins a new game for each
// test, so origins and zoom are set by the test itself. Pixel checks compare a hex in the back
// buffer with the same hex in the whole-map image, which carries no parties. Pump dispatches
// whatever is queued, so that work left in the queue is done before the checks.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// Pixel (x, y) of the back buffer, y counted from the top.
int BackPixel(int x, int y) {
    const BITMAPINFOHEADER* h = GetBackBufferHeader();
    // Each row of 8-bit pixels is padded to a multiple of four bytes: a width of 613 gives a
    // stride of 616.
    const int stride = (h->biWidth + 3) & ~3;
    // A negative height means the top row is stored first. With a positive height the bottom row
    // comes first, so for 400 rows y = 0 is stored row 399.
    const int row = h->biHeight < 0 ? y : std::abs(h->biHeight) - 1 - y;
    return GetBackBufferBits()[row * stride + x];
}

// Counts the pixels of map hex (x, y)'s square that differ between the back buffer and the
// whole-map image.
int DifferingPixels(int x, int y) {
    const PackedDib* image = GetWholeMapImage();
    const int s = GetViewCellSize();
    int vx = 0;
    int vy = 0;
    // The hex has two positions: vx, vy in the view, which depend on the scroll origin, and mx, my
    // in the image of the whole map. Neither buffer read is checked against its bounds, so the
    // hex's whole square must be in view.
    HexToViewPixel(x, y, &vx, &vy);
    int mx = 0;
    int my = 0;
    HexTopLeft(s, x, y, &mx, &my);
    const int stride = image->Stride();
    int differ = 0;
    for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx) {
            const int row = image->Height() - 1 - (my + dy);
            differ += BackPixel(vx + dx, vy + dy) != image->Bits()[row * stride + mx + dx];
        }
    return differ;
}

class MapViewFrame : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can rely on a game
    // that has begun.
    void SetUp() override { ASSERT_TRUE(game_.Begun()); }
    MapViewGame game_;
};

TEST_F(MapViewFrame, TheBackBufferShowsTheMapWithThePartiesOverIt) {
    const uint16_t party = MapViewGame::FirstBlueParty();
    const int x = GetPartyTable()[party].x;
    const int y = GetPartyTable()[party].y;
    // Scrolls the party's hex into view first, as its pixels can be compared only there.
    CenterViewOnHex(x, y, 1);
    EXPECT_GT(DifferingPixels(x, y), 20) << "the party icon over its hex";
    // An empty hex in view shows the map image as it is.
    for (int ey = GetViewGeometry().originRow; ey < GetViewGeometry().originRow + 6; ++ey)
        for (int ex = GetViewGeometry().originColumn; ex < GetViewGeometry().originColumn + 6; ++ex) {
            const CellRecord& cell = GetCellTable()[ey * kMapGrid + ex];
            // Cells with a party or with a siteOwner other than 5 are passed over; what remains
            // has to match the map image pixel for pixel.
            if (cell.party != kNoIndex || cell.siteOwner != 5) continue;
            EXPECT_EQ(DifferingPixels(ex, ey), 0) << ex << "," << ey;
            return;
        }
    // Reached when the 6 x 6 search finds no such cell; without it the test would pass with the
    // second half unchecked.
    ADD_FAILURE() << "no empty hex near the origin";
}

TEST_F(MapViewFrame, ScrollBarsAndArrowKeysMoveTheOriginTwoHexesAtATime) {
    HWND frame = GetViewFrame();
    SetViewOrigin(0, 0);
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so on the horizontal bar it means one step
    // to the right, from column 0 to 2.
    SendMessage(frame, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetViewGeometry().originColumn, 2);
    SendMessage(frame, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
    EXPECT_EQ(GetViewGeometry().originRow, 6) << "the thumb's odd part is dropped";
    SendMessage(frame, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
    EXPECT_EQ(GetViewGeometry().originRow, 6) << "tracking does not scroll";
    // A click gives the canvas the focus; its arrow keys still reach the frame.
    SendMessage(GetViewCanvas(), WM_KEYDOWN, VK_RIGHT, 0);
    SendMessage(GetViewCanvas(), WM_KEYDOWN, VK_DOWN, 0);
    // The keys went to the canvas, not the frame, so the queue is emptied before the origin is
    // read: column 2 + 2 = 4, row 6 + 2 = 8.
    Pump();
    EXPECT_EQ(GetViewGeometry().originColumn, 4);
    EXPECT_EQ(GetViewGeometry().originRow, 8);
    // The bars' range ends at the maximum origin.
    SendMessage(frame, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 200), 0);
    EXPECT_EQ(GetViewGeometry().originColumn, GetViewGeometry().maxOriginColumn);
}

TEST_F(MapViewFrame, ResizingSnapsTheFrameToWholeCells) {
    HWND frame = GetViewFrame();
    // An outer size that fits no whole number of cells. Eighteen columns, for example, need a
    // client width of 18 * 32 + 16 = 592, and eighteen rows a height of 18 * 24 + 8 = 440.
    MoveWindow(frame, 0, 0, 613, 517, TRUE);
    RECT client{};
    GetClientRect(GetViewCanvas(), &client);
    const ViewGeometry& g = GetViewGeometry();
    EXPECT_EQ(g.visibleColumns % 2, 0);
    EXPECT_EQ(g.visibleRows % 2, 0);
    EXPECT_EQ(client.right, g.visibleColumns * 32 + 16) << "whole columns and the odd rows' half cell";
    EXPECT_EQ(client.bottom, g.visibleRows * 24 + 8) << "whole rows and the corner band";

    // Larger than the MDI client: it stays inside, scroll bars and labels on screen.
    MoveWindow(frame, 0, 0, 5000, 5000, TRUE);
    RECT mdi{};
    GetClientRect(GetParent(frame), &mdi);
    RECT place{};
    GetWindowRect(frame, &place);
    // GetWindowRect answers in screen coordinates, so width and height are compared, not edges;
    // the client rectangle starts at 0, which makes its right and bottom the size.
    EXPECT_LE(place.right - place.left, mdi.right);
    EXPECT_LE(place.bottom - place.top, mdi.bottom);
    EXPECT_EQ(GetViewGeometry().visibleRows % 2, 0);
}

TEST_F(MapViewFrame, TheZoomCommandSwitchesTheCellSizeAndBack) {
    // The command goes to the main frame, not to the view frame, and the same command switches
    // back. The image is 64 cells plus half a cell wide: 1032 pixels at size 16, 2064 at size 32.
    SendMessage(game_.Frame(), WM_COMMAND, IDM_ZOOM, 0);
    EXPECT_EQ(GetViewCellSize(), 16);
    EXPECT_EQ(GetWholeMapImage()->Width(), 64 * 16 + 8);
    // The origin has to stay even and within the maximum that belongs to the new cell size.
    EXPECT_EQ(GetViewGeometry().originColumn % 2, 0);
    EXPECT_LE(GetViewGeometry().originColumn, GetViewGeometry().maxOriginColumn);
    SendMessage(game_.Frame(), WM_COMMAND, IDM_ZOOM, 0);
    EXPECT_EQ(GetViewCellSize(), 32);
    EXPECT_EQ(GetWholeMapImage()->Width(), 64 * 32 + 16);
}

TEST_F(MapViewFrame, ARightPressStartsADragAndCancelsTheStep) {
    const uint16_t party = MapViewGame::FirstBlueParty();
    MapViewGame::ClickHex(GetPartyTable()[party].x, GetPartyTable()[party].y);
    ASSERT_EQ(GetCommandState().selection, uint32_t{kSelectParty});
    // Starts away from the map's edges, so the drag has room to move the origin both ways.
    SetViewOrigin(10, 10);
    HWND canvas = GetViewCanvas();
    SendMessage(canvas, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 200));
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectNothing}) << "one cancel step";
    // 40 px are 1.25 columns of 32 px, yet the origin goes from 10 to 12, because it moves in
    // steps of two.
    SendMessage(canvas, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(160, 200));
    EXPECT_EQ(GetViewGeometry().originColumn, 12) << "the hand moved 40 px left: the view moves right";
    SendMessage(canvas, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(160, 240));
    EXPECT_EQ(GetViewGeometry().originRow, 8);
    SendMessage(canvas, WM_RBUTTONUP, 0, MAKELPARAM(160, 240));
    // A move without the button, far from the last point, would shift the view if the drag were
    // still on.
    SendMessage(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(GetViewGeometry().originColumn, 12) << "after the release nothing scrolls";
}

} // namespace

namespace {

TEST_F(MapViewFrame, TheMessageLineKeepsItsTextInCp932AndItsColour) {
    // The text goes in as UTF-8 and is kept in CP932, so the expected value has to be converted
    // before comparing.
    SetMessageLine("敵部隊を発見", 2);
    EXPECT_EQ(std::string(GetMessageLineText()), Utf8ToCp932("敵部隊を発見"));
    EXPECT_EQ(GetMessageLineColour(), 2);
    // A null text leaves a single blank, not an empty line.
    SetMessageLine(nullptr, 0);
    EXPECT_EQ(std::string(GetMessageLineText()), " ");
}

TEST_F(MapViewFrame, ANewTitleShowsOnTheOpenFrameAtOnce) {
    // Unlike the message line, the title is handed over already in CP932.
    const std::string title = Utf8ToCp932("四国大戦 - 保存.zoz"); // as after a game's first save
    SetViewFrameTitle(title.c_str());
    char shown[128] = "";
    GetWindowText(GetViewFrame(), shown, sizeof shown);
    EXPECT_EQ(std::string(shown), title);
}

} // namespace
