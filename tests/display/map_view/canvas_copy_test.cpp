// The canvas copies only what changed in the back buffer: after each kind of change it holds
// exactly what a whole copy of the back buffer gives.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "display/back_buffer.h"
#include "display/canvas_copy.h"
#include "display/map_view.h"
#include "display/map_view_windows.h"
#include "display/palettes.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/palette.h"
#include "platform/window_surface.h"
#include "platform/win_window.h"
#include "rules/map_redraw.h"
#include "shell/main_frame.h"
#include "support/map_view_game.h"
#include "tools/art/bmp_writer.h"
#include "tools/art/game_palette.h"

namespace {

QImage Shown() { return GetWindowSurface(GetViewCanvas())->copy(); }

// What the canvas shows after the whole back buffer is copied onto it again.
QImage WholeCopy() {
    RECT client{};
    GetClientRect(GetViewCanvas(), &client);
    MarkCanvasStale(client);
    InvalidateRect(GetViewCanvas(), nullptr, FALSE);
    UpdateWindow(GetViewCanvas());
    return Shown();
}

// Blue's first party one hex to the right, as a walk leaves the cells.
void WalkFirstParty() {
    const uint16_t party = MapViewGame::FirstBlueParty();
    PartyRecord& p = GetPartyTable()[party];
    GetCellTable()[p.y * kMapGrid + p.x].party = kNoIndex;
    p.x = static_cast<uint16_t>(p.x + 1);
    GetCellTable()[p.y * kMapGrid + p.x].party = party;
    RedrawViewMap();
}

void InvertAHex() {
    HDC dc = GetDC(GetViewCanvas());
    InvertHexMark(dc, 3, 4);
    ReleaseDC(GetViewCanvas(), dc);
}

// The game colours of a picture whose every colour is the game's own turned darker.
void ChangePalette() {
    PALETTEENTRY before[256];
    GetPaletteEntries(GetGamePalette(), 0, 256, before);
    std::array<ArtColor, 256> darker = GamePalette();
    for (ArtColor& c : darker) c = ArtColor{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)};
    const std::string path = (std::filesystem::temp_directory_path() / "canvas-copy-darker.bmp").string();
    ASSERT_TRUE(WriteBmp8(path, ArtImage(16, 16), darker, nullptr));
    LoadGamePaletteFile(GetMainFrame(), path.c_str());
    std::filesystem::remove(path);
    PALETTEENTRY after[256];
    GetPaletteEntries(GetGamePalette(), 0, 256, after);
    ASSERT_NE(std::memcmp(before, after, sizeof before), 0);
    RedrawViewMap();
}

TEST(CanvasCopy, AfterEachChangeTheCanvasHoldsWhatAWholeCopyGives) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"nothing", [] { RedrawViewMap(); }},
        {"a party walks a hex", WalkFirstParty},
        {"the view scrolls", [] { SetViewOrigin(5, 3); }},
        {"a hex is inverted on the canvas DC", InvertAHex},
        {"the hex is inverted back and repainted", [] { InvertAHex(); RepaintViewHex(3, 4); }},
        {"the game palette changes", ChangePalette},
    };
    for (const auto& c : cases) {
        const QImage before = Shown();
        c.make();
        const QImage after = Shown();
        EXPECT_EQ(after, WholeCopy()) << c.change;
        if (std::string(c.change) != "nothing") {
            EXPECT_NE(after, before) << c.change << " shows on the canvas";
        }
    }
}

} // namespace
