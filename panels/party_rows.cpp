/*
 * Turns one nation's block of parties into table rows: BuildPartyRows fills an array in slot
 * order, SortPartyRows reorders it, and FormatPartyRowText makes the tabbed text that
 * PartyRowField splits again. A row holds just the slot and the weapon, so sorting and formatting
 * read the other values from the party table at the time of the call. The stored weapon alone
 * marks a row as empty, so the rows have to be rebuilt when parties appear or vanish.
 */
#include "panels/party_rows.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "rules/exp_rank.h"
#include "rules/weapon_access.h"

namespace {

const PartyRecord* PartyAt(int nation, uint16_t slot) {
    const uint16_t index = PartyOfSlot(nation, slot);
    const PartyRecord* parties = GetPartyTable();
    return parties && index < kPartyCount ? &parties[index] : nullptr;
}

bool IsShown(const PartyRecord& party) {
    return party.weapon != 0xFFFF && !(party.status & kPartySiteBound) && !(party.munitionFlags & 1);
}

// A row with its sort value read once: a number, or a name cut within its field.
struct SortEntry {
    PartyRowRecord row;
    bool empty;
    int first, second; // X then Y for the place key, else the number in `first`
    std::array<char, 17> name;
};

int NumericKey(const PartyRecord& p, const WeaponRecord* w, int key) {
    switch (key) {
    // A missing weapon counts as 0xFFFF, the highest value a 16-bit class code could have, and so
    // sorts towards the end when ascending.
    case kSortClass: return w ? w->classCode : 0xFFFF;
    case kSortStatus: return GetPartyStatusRank(p.status);
    case kSortPlace: return p.x;
    case kSortStrength: return p.strength;
    // Whole tens only: experience 30 to 39 all give 3 and compare as equal.
    case kSortLevel: return p.experience / 10;
    case kSortMorale: return p.morale;
    case kSortFuel: return p.fuel;
    case kSortValue: return p.value;
    default: return 0;
    }
}

SortEntry MakeEntry(const PartyRowRecord& row, int nation, int key) {
    // The slot is the starting value of `first`, so the slot key needs no further work and works
    // for empty rows too.
    SortEntry e{row, row.weapon == kEmptyRow, row.slot, 0, {}};
    const PartyRecord* p = PartyAt(nation, row.slot);
    if (e.empty || p == nullptr || key == kSortSlot) return e;
    const WeaponRecord* w = FindWeapon(p->weapon);
    if (key == kSortName || key == kSortWeaponName) {
        const char* field = key == kSortName ? p->name : w ? w->name : "";
        CopyCp932ToBuffer(FixedFieldToString(field, 16), e.name.data(), e.name.size());
    } else {
        e.first = NumericKey(*p, w, key);
        // Set for each numeric key, but GoesAfter reads it for the place key alone, where (3, 9)
        // goes after (3, 4).
        e.second = p->y;
    }
    return e;
}

// Whether entry a (the earlier) goes after entry b, before the reverse flag.
bool GoesAfter(const SortEntry& a, const SortEntry& b, int key) {
    switch (key) {
    case kSortPlace: return a.first != b.first ? a.first > b.first : a.second > b.second;
    case kSortName:
    case kSortWeaponName: return std::strcmp(a.name.data(), b.name.data()) > 0; // bytes as unsigned values
    case kSortSlot:
    case kSortClass:
    case kSortStatus: return a.first > b.first;
    default: return a.first < b.first;
    }
}

bool ShouldSwap(const SortEntry& a, const SortEntry& b, int key, int reverse) {
    // Decided before the reverse flag is applied, which keeps empty rows last in both directions;
    // two empty rows are not swapped.
    if (key != kSortSlot && (a.empty || b.empty)) return a.empty && !b.empty;
    const bool answer = GoesAfter(a, b, key);
    // Negating turns "equal" into "swap", so with reverse two parties of strength 5 do change
    // places. The fixed loops of SortPartyRows can take that, but such an answer is no valid
    // ordering for std::sort.
    return reverse ? !answer : answer;
}

std::string Field16(const char* field) {
    char buffer[17] = {};
    CopyCp932ToBuffer(FixedFieldToString(field, 16), buffer, sizeof(buffer));
    return buffer;
}

std::string Coordinate(uint16_t value) { return value == 255 ? "--" : std::to_string(value); }

} // namespace

uint16_t PartyOfSlot(int nation, uint16_t slot) {
    if (nation < 1 || nation > kNationCount || slot >= kPartyRows) return 0xFFFF;
    // Nations count from 1: nation 3 with slot 5 gives 2 * kPartiesPerNation + 5.
    return static_cast<uint16_t>((nation - 1) * kPartiesPerNation + slot);
}

void BuildPartyRows(int nation, PartyRowRecord* rows) {
    for (uint16_t slot = 0; slot < kPartyRows; ++slot) {
        const PartyRecord* party = PartyAt(nation, slot);
        rows[slot] = {slot, party && IsShown(*party) ? party->weapon : kEmptyRow};
    }
}

int CountShownRows(const PartyRowRecord* rows) {
    int count = 0;
    for (int i = 0; i < kPartyRows; ++i) count += rows[i].weapon != kEmptyRow;
    return count;
}

void SortPartyRows(PartyRowRecord* rows, int nation, int key, int reverse) {
    std::array<SortEntry, kPartyRows> entries;
    // The keys are read once per row, not once per comparison; 200 rows take 19900 comparisons.
    for (int i = 0; i < kPartyRows; ++i) entries[static_cast<size_t>(i)] = MakeEntry(rows[i], nation, key);
    // After pass i the entry at i is final. A swap can carry an entry far down, so rows with equal
    // keys need not stay in slot order.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (ShouldSwap(entries[i], entries[j], key, reverse)) std::swap(entries[i], entries[j]);
    for (int i = 0; i < kPartyRows; ++i) rows[i] = entries[static_cast<size_t>(i)].row;
}

// The order of the tests is the priority: status 0x05 has both 0x01 and 0x04 set and ranks 5, not
// 2. For 0x30 either of the two bits is enough.
int GetPartyStatusRank(uint16_t status) {
    if (status & 0x40) return 7;
    if (status & 0x02) return 6;
    if (status & 0x01) return 5;
    if (status & 0x08) return 4;
    if (status & 0x30) return 3;
    if (status & 0x04) return 2;
    if (status & 0x80) return 1;
    return 0;
}

std::string FormatPartyRowText(const PartyRowRecord& row, int nation) {
    char text[256];
    const PartyRecord* party = PartyAt(nation, row.slot);
    const WeaponRecord* weapon = party ? FindWeapon(party->weapon) : nullptr;
    if (row.weapon == kEmptyRow || party == nullptr || weapon == nullptr) {
        // Has its tabs between the same fields as a filled row, so PartyRowField finds the same
        // columns in both.
        std::snprintf(text, sizeof(text), "%3d\t%6s\t%2s %2s\t%16s\t%16s\t%2s\t%2s\t%2s\t%3s\t%2s\t%3s", row.slot + 1,
                      "------", "--", "--", "----------------", "----------------", "--", "--", "--", "---", "--",
                      "---");
        return text;
    }
    char status[8] = {};
    CopyCp932ToBuffer(LoadResString(kStatusWordString + GetPartyStatusRank(party->status)), status, 7);
    char level[3] = {};
    GetPartyExpRankText(*party, level);
    // The strings behind these c_str calls are temporaries that live until snprintf has returned.
    std::snprintf(text, sizeof(text), "%d\t%s\t%2s %2s\t%s\t%s\t%d\t%s\t%d\t%d\t%d\t%3s\t", row.slot + 1, status,
                  Coordinate(party->x).c_str(), Coordinate(party->y).c_str(), Field16(party->name).c_str(),
                  Field16(weapon->name).c_str(), party->strength, level, party->morale, party->fuel, party->value, "");
    return text;
}

std::string PartyRowField(const std::string& text, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // For the last field find gives npos, and substr cuts the huge count down to the end of the
    // text: field 2 of "1\tA\tB" starts at 4 and gives "B".
    return text.substr(start, text.find('\t', start) - start);
}
