// The command window offscreen: its buttons at the table's places, the framed background, the
// picture row each state draws, the tooltips, placement beside the hex, and presses by click,
// by the orders and by a right click reaching the same command state.
#include "rules/dialogs/command_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "display/dib_image.h"
#include "display/palettes.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"
#include "platform/window_object.h"
#include "platform/window_surface.h"
#include "rules/command_buttons.h"
#include "rules/command_state.h"
#include "rules/command_window_display.h"
#include "rules/flow_flags.h"
#include "rules/move_state.h"
#include "rules/orders.h"
#include "tests/rules/dialogs/window_seams.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

namespace {

// Eleven cells of 22 pixels across give 242, and three rows of 22 give 66. WriteTestPicture builds
// a file of this size and the last test holds the game's picture to it.
constexpr int kPictureWidth = 242;
constexpr int kPictureHeight = 66;
constexpr QRgb kBackground = 0xFFC828B4; // the colour the test picture gives index 235

// The test picture's colour of button column n, row r (0 normal, 1 highlighted, 2 disabled).
int PictureIndex(int n, int row) { return 20 + n * 3 + row; }
// The cells use indexes 20 to 52, over which the red part index * 4 runs from 80 to 208 without
// wrapping, so no two cells share a colour. Index 20 gives red 80, green 195 and blue 140 + 40 =
// 180. Past index 85 the green part goes negative and qRgb keeps its low eight bits, but no cell
// uses those entries.
QRgb PictureColor(int index) {
    return qRgb(index * 4 % 256, 255 - index * 3, (index * 7) % 200 + 40);
}

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// An 8-bit picture of the button strip's size: every 22 x 22 cell filled with its own index,
// whose colour tells which column and row a button drew.
void WriteTestPicture(const std::string& path) {
    // BMP rows are padded to a multiple of four bytes: (242 + 3) & ~3 = 244.
    const uint32_t stride = (kPictureWidth + 3) & ~3u;
    // The pixels follow the file header, the info header and 256 palette entries of four bytes: 14
    // + 40 + 1024 = 1078.
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + stride * kPictureHeight);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, kPictureWidth);
    // A positive height means rows stored from the bottom up, which is why the pixel loop counts y
    // down.
    Put32(b, kPictureHeight);
    Put16(b, 1);
    Put16(b, 8);
    // In order: no compression, 244 * 66 = 16104 bytes of pixels, the two resolutions in pixels
    // per metre, 256 palette entries in use, and 0 for all of them being important.
    for (uint32_t v : {0u, stride * kPictureHeight, 2835u, 2835u, 256u, 0u}) Put32(b, v);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i == kCommandBackgroundIndex ? kBackground : PictureColor(i);
        b.push_back(static_cast<uint8_t>(qBlue(c)));
        b.push_back(static_cast<uint8_t>(qGreen(c)));
        b.push_back(static_cast<uint8_t>(qRed(c)));
        b.push_back(0);
    }
    for (int y = kPictureHeight - 1; y >= 0; --y) {
        for (uint32_t x = 0; x < stride; ++x) {
            const int n = static_cast<int>(x) / 22;
            // For x = 50 and y = 30 the cell is column 2, row 1, so the index is 20 + 6 + 1 = 27.
            // The two padding bytes would count as a twelfth column and get 0 instead.
            b.push_back(static_cast<uint8_t>(x < kPictureWidth ? PictureIndex(n, y / 22) : 0));
        }
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// Each test gets a tiny map, a folder holding the generated strip, a blank command state and a
// command window not yet shown. Two tests also call TearDown and SetUp themselves for a fresh
// start halfway, so the pair must stay callable again on the same object.
class CommandWindowTest : public TinyMapTest {
  protected:
    void SetUp() override {
        TinyMapTest::SetUp();
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("command-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_ / "bitmaps");
        const std::string picture = (folder_ / "bitmaps" / "8976.bmp").string();
        WriteTestPicture(picture);
        SetResourceFolder(folder_.string());
        // The palette comes from the strip itself, so the file has to be written before this call.
        LoadGamePaletteFile(nullptr, picture.c_str());
        // The static initializer runs once in the process although SetUp runs for each test, so
        // the class is registered a single time.
        static const int registered = RegisterCommandWindowClass(nullptr);
        ASSERT_EQ(registered, 1);
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        GetCommandState() = CommandState{0xFFFF, 5, 255, 255, 255, 255, 255, 255, kSelectNothing, kNoCommand,
                                         0xFFFF, 5, 255, 255, 0};
        SetComputerActing(0);
        SetTargetMarking(0);
        for (int n = 0; n < kCommandButtonCount; ++n) SetButtonState(n, kButtonEnabled);
        window_ = CreateCommandWindow(nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window_);
        // The flag does not belong to the window, so a test that leaves the computer acting would
        // pass it on to the next one.
        SetComputerActing(0);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        TinyMapTest::TearDown();
    }

    HWND Button(int id) const { return GetDlgItem(window_, id); }
    // The alpha byte is forced to 255 because qRgb and kBackground carry it and the comparison
    // covers all 32 bits.
    QRgb Pixel(HWND hwnd, int x, int y) const { return GetWindowSurface(hwnd)->pixel(x, y) | 0xFF000000u; }
    void PaintButton(int id) const {
        // UpdateWindow paints the invalidated button at once, so the surface is current when the
        // caller reads a pixel. The window itself is left alone, as its repaint would recompute
        // the state the test has set.
        InvalidateRect(Button(id), nullptr, FALSE);
        UpdateWindow(Button(id));
    }

    // A tank of nation 1 picked at (2, 2) with an enemy tank beside it, both seen.
    uint16_t PickTankBesideEnemy() {
        // The selection is written directly instead of going through SelectMoveParty. Source and
        // target are the same cell, so the tank has not moved, and the enemy one column away is
        // what keeps the battle button enabled when the states are recomputed. The return value is
        // the tank's party index.
        const uint16_t tank = AddParty(1, kTank, 2, 2);
        AddParty(2, kTank, 3, 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                for (uint16_t& mask : Cell(x, y).sightMask) mask = 0x0F;
        SetSavedStartCell(Cell(2, 2));
        Party(tank).status = kPartyPicked;
        CommandState& cs = GetCommandState();
        cs.actingParty = tank;
        cs.actingNation = 1;
        cs.sourceX = cs.targetX = 2;
        cs.sourceY = cs.targetY = 2;
        cs.selection = kSelectParty;
        return tank;
    }

    std::filesystem::path folder_;
    HWND window_ = nullptr;
};

TEST_F(CommandWindowTest, ElevenOwnerDrawnButtonsAtTheTablesPlacesInATopMostCaptionedPopup) {
    EXPECT_EQ(GetCommandWindow(), window_);
    EXPECT_FALSE(IsWindowVisible(window_));
    RECT client{};
    GetClientRect(window_, &client);
    EXPECT_EQ(client.right, kCommandClientWidth);
    EXPECT_EQ(client.bottom, kCommandClientHeight);
    RECT frame{};
    GetWindowRect(window_, &frame);
    const SIZE size = GetCommandWindowSize();
    EXPECT_EQ(frame.right - frame.left, size.cx);
    EXPECT_EQ(frame.bottom - frame.top, size.cy);
    EXPECT_GT(size.cy, kCommandClientHeight);
    EXPECT_NE(GetWindowLong(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so a check for nonzero would pass
    // with a border alone.
    EXPECT_EQ(GetWindowLong(window_, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
    for (const CommandButtonMapping& row : kCommandButtonMap) {
        SCOPED_TRACE(row.controlId);
        HWND b = Button(row.controlId);
        ASSERT_NE(b, nullptr);
        // The low four bits of a button's style hold its type as one value, not as separate flags.
        EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & 0x0F, BS_OWNERDRAW);
        EXPECT_EQ(GetWindowLong(b, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(DrawButtonProc));
        RECT r{};
        GetWindowRect(b, &r);
        // GetWindowRect answers in screen coordinates while the table holds client coordinates.
        POINT at{r.left, r.top};
        ScreenToClient(window_, &at);
        const CommandButtonRecord& place = GetCommandButton(row.button);
        EXPECT_EQ(at.x, place.x);
        EXPECT_EQ(at.y, place.y);
        EXPECT_EQ(r.right - r.left, 22);
        EXPECT_EQ(r.bottom - r.top, 22);
    }
}

TEST_F(CommandWindowTest, TooltipsCarryTheCommandNames) {
    // Indexed by the button number of a mapping row, not by the row's position in
    // kCommandButtonMap.
    const char* const names[kCommandButtonCount] = {"戦闘", "射撃", "占領",     "変形",     "破壊(爆撃)", "修復",
                                                    "合流", "収納/着陸", "搭載/着艦", "武装交換", "ｷｬﾝｾﾙ"};
    for (const CommandButtonMapping& row : kCommandButtonMap) {
        plat::Window* button = plat::FindWindowObject(Button(row.controlId));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->widget, nullptr);
        EXPECT_EQ(button->widget->toolTip(), QString::fromUtf8(names[row.button])) << row.controlId;
    }
}

TEST_F(CommandWindowTest, PaintFillsIndex235InABlackFrameAndRecomputesTheStates) {
    PickTankBesideEnemy();
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // Set after showing, so that it is the repaint that has to turn it off again.
    SetButtonState(IDC_CMD_LOADOUT - IDC_CMD_BATTLE, kButtonEnabled);
    RepaintCommandWindow();
    // The first three points lie on the frame, at the corner, the right edge and the bottom edge;
    // the next two lie inside it.
    EXPECT_EQ(Pixel(window_, 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(window_, 59, 75), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(window_, 30, 149), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(window_, 2, 2), kBackground);
    EXPECT_EQ(Pixel(window_, 55, 140), kBackground);
    EXPECT_EQ(GetButtonState(IDC_CMD_BATTLE - IDC_CMD_BATTLE), kButtonEnabled);
    EXPECT_EQ(GetButtonState(IDC_CMD_LOADOUT - IDC_CMD_BATTLE), kButtonDisabled);
}

TEST_F(CommandWindowTest, EachStateDrawsItsRowOfThePicture) {
    // A press moves an enabled button to the highlighted row 1, but a disabled one stays on row 2
    // even while the mouse is down.
    struct Case {
        int id;
        uint16_t state;
        bool pressed;
        int row;
    };
    const Case cases[] = {
        {IDC_CMD_BATTLE, kButtonEnabled, false, 0},     {IDC_CMD_FIRE, kButtonHighlighted, false, 1},
        {IDC_CMD_OCCUPY, kButtonDisabled, false, 2},    {IDC_CMD_CANCEL, kButtonEnabled, true, 1},
        {IDC_CMD_LOADOUT, kButtonDisabled, true, 2},
    };
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    for (const Case& c : cases) {
        const int n = c.id - IDC_CMD_BATTLE;
        SetButtonState(n, c.state);
        if (c.pressed) SendMessage(Button(c.id), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
        PaintButton(c.id);
        // The point (11, 11) is in the middle of the 22-pixel button. An enabled battle button has
        // n = 0 and row 0 and must show index 20; any other cell has another colour.
        EXPECT_EQ(Pixel(Button(c.id), 11, 11), PictureColor(PictureIndex(n, c.row))) << c.id;
        // Letting go outside a Windows button is not a click, so the press ends without giving the
        // command.
        if (c.pressed) SendMessage(Button(c.id), WM_LBUTTONUP, 0, MAKELPARAM(-5, -5));
    }
}

TEST_F(CommandWindowTest, ShowingPlacesTheWindowBesideTheTargetHex) {
    PickTankBesideEnemy();
    // The answer has to be in place before the window is shown, because showing is what asks for
    // the position.
    PopupPositionAnswer() = POINT{140, 96};
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    const SIZE size = GetCommandWindowSize();
    // The whole list is compared, so the position must be asked for exactly once, with the target
    // hex and the full window size, caption included.
    EXPECT_EQ(CallsStartingWith("popup position"),
              std::vector<std::string>{"popup position 2,2 " + std::to_string(size.cx) + "x" + std::to_string(size.cy) + " 1"});
    RECT frame{};
    GetWindowRect(window_, &frame);
    EXPECT_EQ(frame.left, 140);
    EXPECT_EQ(frame.top, 96);
    EXPECT_EQ(frame.right - frame.left, size.cx);
}

// A person's click on the battle button and the orders' press of button 1 leave the same state.
TEST_F(CommandWindowTest, AClickAndTheOrdersPressGiveTheSameCommandState) {
    struct Outcome {
        uint32_t pending;
        uint32_t selection;
        int marking;
    };
    Outcome outcomes[2]{};
    for (int way = 0; way < 2; ++way) {
        // The second way starts from a new map, window and command state, so nothing left by the
        // first can make the results agree.
        if (way > 0) {
            TearDown();
            SetUp();
        }
        PickTankBesideEnemy();
        if (way == 0) {
            ShowWindow(window_, SW_SHOWNOACTIVATE);
            // The repaint works out the button states for the picked tank before the click
            // arrives.
            RepaintCommandWindow();
            SendMessage(Button(IDC_CMD_BATTLE), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
            SendMessage(Button(IDC_CMD_BATTLE), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        } else {
            // The window stays hidden here. The press takes 1 for the battle button, which is
            // number 0 among the button states.
            EXPECT_EQ(PressCommandButton(1), 1);
        }
        outcomes[way] = {GetCommandState().pending, GetCommandState().selection, GetTargetMarking()};
    }
    // Checked against a fixed value first, since two ways that both did nothing would also agree.
    EXPECT_EQ(outcomes[0].pending, kBattleCommand);
    EXPECT_EQ(outcomes[1].pending, outcomes[0].pending);
    EXPECT_EQ(outcomes[1].selection, outcomes[0].selection);
    EXPECT_EQ(outcomes[1].marking, outcomes[0].marking);
}

// Occupation by a person's click on its button and by the computer's order of type 3 leave the
// same site and party behind.
TEST_F(CommandWindowTest, AnOccupationByClickAndByOrderEndAlike) {
    struct Outcome {
        uint16_t points, occupier, status, fuel;
        uint32_t selection;
    };
    Outcome outcomes[2]{};
    for (int way = 0; way < 2; ++way) {
        if (way > 0) {
            TearDown();
            SetUp();
        }
        Weapon(kRifles).ability = 0x01;
        // The site and the rifles share the cell (2, 2), so the party can occupy without moving.
        const uint16_t city = AddSite(28, 2, 2, 2);
        const uint16_t rifles = AddParty(1, kRifles, 2, 2);
        Header().phase = 5;
        if (way == 0) {
            ASSERT_EQ(SelectMoveParty(rifles, 2, 2), 1);
            ShowWindow(window_, SW_SHOWNOACTIVATE);
            RepaintCommandWindow();
            // A click on a button that is not enabled would say nothing about occupation, so the
            // test stops here in that case.
            ASSERT_EQ(GetButtonState(IDC_CMD_OCCUPY - IDC_CMD_BATTLE), kButtonEnabled);
            SendMessage(Button(IDC_CMD_OCCUPY), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
            SendMessage(Button(IDC_CMD_OCCUPY), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        } else {
            // The same nation is handed to the computer for the order. Nothing here undoes it:
            // TearDown clears the acting flag and the next SetUp makes the nation a person's
            // again.
            SetNation(1, kControllerComputer);
            SetComputerActing(1);
            OrderRecord order{};
            order.party = rifles;
            order.carrierOfParty = 0xFFFF;
            order.type = kOrderOccupy;
            order.targetX = 2;
            order.targetY = 2;
            order.carrier = 0xFFFF;
            // On failure the message carries the reason CheckOrder gives, or empty text when it
            // gives none.
            ASSERT_EQ(ExecuteOrder(&order), 1) << (CheckOrder(order) ? CheckOrder(order) : "");
        }
        outcomes[way] = {Site(city).occupationPoints, Site(city).occupyingNation, Party(rifles).status, Party(rifles).fuel,
                         GetCommandState().selection};
    }
    // The first result is tied to real effects, under 40 points and nation 1 as occupier, before
    // the second is compared with it.
    EXPECT_LT(outcomes[0].points, 40);
    EXPECT_EQ(outcomes[0].occupier, 1);
    EXPECT_EQ(outcomes[1].points, outcomes[0].points);
    EXPECT_EQ(outcomes[1].occupier, outcomes[0].occupier);
    EXPECT_EQ(outcomes[1].status, outcomes[0].status);
    EXPECT_EQ(outcomes[1].fuel, outcomes[0].fuel);
    EXPECT_EQ(outcomes[0].selection, kSelectNothing);
    EXPECT_EQ(outcomes[1].selection, kSelectNothing);
}

// A right click on the window or on one of its buttons drops the pending command, unless the
// computer is acting.
TEST_F(CommandWindowTest, ARightClickCancelsUnlessTheComputerActs) {
    // Picked once for all the cases, because a right click drops the command but must leave the
    // party selected, as each case checks.
    PickTankBesideEnemy();
    struct Case {
        const char* name;
        bool onButton;
        int computer;
        uint32_t pendingAfter;
    };
    const Case cases[] = {
        {"on the window", false, 0, kNoCommand},
        {"on a button", true, 0, kNoCommand},
        {"while the computer acts", false, 1, kBattleCommand},
        {"on a button while the computer acts", true, 1, kBattleCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, as the one before may have dropped it.
        GetCommandState().pending = kBattleCommand;
        SetComputerActing(c.computer);
        SendMessage(c.onButton ? Button(IDC_CMD_OCCUPY) : window_, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        EXPECT_EQ(GetCommandState().pending, c.pendingAfter);
        EXPECT_EQ(GetCommandState().selection, kSelectParty);
    }
}

// The picture the build draws: eleven columns of three different 22-pixel rows.
TEST(CommandPicture, TheBuiltStripHasThreeDistinctRowsPerButton) {
    // This is the picture in the game's resource folder, not the one WriteTestPicture makes, so no
    // fixture is needed.
    const std::string path = std::string(VELMORA_GAME_DIR) + "/resources/bitmaps/8976.bmp";
    DibImage image(path.c_str());
    // The size is asserted because the reads below depend on it: the last cell ends at pixel (241,
    // 65).
    ASSERT_EQ(image.GetWidth(), kPictureWidth);
    ASSERT_EQ(image.GetHeight(), kPictureHeight);
    EXPECT_EQ(image.GetColorCount(), 256);
    // Collects the 484 palette indexes of one cell, so cells are compared by index and not by
    // colour.
    auto cell = [&](int n, int row) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 22; ++x) pixels.push_back(*image.GetPixelPtr(n * 22 + x, row * 22 + y));
        return pixels;
    };
    for (int n = 0; n < kCommandButtonCount; ++n) {
        EXPECT_NE(cell(n, 0), cell(n, 1)) << n;
        EXPECT_NE(cell(n, 0), cell(n, 2)) << n;
        EXPECT_NE(cell(n, 1), cell(n, 2)) << n;
        // Neighbouring columns must differ too, so a strip that repeats one drawing fails. Column
        // 0 has none before it.
        if (n > 0) {
            EXPECT_NE(cell(n, 0), cell(n - 1, 0)) << n;
        }
    }
}

} // namespace
