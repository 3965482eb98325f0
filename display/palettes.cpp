/*
 * Keeps two colour tables and one logical palette in a single static state. Loading drops the old
 * palette, fills the game table from a picture and then builds the new palette from that table, so
 * the table has to be filled first. Drawing code selects the current palette into its DC, and
 * nation colours are indices into it.
 */
#include "display/palettes.h"

#include "display/dib_image.h"
#include "model/program_folder.h"
#include "platform/dc.h"
#include "platform/palette.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

struct PaletteState {
    std::array<RGBQUAD, 256> game{};
    std::array<RGBQUAD, 256> miniMap{};
    std::array<PALETTEENTRY, 256> entries{};
    HPALETTE palette = nullptr;
};

PaletteState& State() {
    static PaletteState s;
    return s;
}

void FillTable(std::array<RGBQUAD, 256>& table, const std::string& path) {
    table.fill(RGBQUAD{0, 0, 0, 0});
    DibImage image(path.c_str());
    image.GetPaletteEntries(0, 255, table.data());
}

constexpr int kNationIndex[8] = {0, 252, 249, 108, 242, 248, 247, 255};

} // namespace

// The system's own entries at both ends get no flag. PC_NOCOLLAPSE gives the others their own
// system slots, and PC_RESERVED on 64 to 71 lets those eight be animated.
BYTE GamePaletteFlags(int index) {
    if (index < 10 || index >= 246) return 0;
    if (index >= 64 && index <= 71) return PC_NOCOLLAPSE | PC_RESERVED;
    return PC_NOCOLLAPSE;
}

void LoadGamePalettes(HWND window) {
    PaletteState& s = State();
    DeleteGamePalette();
    s.entries.fill(PALETTEENTRY{0, 0, 0, 0});
    FillTable(s.game, MakeProgramPath("ter32.bmp"));
    CreateGamePalette(window);
    FillTable(s.miniMap, MakeProgramPath("news.bmp"));
}

void LoadGamePaletteFile(HWND window, const char* path) {
    PaletteState& s = State();
    DeleteGamePalette();
    s.entries.fill(PALETTEENTRY{0, 0, 0, 0});
    FillTable(s.game, path != nullptr ? path : "");
    CreateGamePalette(window);
}

void CreateGamePalette(HWND window) {
    PaletteState& s = State();
    HDC dc = GetDC(window);
    if (dc == nullptr) return;
    std::vector<uint8_t> block(4 + 256 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = s.game[static_cast<size_t>(i)];
        lp->palPalEntry[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    SetSystemPaletteUse(dc, SYSPAL_NOSTATIC);
    SetSystemPaletteUse(dc, SYSPAL_STATIC);
    // The static colours replace the picture's entries 0 to 9 and 246 to 255 in the palette; the
    // game table keeps the picture's values.
    GetSystemPaletteEntries(dc, 0, 10, lp->palPalEntry);
    GetSystemPaletteEntries(dc, 246, 10, lp->palPalEntry + 246);
    for (int i = 0; i < 256; ++i) lp->palPalEntry[i].peFlags = GamePaletteFlags(i);
    std::memcpy(s.entries.data(), lp->palPalEntry, 256 * sizeof(PALETTEENTRY));
    HPALETTE fresh = CreatePalette(lp);
    // The new palette is selected before the old one is deleted, so the DC does not still hold the
    // old handle at that moment.
    SelectPalette(dc, fresh, FALSE);
    if (s.palette != nullptr) DeleteObject(s.palette);
    s.palette = fresh;
    RealizePalette(dc);
    ReleaseDC(window, dc);
}

int DeleteGamePalette() {
    PaletteState& s = State();
    if (s.palette == nullptr) return 0;
    DeleteObject(s.palette);
    s.palette = nullptr;
    return 1;
}

int SelectGamePalette(HDC dc) {
    HPALETTE p = State().palette;
    if (dc == nullptr || p == nullptr) return 0;
    if (SelectPalette(dc, p, FALSE) == nullptr) return 0;
    // Realising may change no entries and still succeed; just GDI_ERROR counts as failure.
    return RealizePalette(dc) == GDI_ERROR ? 0 : 1;
}

int RealizeGamePalette(HDC dc) { return SelectGamePalette(dc); }

HPALETTE GetGamePalette() { return State().palette; }

const RGBQUAD* GetGameColorTable() { return State().game.data(); }

const RGBQUAD* GetMiniMapColorTable() { return State().miniMap.data(); }

void ResetSystemPalette() {
    std::vector<uint8_t> block(4 + 256 * sizeof(PALETTEENTRY), 0);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    // Without PC_NOCOLLAPSE the equal black entries would be mapped to one existing black and
    // leave the other slots unchanged.
    for (int i = 0; i < 256; ++i) lp->palPalEntry[i].peFlags = PC_NOCOLLAPSE;
    HPALETTE black = CreatePalette(lp);
    HDC screen = GetDC(nullptr);
    HPALETTE previous = SelectPalette(screen, black, FALSE);
    RealizePalette(screen);
    if (previous != nullptr) SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    DeleteObject(black);
}

// The index is resolved by the palette selected in the DC, so the game palette must be selected
// there. Number 2 gives index 249; numbers 3 and 4 (108 and 242) lie among the game colours.
COLORREF GetNationColor(int number) {
    if (number < 0 || number > 7) return PALETTEINDEX(0);
    return PALETTEINDEX(kNationIndex[number]);
}
