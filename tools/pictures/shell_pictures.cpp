/*
 * Paints the shell's buttons, tool panel, phase icons, blank hex and emblem in memory and hands
 * them over keyed by bitmap resource number. Shapes are filled directly with palette indices,
 * while text goes through a scratch bitmap first, because the program's text drawing works on a
 * DibImage and not on an ArtImage. The two public helpers forward to the same colour search and
 * label drawing that are used here, so other pictures match.
 */
#include "tools/pictures/shell_pictures.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "display/dib_image.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "tools/art/game_palette.h"

namespace {

constexpr int kButtonWidth = 72;
constexpr int kWideButtonWidth = 144;
constexpr int kHqButtonWidth = 48;
constexpr int kButtonHeight = 20;
constexpr int kLabelHeight = 12;
constexpr int kSmallLabelHeight = 10;

// The game colour nearest to a colour (index 255 is left out: the game colour table holds black there).
uint8_t Nearest(int r, int g, int b) {
    const auto& palette = GamePalette();
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 255; ++i) {
        const long dr = palette[static_cast<size_t>(i)].r - r;
        const long dg = palette[static_cast<size_t>(i)].g - g;
        const long db = palette[static_cast<size_t>(i)].b - b;
        const long d = dr * dr + dg * dg + db * db;
        // The comparison is strict, so of two equally near colours the lower index wins; -1 marks
        // that nothing has been measured yet.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

std::array<RGBQUAD, 256> ColorTable() {
    std::array<RGBQUAD, 256> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const ArtColor c = GamePalette()[i];
        // RGBQUAD stores blue first, so the channels are listed in reverse; in r, g, b order red
        // and blue would be swapped.
        table[i] = {c.b, c.g, c.r, 0};
    }
    return table;
}

// Characters of a UTF-8 text.
int CountCharacters(const char* utf8) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a kana of three bytes
    // counts once.
    for (const char* p = utf8; *p; ++p) count += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return count;
}

// A CP932 label drawn into the rectangle through the program's own text drawing.
void DrawLabel(ArtImage& image, const char* utf8, RECT box, int height, UINT format, int r, int g, int b) {
    const std::array<RGBQUAD, 256> table = ColorTable();
    DibImage dib(nullptr, image.width, image.height, table.data());
    if (!dib.IsValid()) return;
    // The scratch bitmap starts filled with this index, and whatever differs from it after the
    // drawing counts as text. Only those pixels reach the image, so the background painted earlier
    // stays, and they all get the one ink index.
    constexpr uint8_t kHole = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) *dib.GetPixelPtr(x, y) = kHole;
    }
    const std::string text = Utf8ToCp932(utf8);
    DrawTextInRectOnDib(nullptr, &dib, box.left, box.top, box.right, box.bottom, text.c_str(), height, 1, RGB(r, g, b),
                        format);
    const uint8_t ink = Nearest(r, g, b);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (*dib.GetPixelPtr(x, y) != kHole) image.At(x, y) = ink;
        }
    }
}

enum class Face { kNormal, kPressed, kDisabled };

ArtImage Button(int width, const char* label, Face face) {
    const uint8_t body = face == Face::kPressed ? Nearest(168, 172, 180) : Nearest(204, 206, 212);
    const uint8_t light = static_cast<uint8_t>(kArtGameWhite);
    const uint8_t dark = Nearest(88, 90, 98);
    ArtImage image(width, kButtonHeight, body);
    const uint8_t top = face == Face::kPressed ? dark : light;
    const uint8_t bottom = face == Face::kPressed ? light : dark;
    image.Fill(0, 0, width, 2, top);
    image.Fill(0, 0, 2, kButtonHeight, top);
    image.Fill(0, kButtonHeight - 2, width, 2, bottom);
    image.Fill(width - 2, 0, 2, kButtonHeight, bottom);
    // These lines go on last and cover the outermost rows, leaving one pixel of the two-pixel edge
    // colour visible at the top and at the bottom.
    image.Fill(0, 0, width, 1, dark);
    image.Fill(0, kButtonHeight - 1, width, 1, Nearest(24, 24, 32));
    // A label that does not fit at 12 pixels per character is drawn smaller.
    const int height = CountCharacters(label) * kLabelHeight <= width - 6 ? kLabelHeight : kSmallLabelHeight;
    const int shift = face == Face::kPressed ? 1 : 0;
    const RECT box{shift, shift, width + shift, kButtonHeight + shift};
    if (face == Face::kDisabled) {
        // The light copy lies one pixel right and down and must be drawn first, so that the grey
        // text covers it and only an engraved rim shows.
        DrawLabel(image, label, {1, 1, width + 1, kButtonHeight + 1}, height, DT_CENTER, 250, 250, 250);
        DrawLabel(image, label, box, height, DT_CENTER, 140, 140, 144);
    } else {
        DrawLabel(image, label, box, height, DT_CENTER, 16, 16, 24);
    }
    return image;
}

// The tool window's background: a dark panel with a light field for the turn and a frame for
// the phase icon.
ArtImage ToolBackground() {
    ArtImage image(152, 176, Nearest(64, 72, 92));
    image.Fill(4, 2, 108, 20, Nearest(226, 226, 214));
    image.Fill(115, 3, 34, 18, Nearest(24, 24, 32));
    DrawLabel(image, "ターン", {7, 2, 40, 22}, kSmallLabelHeight, DT_LEFT, 40, 40, 60);
    return image;
}

// Phase icons: per nation a block of five 32 x 16 icons in the nation's colour, each with its
// own mark: turn start (dot), unused, morale and supply (cross), phases 3 to 6 (arrow),
// munition flight (diamond).
ArtImage PhaseIcons() {
    ArtImage image(640, 16, 0);
    const int nation_colors[4] = {kArtBlue, kArtRed, kArtGreen, kArtYellow};
    const uint8_t mark = static_cast<uint8_t>(kArtGameWhite);
    const uint8_t dark = Nearest(24, 24, 32);
    for (int n = 0; n < 4; ++n) {
        for (int c = 0; c < 5; ++c) {
            // A nation takes 5 * 32 = 160 pixels, so nation 2, column 3 starts at 320 + 96 = 416.
            const int x0 = n * 160 + c * 32;
            image.Fill(x0, 0, 32, 16, static_cast<uint8_t>(nation_colors[n]));
            image.Fill(x0, 15, 32, 1, dark);
            image.Fill(x0 + 31, 0, 1, 16, dark);
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const int dx = x - 16;
                    const int dy = y - 8;
                    bool on = false;
                    if (c == 0) on = dx * dx + dy * dy <= 16;
                    if (c == 2) on = (std::abs(dx) <= 1 && std::abs(dy) <= 5) || (std::abs(dy) <= 1 && std::abs(dx) <= 5);
                    // The shaft is three rows high up to dx = 2; the head starts at dx = 3 with
                    // five pixels either side of the middle row and narrows to a single pixel at
                    // dx = 8.
                    if (c == 3) on = (dy >= -1 && dy <= 1 && dx >= -8 && dx <= 2) || (dx > 2 && std::abs(dy) <= 6 - (dx - 2));
                    if (c == 4) on = std::abs(dx) + std::abs(dy) * 2 <= 10;
                    if (on) image.At(x0 + x, y) = mark;
                }
            }
        }
    }
    return image;
}

// A plain pointed-top hex of 32 x 32 with index 0 in the corners.
bool InsideHex(int x, int y) {
    // Doubling x keeps the centre of 15.5 in whole numbers. Row 0 allows dx up to 3, which is x =
    // 14 to 17, and each further row adds two pixels per side until row 7 is full width. A row of
    // -1 or 32 gives a limit of -1 and is outside, which the neighbour tests in BlankHex rely on.
    const int dx = std::abs(2 * x - 31);
    if (y < 8) return dx <= 4 * y + 3;
    if (y > 23) return dx <= 4 * (31 - y) + 3;
    return true;
}

ArtImage BlankHex() {
    ArtImage image(32, 32, 0);
    const uint8_t ground = Nearest(150, 190, 110);
    const uint8_t edge = Nearest(60, 90, 40);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!InsideHex(x, y)) continue;
            const bool border = !InsideHex(x - 1, y) || !InsideHex(x + 1, y) || !InsideHex(x, y - 1) || !InsideHex(x, y + 1);
            image.At(x, y) = border ? edge : ground;
        }
    }
    return image;
}

// The program's emblem: a hex in the four nations' colours on a navy ground.
ArtImage Emblem() {
    ArtImage image(32, 32, Nearest(20, 28, 64));
    const int nation_colors[4] = {kArtBlue, kArtRed, kArtGreen, kArtYellow};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!InsideHex(x, y)) continue;
            // The quarters count left to right, then down: x = 20, y = 5 gives 1, the red one.
            const int quarter = (x < 16 ? 0 : 1) + (y < 16 ? 0 : 2);
            image.At(x, y) = static_cast<uint8_t>(nation_colors[quarter]);
        }
    }
    image.Fill(14, 4, 4, 24, static_cast<uint8_t>(kArtGameWhite));
    image.Fill(4, 14, 24, 4, static_cast<uint8_t>(kArtGameWhite));
    return image;
}

} // namespace

uint8_t NearestGameColor(int r, int g, int b) { return Nearest(r, g, b); }

void DrawPictureLabel(ArtImage& image, const char* utf8, RECT box, int height, UINT format, int r, int g, int b) {
    DrawLabel(image, utf8, box, height, format, r, g, b);
}

std::map<int, ArtImage> DrawShellPictures() {
    // Buttons 3100 to 3114 in order; 3113 ends the phase, 3114 is its production-phase set.
    const char* const labels[15] = {"次の部隊", "次の建物", "部隊表",   "陣営情報", "状況表",
                                    "ブリーフィング", "ＨＱマップ", "ズーム＋", "ズーム－", "選択部隊",
                                    "選択地形", "兵器性能", "地形情報", "ゲームフェイズ終了", "生産フェイズ終了"};
    std::map<int, ArtImage> pictures;
    for (int i = 0; i < 15; ++i) {
        const int width = i >= 13 ? kWideButtonWidth : kButtonWidth;
        // The faces lie 15 numbers apart, so button 13 becomes 8213, 8228 and 8243. emplace keeps
        // the first entry of a number, so ranges that overlap would silently lose the later
        // picture.
        pictures.emplace(8200 + i, Button(width, labels[i], Face::kNormal));
        pictures.emplace(8215 + i, Button(width, labels[i], Face::kPressed));
        pictures.emplace(8230 + i, Button(width, labels[i], Face::kDisabled));
    }
    // The HQ map's mode buttons 3150 to 3152 (terrain, sites, parties): 8245 + mode normal,
    // 8248 + mode pressed, 8251 + mode disabled.
    const char* const hqLabels[3] = {"地形", "建物", "部隊"};
    for (int i = 0; i < 3; ++i) {
        pictures.emplace(8245 + i, Button(kHqButtonWidth, hqLabels[i], Face::kNormal));
        pictures.emplace(8248 + i, Button(kHqButtonWidth, hqLabels[i], Face::kPressed));
        pictures.emplace(8251 + i, Button(kHqButtonWidth, hqLabels[i], Face::kDisabled));
    }
    pictures.emplace(8100, ToolBackground());
    pictures.emplace(136, PhaseIcons());
    pictures.emplace(155, BlankHex());
    pictures.emplace(9000, Emblem());
    return pictures;
}
