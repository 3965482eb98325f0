#pragma once
// The weapon list's model: every producible weapon (class code not 0xFFFF, price not 0) with its
// serial number, sorted by one of five columns, and the text of its row.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kWeaponColumns = 5;
inline constexpr int kWeaponHeaderFirst = 21008; // + column

struct WeaponListEntry {
    uint16_t weapon;
    uint16_t unused;
    uint16_t serial; // the entry's place when the list was built
};
static_assert(sizeof(WeaponListEntry) == 6);

// The producible weapons in index order, numbered 0, 1, ...
std::vector<WeaponListEntry> BuildWeaponEntries();
// Sorts by column 0 index, 1 class code, 2 name (CP932 bytes), 3 movement of the initial
// loadout, 4 price; ascending, descending with `reverse`. Equal keys keep no promised order.
void SortWeaponEntries(std::vector<WeaponListEntry>& entries, int column, int reverse);
// "%d\t%s\t%s\t%2d\t%ld\t": serial + 1, class name, name, movement points, price (CP932).
std::string FormatWeaponRowText(const WeaponListEntry& entry);

// The sort choice of the list: a click on the last sorted column turns the order, on another
// column sorts it ascending.
struct WeaponSort {
    int column = 0;
    int reverse = 0;
    void Click(int clicked) {
        reverse = clicked == column ? !reverse : 0;
        column = clicked;
    }
};
