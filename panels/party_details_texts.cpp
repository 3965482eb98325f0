// What the party details page says, item by item, at its places.
#include <algorithm>
#include <cstdio>
#include <string>

#include "model/weapon_names.h"
#include "panels/party_details.h"
#include "panels/party_view.h"
#include "panels/weapon_texts.h"
#include "platform/codec/cp932.h"
#include "rules/exp_rank.h"
#include "rules/weapon_access.h"
#include "scenario/text_wrap.h"

namespace {

constexpr int kTextHeight = 12;
constexpr int kSupplyHeight = 11;
constexpr int kCargoWidth = 66;
constexpr int kShownClasses = 5;

class Page {
public:
    void Point(std::string text, int x, int y, COLORREF color = kDetailsTextColor, int height = kTextHeight) {
        texts_.push_back({std::move(text), {x, y, x, y}, false, color, height});
    }
    void Box(std::string text, int left, int top, int right, int bottom, COLORREF color = kDetailsTextColor) {
        texts_.push_back({std::move(text), {left, top, right, bottom}, true, color, kTextHeight});
    }
    std::vector<DetailsText> Take() { return std::move(texts_); }

private:
    std::vector<DetailsText> texts_;
};

std::string Number(int value, const char* format = "%d") {
    char text[16];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

std::string Field16(const char* field) {
    char text[17] = {};
    CopyCp932ToBuffer(FixedFieldToString(field, 16), text, sizeof(text));
    return text;
}

const PartyRecord* FindParty(uint16_t party) {
    const PartyRecord* parties = GetPartyTable();
    return parties && party < kPartyCount && parties[party].weapon != 0xFFFF ? &parties[party] : nullptr;
}

bool IsEmptyArmament(const ArmamentRecord& a) { return a.kind == 0xFFFF; }
bool IsSplash(const ArmamentRecord& a) { return a.kind == 2 || a.kind == 4 || a.kind == 6; }

void PartyValues(Page& page, uint16_t index, const PartyRecord& p) {
    page.Point(Field16(p.name), 358, 3);
    page.Box(Number(p.strength), 358, 19, 388, 30, PartyValueColor(index, kValueStrength, kDetailsTextColor));
    page.Box(Number(p.morale), 442, 19, 471, 30, PartyValueColor(index, kValueMorale, kDetailsTextColor));
    page.Box(Number(p.experience), 365, 36, 397, 45);
    char level[3] = {};
    page.Box(GetPartyExpRankText(p, level), 442, 36, 471, 45);
    page.Box(Number(p.x), 386, 52, 416, 64);
    page.Box(Number(p.y), 442, 52, 471, 64);
}

void CarriedNames(Page& page, const PartyRecord& p, const WeaponRecord& w) {
    if (p.cargoCount == 0) return;
    int shown = 0;
    for (int i = 0; i < std::min<int>(w.capacity, kMaxCargo); ++i) {
        const PartyRecord* cargo = FindParty(p.cargo[i]);
        if (p.cargo[i] == 0xFFFF || cargo == nullptr) continue;
        page.Point(Field16(cargo->name), 60 + 140 * (shown % 3), shown < 3 ? 221 : 240);
        ++shown;
    }
}

void WeaponValues(Page& page, uint16_t index, const PartyRecord& p, const WeaponRecord& w) {
    char name[17] = {};
    page.Point(Field16(w.name), 330, 69);
    GetWeaponClassName(w.classCode, name, sizeof(name));
    page.Point(name, 146, 69);
    for (int c = 0; c < kShownClasses; ++c) page.Box(Number(w.sight[c]), 118 + 30 * c, 106, 148 + 30 * c, 123);
    for (int k = 0; k < 4; ++k)
        page.Box(IsEmptyArmament(w.armaments[k]) ? "--" : Number(p.ammo[k]), 306 + 42 * k, 106, 348 + 42 * k, 123);
    GetMoveTypeName(w.moveType, name, sizeof(name));
    page.Box(name, 122, 126, 266, 140);
    const LoadoutRecord* loadout = FindLoadout(&w, p.loadout);
    const int move = loadout ? loadout->move : 0;
    page.Box(Number(std::min<int>(p.fuel, move)) + "/" + Number(move), 311, 126, 363, 140,
             PartyValueColor(p.weapon, kValueCrossing, kDetailsTextColor));
    page.Point(Number(p.fuel, "%3d"), 415, 127, PartyValueColor(index, kValueFuel, kDetailsTextColor));
    page.Point(Number(loadout ? loadout->fuel : 0, "/%3d"), 433, 127);
    char sentence[kWeaponTextSize];
    page.Point(GetAbilityText(w.ability, sentence, w), 122, 146);
    page.Point(GetSupplyText(w, w.handling, sentence), 122, 165, kDetailsTextColor, kSupplyHeight);
}

void ArmamentGrid(Page& page, const WeaponRecord& w) {
    for (int k = 0; k < 4; ++k) {
        const ArmamentRecord& a = w.armaments[k];
        const bool empty = IsEmptyArmament(a);
        const int top = 283 + 19 * k;
        const int bottom = 300 + 19 * k;
        page.Point(empty ? Utf8ToCp932("なし") : Field16(a.name), 34, 286 + 19 * k);
        for (int c = 0; c < kShownClasses; ++c)
            page.Box(empty ? "--" : Number(a.power[c]), 146 + 30 * c, top, 176 + 30 * c, bottom);
        page.Box(empty ? "--" : Number(a.range), 296, top, 326, bottom);
        page.Box(IsSplash(a) ? Utf8ToCp932("○") : "--", 326, top, 350, bottom);
        for (int l = 0; l < 4; ++l)
            page.Box(empty ? "--" : Number(w.loadouts[l].ammo[k]), 382 + 20 * l, top, 402 + 20 * l, bottom);
    }
    for (int l = 0; l < 4; ++l) {
        page.Box(Number(w.loadouts[l].move), 382 + 20 * l, 364, 402 + 20 * l, 380);
        page.Box(Number(w.loadouts[l].fuel), 382 + 20 * l, 383, 402 + 20 * l, 399);
    }
    for (int c = 0; c < kShownClasses; ++c) page.Box(Number(w.defence[c]), 146 + 30 * c, 383, 176 + 30 * c, 399);
}

} // namespace

std::vector<std::string> PartyCargoLines(uint16_t party) {
    const PartyRecord* p = FindParty(party);
    const WeaponRecord* w = p ? FindWeapon(p->weapon) : nullptr;
    if (w == nullptr) return {};
    char carry[kWeaponTextSize];
    char board[kWeaponTextSize];
    std::string sentence = GetCarryText(w->classCode, carry, w->capacity);
    GetBoardableText(p->weapon, board);
    if (!sentence.empty() && board[0] != '\0') sentence += Utf8ToCp932("。") + board;
    else if (board[0] != '\0') sentence = board;
    std::vector<std::string> lines = WrapText(sentence, kCargoWidth);
    if (lines.size() > 2) lines.resize(2);
    return lines;
}

RECT CurrentLoadoutColumn(uint16_t loadout) {
    const int x = 382 + 20 * loadout; // over the loadout's own boxes
    return {x, 264, x + 20, 264 + 136};
}

std::vector<DetailsText> BuildPartyDetailsTexts(uint16_t party) {
    const PartyRecord* p = FindParty(party);
    const WeaponRecord* w = p ? FindWeapon(p->weapon) : nullptr;
    if (w == nullptr) return {};
    Page page;
    PartyValues(page, party, *p);
    CarriedNames(page, *p, *w);
    WeaponValues(page, party, *p, *w);
    const std::vector<std::string> cargo = PartyCargoLines(party);
    for (size_t i = 0; i < cargo.size(); ++i) page.Point(cargo[i], 60, i == 0 ? 184 : 201);
    ArmamentGrid(page, *w);
    return page.Take();
}
