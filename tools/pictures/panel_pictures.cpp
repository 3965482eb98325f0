#include "tools/pictures/panel_pictures.h"

#include <algorithm>
#include <string>

#include "platform/codec/cp932.h"

#include "tools/art/game_palette.h"
#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kHeaderHeight = 20;
constexpr int kCodeButtonWidth = 48;
constexpr int kCodeButtonHeight = 16;

// The sort column's cell: a sunken face in the table's selection blue, so the sort column reads
// at a glance.
ArtImage SortCell(int width, const char* label) {
    ArtImage image = DrawButtonFace(width, kHeaderHeight, label, ButtonFace::kPressed);
    const uint8_t blue = Nearest(150, 224, 255);
    for (int y = 2; y < kHeaderHeight - 2; ++y)
        for (int x = 2; x < width - 2; ++x)
            if (image.At(x, y) == Nearest(168, 172, 180)) image.At(x, y) = blue;
    return image;
}

// A framed field for a value: white inside, dark edge.
void Field(ArtImage& image, int left, int top, int right, int bottom) {
    const uint8_t edge = Nearest(120, 124, 136);
    image.Fill(left, top, right - left, bottom - top, static_cast<uint8_t>(kArtGameWhite));
    image.Fill(left, top, right - left, 1, edge);
    image.Fill(left, bottom - 1, right - left, 1, edge);
    image.Fill(left, top, 1, bottom - top, edge);
    image.Fill(right - 1, top, 1, bottom - top, edge);
}

void Label(ArtImage& image, const char* text, int left, int top, int right, int bottom, UINT format = DT_LEFT) {
    DrawLabel(image, text, {left, top, right, bottom}, 12, format, 30, 40, 70);
}

// The details pages: the party details page 8809 (489 x 436) and the weapon details page 8808
// (497 x 400), with the same labels, value fields and armament grid; the weapon page has no
// party values, ammunition or carried parties but a price, and stands 2 pixels higher above the
// grid and 35 inside it.
ArtImage DetailsPageBackground(bool party) {
    ArtImage image(party ? 489 : 497, party ? 436 : 400, Nearest(200, 200, 200));
    const uint8_t rule = Nearest(120, 124, 136);
    const int up = party ? 0 : 2;     // above the grid
    const int gridUp = party ? 0 : 35; // the grid and below
    // The weapon picture's frame, then every label with the field its value goes into.
    image.Fill(28, 6, 132, 60, Nearest(64, 64, 64));
    struct LabelledField {
        const char* label;
        int labelLeft, labelTop, labelRight; // the label is 12 high
        RECT field;
        int pages; // 1 party page, 2 weapon page, 3 both
    };
    const LabelledField fields[] = {
        {"部隊名", 300, 3, 356, {356, 1, 486, 16}, 1},      {"機数", 300, 19, 356, {358, 18, 388, 31}, 1},
        {"士気", 400, 19, 440, {442, 18, 471, 31}, 1},      {"経験値", 300, 35, 362, {365, 34, 397, 47}, 1},
        {"ﾚﾍﾞﾙ", 400, 35, 440, {442, 34, 471, 47}, 1},      {"X", 374, 52, 386, {386, 51, 416, 65}, 1},
        {"Y", 430, 52, 442, {442, 51, 471, 65}, 1},         {"兵器ﾀｲﾌﾟ", 40, 69, 118, {119, 66, 270, 84}, 3},
        {"兵器名", 280, 69, 328, {328, 66, 486, 84}, 3},    {"移動ﾀｲﾌﾟ", 40, 127, 120, {121, 125, 267, 141}, 3},
        {"移動力", 272, 127, 310, {311, 125, 364, 141}, 3}, {"燃料", 378, 127, 406, {406, 125, 470, 141}, 3},
        {"能力", 40, 146, 120, {121, 144, 486, 160}, 3},    {"補給能力", 40, 165, 120, {121, 163, 486, 179}, 3},
        {"搭載", 8, 184, 58, {58, 182, 486, 216}, 3},       {"搭載部隊", 4, 221, 58, {58, 219, 486, 254}, 1},
        {"価格", 270, 106, 310, {311, 105, 364, 124}, 2},
    };
    for (const LabelledField& f : fields) {
        if (!(f.pages & (party ? 1 : 2))) continue;
        const int shift = f.labelTop < 60 ? 0 : up;
        Label(image, f.label, f.labelLeft, f.labelTop - shift, f.labelRight, f.labelTop - shift + 12);
        Field(image, f.field.left, f.field.top - shift, f.field.right, f.field.bottom - shift);
    }
    if (party) Label(image, "現在位置", 300, 52, 372, 64);
    const char* const classes[5] = {"高空", "低空", "地上", "海上", "海中"};
    for (int c = 0; c < 5; ++c) {
        Label(image, classes[c], 118 + 30 * c, 91 - up, 148 + 30 * c, 103 - up, DT_CENTER);
        Field(image, 118 + 30 * c, 105 - up, 148 + 30 * c, 124 - up);
    }
    Label(image, "索敵範囲", 40, 108 - up, 116, 120 - up);
    if (party) {
        Label(image, "弾数", 270, 108, 304, 120);
        const char* const arms[4] = {"武器1", "武器2", "武器3", "武器4"};
        for (int k = 0; k < 4; ++k) {
            Label(image, arms[k], 306 + 42 * k, 91, 348 + 42 * k, 103, DT_CENTER);
            Field(image, 306 + 42 * k, 105, 348 + 42 * k, 124);
        }
    }
    // The armament grid: names, power per class, range, splash, ammunition per loadout.
    const int g = gridUp;
    Field(image, 30, 264 - g, 486, 402 - g);
    image.Fill(30, 282 - g, 456, 1, rule);
    Label(image, "武器名", 34, 268 - g, 144, 280 - g);
    for (int c = 0; c < 5; ++c) Label(image, classes[c], 146 + 30 * c, 268 - g, 176 + 30 * c, 280 - g, DT_CENTER);
    Label(image, "射程", 296, 268 - g, 326, 280 - g, DT_CENTER);
    Label(image, "メガ", 326, 268 - g, 350, 280 - g, DT_CENTER);
    const char* const packs[4] = {"P1", "P2", "P3", "P4"};
    for (int l = 0; l < 4; ++l) Label(image, packs[l], 382 + 20 * l, 268 - g, 402 + 20 * l, 280 - g, DT_CENTER);
    for (int k = 1; k <= 4; ++k) image.Fill(30, 282 - g + 19 * k, 456, 1, rule);
    for (int x : {144, 296, 326, 352, 380}) image.Fill(x, 264 - g, 1, 138, rule);
    Label(image, "移動力", 300, 366 - g, 378, 378 - g, DT_RIGHT);
    Label(image, "燃料", 300, 385 - g, 378, 397 - g, DT_RIGHT);
    Label(image, "防御力", 34, 385 - g, 144, 397 - g);
    image.Fill(30, 381 - g, 456, 1, rule);
    return image;
}

// The selected-party popup's background (152 x 88): the icon box, the two name fields, the class
// icon box, "Lv." with its ten level boxes and the labels of the four values.
ArtImage PartyInfoBackground() {
    ArtImage image(152, 88, Nearest(200, 200, 200));
    const uint8_t dark = Nearest(64, 64, 64);
    for (int y = 0; y < 40; ++y) { // a pointed-top hex around the 32-pixel icon at (4, 4)
        const int inset = y < 10 ? 10 - y : y > 29 ? y - 29 : 0;
        image.Fill(4 + inset, y + 2, std::max(0, 32 - 2 * inset), 1, dark);
    }
    Field(image, 46, 4, 150, 20);
    Field(image, 46, 22, 150, 38);
    Field(image, 2, 36, 22, 56);
    Label(image, "Lv.", 30, 42, 52, 54);
    for (int i = 0; i < 10; ++i) Field(image, 68 + 8 * i, 42, 76 + 8 * i, 54);
    Field(image, 2, 57, 90, 71);
    Label(image, "移動力", 92, 58, 130, 70);
    Label(image, "士気", 2, 74, 28, 86);
    Label(image, "燃料", 48, 74, 76, 86);
    Label(image, "機数", 104, 74, 132, 86);
    return image;
}

// The selected-terrain popup's background (152 x 60): the tile box and the labelled fields of
// the name, sight, income, durability and occupation points.
ArtImage TerrainInfoBackground() {
    ArtImage image(152, 60, Nearest(200, 200, 200));
    image.Fill(3, 3, 34, 34, Nearest(64, 64, 64));
    Field(image, 46, 4, 150, 20);
    Label(image, "視界", 44, 24, 70, 36);
    Field(image, 70, 23, 90, 37);
    Label(image, "収入", 92, 24, 116, 36);
    Field(image, 114, 23, 150, 37);
    Label(image, "耐久", 4, 44, 40, 56);
    Field(image, 40, 43, 76, 57);
    Label(image, "占領", 96, 44, 130, 56);
    Field(image, 130, 43, 150, 57);
    return image;
}

// The income notice's picture (128 x 152): rising bars of a budget chart over a ledger, with
// a stack of gold coins in front.
ArtImage IncomePicture() {
    ArtImage image(128, 152, Nearest(24, 36, 72));
    image.Fill(8, 20, 112, 84, Nearest(232, 232, 220));
    const uint8_t grid = Nearest(170, 180, 200);
    for (int y = 28; y < 104; y += 12) image.Fill(8, y, 112, 1, grid);
    const int heights[5] = {18, 30, 26, 46, 62};
    for (int i = 0; i < 5; ++i) image.Fill(16 + 20 * i, 100 - heights[i], 14, heights[i], Nearest(40, 110, 200));
    const uint8_t gold = Nearest(230, 190, 40);
    const uint8_t rim = Nearest(150, 110, 20);
    for (int c = 0; c < 5; ++c) { // coins stacked from the bottom
        const int cy = 138 - 8 * c;
        for (int y = -5; y <= 5; ++y)
            for (int x = -22; x <= 22; ++x)
                if (x * x * 25 + y * y * 484 <= 484 * 25)
                    image.At(64 + x, cy + y) = (x * x * 25 + y * y * 484 >= 400 * 25) ? rim : gold;
    }
    Label(image, "収入", 8, 4, 120, 18, DT_CENTER);
    return image;
}

// The status table's legend (80 x 198): site categories in the left column, party categories in
// the right, each beside its group of four nation bars (33 pixels apart from y 6).
ArtImage StatusLegend() {
    ArtImage image(80, 198, Nearest(200, 200, 200));
    // A site label too wide for its column stands on two lines.
    const char* const sites[5][2] = {{"空港", ""}, {"港湾", ""}, {"軍事", "施設"}, {"施設", ""}, {"都市", ""}};
    const char* const parties[6] = {"航空機", "ヘリ", "車両", "人", "艦船", "司令部"};
    for (int i = 0; i < 6; ++i) {
        const int top = 6 + 33 * i;
        if (i < 5 && *sites[i][1] == '\0') DrawLabel(image, sites[i][0], {0, top, 40, top + 24}, 12, DT_CENTER, 30, 40, 70);
        else if (i < 5)
            for (int line = 0; line < 2; ++line)
                DrawLabel(image, sites[i][line], {0, top + 12 * line, 40, top + 12 * line + 12}, 12, DT_CENTER, 30, 40, 70);
        DrawLabel(image, parties[i], {40, top, 80, top + 24}, 12, DT_CENTER, 30, 40, 70);
    }
    return image;
}

} // namespace

std::map<std::string, ArtImage> DrawStatusPatterns() {
    // 8 x 8 pattern tiles of the share bar, one per site category: dots for airports, waves for
    // the sea, a brick pattern for the ground and cities.
    std::map<std::string, ArtImage> patterns;
    const uint8_t white = static_cast<uint8_t>(kArtGameWhite);
    ArtImage air(8, 8, Nearest(150, 200, 255));
    air.At(1, 1) = air.At(5, 5) = white;
    patterns.emplace("amiair.bmp", air);
    ArtImage sea(8, 8, Nearest(40, 90, 200));
    for (int x = 0; x < 8; ++x) sea.At(x, 3 + (x % 4 < 2 ? 0 : 1)) = white;
    patterns.emplace("amisea.bmp", sea);
    ArtImage ground(8, 8, Nearest(150, 120, 70));
    ground.Fill(0, 3, 8, 1, Nearest(90, 70, 40));
    ground.Fill(0, 7, 8, 1, Nearest(90, 70, 40));
    patterns.emplace("amisuf.bmp", ground);
    ArtImage city(8, 8, Nearest(200, 80, 80));
    city.Fill(0, 0, 8, 1, white);
    city.Fill(0, 4, 8, 1, white);
    city.Fill(3, 0, 1, 4, white);
    city.Fill(7, 4, 1, 4, white);
    patterns.emplace("amicity.bmp", city);
    return patterns;
}

std::map<int, ArtImage> DrawPanelPictures() {
    constexpr int widths[10] = {24, 24, 48, 48, 136, 136, 32, 28, 32, 32};
    const char* const headers[10] = {"No", "種", "状態", "X  Y", "部隊名", "兵器名", "機数", "Lv", "士気", "燃料"};
    std::map<int, ArtImage> pictures;
    for (int c = 0; c < 10; ++c) {
        pictures.emplace(8725 + c, DrawButtonFace(widths[c], kHeaderHeight, headers[c], ButtonFace::kNormal));
        pictures.emplace(8836 + c, SortCell(widths[c], headers[c]));
    }
    const char* const buttons[3] = {"情報", "部隊名", "選択"};
    for (int b = 0; b < 3; ++b) {
        pictures.emplace(8716 + b, DrawButtonFace(kCodeButtonWidth, kCodeButtonHeight, buttons[b], ButtonFace::kNormal));
        pictures.emplace(8719 + b, DrawButtonFace(kCodeButtonWidth, kCodeButtonHeight, buttons[b], ButtonFace::kPressed));
        pictures.emplace(8722 + b, DrawButtonFace(kCodeButtonWidth, kCodeButtonHeight, buttons[b], ButtonFace::kDisabled));
    }
    pictures.emplace(8809, DetailsPageBackground(true));
    pictures.emplace(8808, DetailsPageBackground(false));
    constexpr int weaponWidths[5] = {24, 96, 136, 48, 68};
    constexpr int weaponNormal[5] = {8947, 8948, 8949, 8950, 8957};
    const char* const weaponHeaders[5] = {"No", "種別", "兵器名", "移動", "価格"};
    for (int c = 0; c < 5; ++c) {
        pictures.emplace(weaponNormal[c], DrawButtonFace(weaponWidths[c], kHeaderHeight, weaponHeaders[c], ButtonFace::kNormal));
        pictures.emplace(weaponNormal[c] + 11, SortCell(weaponWidths[c], weaponHeaders[c]));
    }
    // The form button: "元の形" while the other form shows (8969-8971), "変形" otherwise (8972-8974).
    const char* const forms[2] = {"元の形", "変形"};
    for (int f = 0; f < 2; ++f) {
        pictures.emplace(8969 + 3 * f, DrawButtonFace(60, kHeaderHeight, forms[f], ButtonFace::kNormal));
        pictures.emplace(8970 + 3 * f, DrawButtonFace(60, kHeaderHeight, forms[f], ButtonFace::kPressed));
        pictures.emplace(8971 + 3 * f, DrawButtonFace(60, kHeaderHeight, forms[f], ButtonFace::kDisabled));
    }
    pictures.emplace(8002, PartyInfoBackground());
    pictures.emplace(8806, IncomePicture());
    pictures.emplace(8003, TerrainInfoBackground());
    pictures.emplace(8794, StatusLegend());
    const char* const pages[5] = {"領土数", "収入力", "軍事力", "撃破数", "被害数"};
    for (int i = 0; i < 5; ++i) {
        pictures.emplace(8700 + i, DrawButtonFace(48, kHeaderHeight, pages[i], ButtonFace::kNormal));
        pictures.emplace(8708 + i, SortCell(48, pages[i]));
    }
    return pictures;
}
