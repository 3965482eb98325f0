#include "tools/pictures/shell_pictures.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "display/dib_image.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "tools/art/game_palette.h"
#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kButtonWidth = 72;
constexpr int kWideButtonWidth = 144;
constexpr int kHqButtonWidth = 48;
constexpr int kButtonHeight = 20;
constexpr int kSmallLabelHeight = 10;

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
            const int quarter = (x < 16 ? 0 : 1) + (y < 16 ? 0 : 2);
            image.At(x, y) = static_cast<uint8_t>(nation_colors[quarter]);
        }
    }
    image.Fill(14, 4, 4, 24, static_cast<uint8_t>(kArtGameWhite));
    image.Fill(4, 14, 24, 4, static_cast<uint8_t>(kArtGameWhite));
    return image;
}

} // namespace

std::map<int, ArtImage> DrawShellPictures() {
    // Buttons 3100 to 3114 in order; 3113 ends the phase, 3114 is its production-phase set.
    const char* const labels[15] = {"次の部隊", "次の建物", "部隊表",   "陣営情報", "状況表",
                                    "ブリーフィング", "ＨＱマップ", "ズーム＋", "ズーム－", "選択部隊",
                                    "選択地形", "兵器性能", "地形情報", "ゲームフェイズ終了", "生産フェイズ終了"};
    std::map<int, ArtImage> pictures;
    for (int i = 0; i < 15; ++i) {
        const int width = i >= 13 ? kWideButtonWidth : kButtonWidth;
        pictures.emplace(8200 + i, DrawButtonFace(width, kButtonHeight, labels[i], ButtonFace::kNormal));
        pictures.emplace(8215 + i, DrawButtonFace(width, kButtonHeight, labels[i], ButtonFace::kPressed));
        pictures.emplace(8230 + i, DrawButtonFace(width, kButtonHeight, labels[i], ButtonFace::kDisabled));
    }
    // The HQ map's mode buttons 3150 to 3152 (terrain, sites, parties): 8245 + mode normal,
    // 8248 + mode pressed, 8251 + mode disabled.
    const char* const hqLabels[3] = {"地形", "建物", "部隊"};
    for (int i = 0; i < 3; ++i) {
        pictures.emplace(8245 + i, DrawButtonFace(kHqButtonWidth, kButtonHeight, hqLabels[i], ButtonFace::kNormal));
        pictures.emplace(8248 + i, DrawButtonFace(kHqButtonWidth, kButtonHeight, hqLabels[i], ButtonFace::kPressed));
        pictures.emplace(8251 + i, DrawButtonFace(kHqButtonWidth, kButtonHeight, hqLabels[i], ButtonFace::kDisabled));
    }
    pictures.emplace(8100, ToolBackground());
    pictures.emplace(136, PhaseIcons());
    pictures.emplace(155, BlankHex());
    pictures.emplace(9000, Emblem());
    return pictures;
}
