#include "scenario/product_candidates.h"

namespace {
constexpr uint16_t kProducibleFlag = 0x10;
constexpr uint16_t kNoClass = 0xFFFF;

bool IsListedWeapon(int weapon) { return weapon >= 0 && weapon <= kLastListableWeapon; }
bool IsShown(const CandidateEntry& entry) { return entry.weapon != kNoCandidate && entry.flag == 1; }
} // namespace

int ListOfKind(int kind) {
    switch (kind) {
    case kKindGround: return 1;
    case kKindSea: return 2;
    default: return 0;
    }
}

void ResetCandidates(CandidateEntry table[kWeaponCount]) {
    for (int i = 0; i < kWeaponCount; ++i) table[i] = CandidateEntry{kNoCandidate, 1};
}

int IsProducibleWeapon(const WeaponRecord* weapons, int weapon) {
    if (!weapons || weapon < 0 || weapon >= kWeaponCount) return 0;
    return (weapons[weapon].flags & kProducibleFlag) != 0 && weapons[weapon].price != 0 ? 1 : 0;
}

int IsWeaponOfNationality(const WeaponRecord* weapons, int weapon, int nationality) {
    if (!weapons || weapon < 0 || weapon >= kWeaponCount || nationality < 0 || nationality >= kNationalityCount)
        return 0;
    return (weapons[weapon].nationality & (uint32_t{1} << nationality)) != 0 ? 1 : 0;
}

// Each kind takes two target classes, air the high and low fliers and sea the surface ships and
// the submarines: compared with one class alone, helicopters and submarines would fit no kind,
// so a production type could never list them (the production types of the data set do) nor
// offer them again once removed.
int IsWeaponOfKind(const WeaponRecord* weapons, int weapon, int kind) {
    if (!weapons || weapon < 0 || weapon >= kWeaponCount) return 0;
    const int target_class = weapons[weapon].targetClass;
    switch (kind) {
    case kKindAir: return target_class == 0 || target_class == 1 ? 1 : 0;
    case kKindGround: return target_class == 2 ? 1 : 0;
    case kKindSea: return target_class == 3 || target_class == 4 ? 1 : 0;
    default: return 0;
    }
}

int IsCandidateWeapon(const WeaponRecord* weapons, int nationality, int weapon, int kind) {
    if (!weapons || !IsListedWeapon(weapon) || weapons[weapon].classCode == kNoClass) return 0;
    return IsProducibleWeapon(weapons, weapon) && IsWeaponOfNationality(weapons, weapon, nationality) &&
                   IsWeaponOfKind(weapons, weapon, kind)
               ? 1
               : 0;
}

int CountCandidatesBefore(const CandidateEntry table[kWeaponCount], int weapon) {
    int rows = 0;
    for (int i = 0; i < weapon && i < kWeaponCount; ++i) rows += IsShown(table[i]) ? 1 : 0;
    return rows;
}

int GetCandidateWeapon(const CandidateEntry table[kWeaponCount], int row) {
    if (row < 0) return -1;
    for (int i = 0; i < kWeaponCount; ++i) {
        if (IsShown(table[i]) && row-- == 0) return i;
    }
    return -1;
}
