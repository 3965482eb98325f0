/*
 * Turns weapon records into positioned texts for the details pages. The Add functions append to
 * the DetailsPage they are given, and Take then hands the whole list over for drawing. Nothing is
 * drawn here, so every coordinate is a page position relative to the tops the caller passes. Texts
 * are in code page 932, which is why literals go through Utf8ToCp932.
 */
#include "panels/details_page.h"

#include <cstdio>

#include "model/weapon_names.h"
#include "panels/party_view.h"
#include "panels/weapon_texts.h"
#include "platform/codec/cp932.h"
#include "rules/weapon_access.h"
#include "scenario/briefing_text.h"

namespace {

constexpr int kSupplyHeight = 11;
constexpr int kCargoWidth = 66;
constexpr int kShownClasses = 5;

bool IsSplash(const ArmamentRecord& a) { return a.kind == 2 || a.kind == 4 || a.kind == 6; }

} // namespace

// A point is stored as a rectangle of no size, with the box flag false so that drawing uses just
// its top-left.
void DetailsPage::Point(std::string text, int x, int y, COLORREF color, int height) {
    texts_.push_back({std::move(text), {x, y, x, y}, false, color, height});
}

void DetailsPage::Box(std::string text, int left, int top, int right, int bottom, COLORREF color) {
    texts_.push_back({std::move(text), {left, top, right, bottom}, true, color, 12});
}

std::string DetailsNumber(int value, const char* format) {
    char text[16];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

std::string DetailsName(const char* field) {
    // Sixteen bytes of name plus the terminator.
    char text[17] = {};
    CopyCp932ToBuffer(FixedFieldToString(field, 16), text, sizeof(text));
    return text;
}

void AddWeaponSentences(DetailsPage& page, const WeaponRecord& w, uint16_t index, int nameTop, int sightTop, int moveTop) {
    char name[17] = {};
    page.Point(DetailsName(w.name), 330, nameTop);
    // One buffer serves both the class and the movement name; this works because Point and Box
    // take a std::string, which copies the text before the next call overwrites it.
    GetWeaponClassName(w.classCode, name, sizeof(name));
    page.Point(name, 146, nameTop);
    for (int c = 0; c < kShownClasses; ++c)
        page.Box(DetailsNumber(w.sight[c]), 118 + 30 * c, sightTop, 148 + 30 * c, sightTop + 17);
    GetMoveTypeName(w.moveType, name, sizeof(name));
    page.Box(name, 122, moveTop, 266, moveTop + 14);
    char sentence[kWeaponTextSize];
    page.Point(GetAbilityText(w.ability, sentence, w), 122, moveTop + 20);
    page.Point(GetSupplyText(w, w.handling, sentence), 122, moveTop + 39, kDetailsTextColor, kSupplyHeight);
    const std::vector<std::string> cargo = CargoSentenceLines(index);
    // There are two fixed rows for this sentence, matching the two lines CargoSentenceLines keeps.
    for (size_t i = 0; i < cargo.size(); ++i) page.Point(cargo[i], 60, moveTop + (i == 0 ? 58 : 75));
}

void AddArmamentGrid(DetailsPage& page, const WeaponRecord& w, int rowTop, int nameDrop, int loadoutTop) {
    for (int k = 0; k < 4; ++k) {
        const ArmamentRecord& a = w.armaments[k];
        // Kind 0xFFFF marks an unused armament slot. Its row is still drawn, with dashes for the
        // numbers, so the rows below keep their places.
        const bool empty = a.kind == 0xFFFF;
        // Rows are 17 high on a pitch of 19: with rowTop 100, the third row (k = 2) spans 138 to
        // 157 less 2, that is 138 to 155.
        const int top = rowTop + 19 * k;
        const int bottom = top + 17;
        page.Point(empty ? Utf8ToCp932("なし") : DetailsName(a.name), 34, top + nameDrop);
        for (int c = 0; c < kShownClasses; ++c)
            page.Box(empty ? "--" : DetailsNumber(a.power[c]), 146 + 30 * c, top, 176 + 30 * c, bottom);
        page.Box(empty ? "--" : DetailsNumber(a.range), 296, top, 326, bottom);
        // No test for an empty slot is needed, since 0xFFFF is none of the splash kinds.
        page.Box(IsSplash(a) ? Utf8ToCp932("○") : "--", 326, top, 350, bottom);
        // Loadouts run across and armaments down, so column l shows ammunition of loadout l for
        // armament k. The movement and fuel boxes below reuse these x positions and must move with
        // them.
        for (int l = 0; l < 4; ++l)
            page.Box(empty ? "--" : DetailsNumber(w.loadouts[l].ammo[k]), 382 + 20 * l, top, 402 + 20 * l, bottom);
    }
    for (int l = 0; l < 4; ++l) {
        page.Box(DetailsNumber(w.loadouts[l].move), 382 + 20 * l, loadoutTop, 402 + 20 * l, loadoutTop + 16);
        page.Box(DetailsNumber(w.loadouts[l].fuel), 382 + 20 * l, loadoutTop + 19, 402 + 20 * l, loadoutTop + 35);
    }
    for (int c = 0; c < kShownClasses; ++c)
        page.Box(DetailsNumber(w.defence[c]), 146 + 30 * c, loadoutTop + 19, 176 + 30 * c, loadoutTop + 35);
}

std::vector<std::string> CargoSentenceLines(uint16_t index) {
    const WeaponRecord* w = FindWeapon(index);
    if (w == nullptr) return {};
    char carry[kWeaponTextSize];
    char board[kWeaponTextSize];
    std::string sentence = GetCarryText(w->classCode, carry, w->capacity);
    GetBoardableText(index, board);
    // The separator goes in only when both parts have text, so neither part alone gets a stray
    // full stop.
    if (!sentence.empty() && board[0] != '\0') sentence += Utf8ToCp932("。") + board;
    else if (board[0] != '\0') sentence = board;
    std::vector<std::string> lines = WrapText(sentence, kCargoWidth);
    if (lines.size() > 2) lines.resize(2);
    return lines;
}
