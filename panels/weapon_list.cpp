/*
 * Holds rows as table indices and looks up the weapon record whenever a row is compared or
 * formatted. The serial is given while the list is built and moves with its entry, so a sorted row
 * still shows its first number. Sorting expects entries whose indices are valid, as
 * BuildWeaponEntries makes them.
 */
#include "panels/weapon_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/weapon_names.h"
#include "platform/codec/cp932.h"
#include "rules/weapon_access.h"

namespace {

std::string Name16(const char* field) {
    // One byte more than the 16-byte field leaves room for the terminator.
    char text[17] = {};
    CopyCp932ToBuffer(FixedFieldToString(field, 16), text, sizeof(text));
    return text;
}

int InitialMove(const WeaponRecord& w) {
    const LoadoutRecord* loadout = FindLoadout(&w, w.initialLoadout);
    return loadout ? loadout->move : 0;
}

} // namespace

std::vector<WeaponListEntry> BuildWeaponEntries() {
    std::vector<WeaponListEntry> entries;
    for (uint16_t i = 0; i < kWeaponCount; ++i) {
        const WeaponRecord* w = FindWeapon(i);
        // The serial is the size before the push: if weapons 0 and 1 are left out, weapon 2 gets
        // serial 0.
        if (w && w->classCode != 0xFFFF && w->price != 0)
            entries.push_back({i, 0, static_cast<uint16_t>(entries.size())});
    }
    return entries;
}

void SortWeaponEntries(std::vector<WeaponListEntry>& entries, int column, int reverse) {
    auto before = [column](const WeaponListEntry& a, const WeaponListEntry& b) {
        const WeaponRecord& wa = *FindWeapon(a.weapon);
        const WeaponRecord& wb = *FindWeapon(b.weapon);
        switch (column) {
        case 1: return wa.classCode < wb.classCode;
        case 2: return Name16(wa.name) < Name16(wb.name); // bytes as unsigned values
        case 3: return InitialMove(wa) < InitialMove(wb);
        case 4: return wa.price < wb.price;
        default: return a.weapon < b.weapon;
        }
    };
    // Swapping the arguments keeps equal keys equal; negating the result would put each before the
    // other, which std::sort does not allow.
    if (reverse) std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) { return before(b, a); });
    else std::sort(entries.begin(), entries.end(), before);
}

std::string FormatWeaponRowText(const WeaponListEntry& entry) {
    const WeaponRecord* w = FindWeapon(entry.weapon);
    if (w == nullptr) return {};
    char className[17] = {};
    GetWeaponClassName(w->classCode, className, sizeof(className));
    char text[128];
    std::snprintf(text, sizeof(text), "%d\t%s\t%s\t%2d\t%ld\t", entry.serial + 1, className, Name16(w->name).c_str(),
                  InitialMove(*w), static_cast<long>(w->price));
    return text;
}
