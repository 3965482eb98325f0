#pragma once
// The rows of the party table: one per party slot of the view nation, the party's weapon or
// 0xFFFF for a row shown empty, sorted by one of eleven keys, and the text each row shows.
#include <cstdint>
#include <string>

inline constexpr int kPartyRows = 200;
inline constexpr uint16_t kEmptyRow = 0xFFFF;

struct PartyRowRecord {
    uint16_t slot;   // 0..199 within the nation
    uint16_t weapon; // the party's weapon, kEmptyRow when the row is empty
};
static_assert(sizeof(PartyRowRecord) == 4);

// Sort keys; keys 0 to 9 are the table's columns, key 10 the party's value word.
enum PartySortKey : int {
    kSortSlot = 0, kSortClass, kSortStatus, kSortPlace, kSortName, kSortWeaponName,
    kSortStrength, kSortLevel, kSortMorale, kSortFuel, kSortValue,
};

// The party index of a row's slot in the nation's block; 0xFFFF for a nation outside 1..4.
uint16_t PartyOfSlot(int nation, uint16_t slot);
// Rows in slot order; a slot is shown empty when free, site-bound or a launched munition, and
// every row is empty for a nation outside 1..4.
void BuildPartyRows(int nation, PartyRowRecord* rows);
// The rows that show a party.
int CountShownRows(const PartyRowRecord* rows);
// Exchange sort by `key`: keys 0 to 3 and the names ascending, 6 to 10 descending, `reverse`
// negating every comparison; empty rows stay last for every key but the slot. Names compare by
// their CP932 bytes as unsigned values, read within their 16-byte fields and cut before a
// double-byte character the field splits: ASCII in code order, kana in the syllabary's order,
// the same on every machine (a locale's collation is not).
void SortPartyRows(PartyRowRecord* rows, int nation, int key, int reverse);

// The status rank 0..7 of the party's flags (the first match of 0x40, 0x02, 0x01, 0x08,
// 0x10/0x20, 0x04, 0x80 from the top), and its string-table text.
int GetPartyStatusRank(uint16_t status);
inline constexpr int kStatusWordString = 22854; // + rank
// The row's tab-separated text (CP932): slot, status word, "X Y", party name, weapon name,
// strength, level letter, morale, fuel, value; dashes for an empty row.
std::string FormatPartyRowText(const PartyRowRecord& row, int nation);
// Field `index` of a row text; empty past the last field.
std::string PartyRowField(const std::string& text, int index);
