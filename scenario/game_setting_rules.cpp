/*
 * Changes alliance masks in place, with bit n - 1 standing for nation n and both sides of a pair
 * written together. AllyNations refuses a union that would leave no enemy, and CheckGameSetting
 * makes a similar test for one nation before the start. The other functions derive the enabled
 * page controls from mode and controller kind, and turn typed digits into funds.
 */
#include "scenario/game_setting_rules.h"

namespace {

constexpr int kNewGame = 2002;
constexpr int kSavedGame = 2003;
constexpr size_t kBudgetDigits = 8;
constexpr int32_t kMaxFunds = 9999999;

uint16_t Bit(int nation) { return static_cast<uint16_t>(1u << (nation - 1)); }

bool TakesPart(const NationRecord& nation) {
    return nation.controller != kControllerNone && nation.controller != kControllerAbsent;
}

// The nations taking part whose bits stand in the mask.
int GroupSize(const NationRecord* nations, uint16_t mask) {
    int size = 0;
    for (int n = 1; n <= kNationCount; ++n) size += (mask & Bit(n)) != 0 && TakesPart(nations[n - 1]);
    return size;
}

bool HasEnemy(const NationRecord* nations, int a) {
    // The loop includes a itself, so a nation's own bit must stand in its mask; otherwise it would
    // count as its own enemy.
    for (int n = 1; n <= kNationCount; ++n)
        if (TakesPart(nations[n - 1]) && (nations[a - 1].allianceMask & Bit(n)) == 0) return true;
    return false;
}

bool IsNation(int n) { return n >= 1 && n <= kNationCount; }

} // namespace

int AllyNations(NationRecord* nations, int a, int k) {
    if (!IsNation(a) || !IsNation(k) || a == k) return 0;
    int taking = 0;
    for (int n = 1; n <= kNationCount; ++n) taking += TakesPart(nations[n - 1]);
    // Both masks are copied first because the loop changes the records; read live, they would take
    // in members added on the way.
    const uint16_t groupA = nations[a - 1].allianceMask;
    const uint16_t groupK = nations[k - 1].allianceMask;
    // With nations 1 to 3 taking part, 1 and 2 allied and 3 alone, 3 - 1 equals 2, so 3 may not
    // join 1.
    if (taking - GroupSize(nations, groupK) == GroupSize(nations, groupA)) return 0;
    for (int m = 1; m <= kNationCount; ++m) {
        if (groupA & Bit(m)) {
            nations[m - 1].allianceMask |= Bit(k);
            nations[k - 1].allianceMask |= Bit(m);
        }
        if (groupK & Bit(m)) {
            nations[m - 1].allianceMask |= Bit(a);
            nations[a - 1].allianceMask |= Bit(m);
        }
    }
    // The loop pairs a and k only through their own bits; these lines pair them even where a mask
    // lacks its own bit.
    nations[a - 1].allianceMask |= Bit(k);
    nations[k - 1].allianceMask |= Bit(a);
    return 1;
}

void LeaveAlliances(NationRecord* nations, int k) {
    if (!IsNation(k)) return;
    for (int n = 1; n <= kNationCount; ++n) {
        if (n == k) continue;
        nations[n - 1].allianceMask = static_cast<uint16_t>(nations[n - 1].allianceMask & ~Bit(k));
        nations[k - 1].allianceMask = static_cast<uint16_t>(nations[k - 1].allianceMask & ~Bit(n));
    }
}

GameSettingCheck CheckGameSetting(const NationRecord* nations, int current) {
    int players = 0;
    for (int n = 0; n < kNationCount; ++n) {
        const uint16_t kind = nations[n].controller;
        players += kind == kControllerPerson || kind == kControllerComputer ||
                   (kind >= kControllerNetSlot0 && kind <= kControllerNetSlot3);
    }
    if (players < 2) return GameSettingCheck::kTooFewPlayers;
    if (IsNation(current) && !HasEnemy(nations, current)) return GameSettingCheck::kNoEnemy;
    return GameSettingCheck::kOk;
}

NationPageControls EnabledNationControls(int mode, uint16_t controller) {
    const bool takesPart = controller != kControllerNone && controller != kControllerAbsent;
    NationPageControls none{};
    if (controller == kControllerNone || (mode != kNewGame && mode != kSavedGame)) return none;
    if (mode == kSavedGame) {
        if (!takesPart) return none;
        none.name = none.speaker = none.anthem = true;
        return none;
    }
    if (!takesPart) {
        none.info = none.fog = none.participation = true;
        return none;
    }
    // The values follow the member order of NationPageControls, so reordering that struct changes
    // their meaning.
    NationPageControls all{true, true, true, true, true, true, false, true, true, true};
    all.level = controller == kControllerComputer;
    return all;
}

bool ParseBudget(std::string_view text, int32_t* funds) {
    if (text.empty() || text.size() > kBudgetDigits) return false;
    // Eight digits reach at most 99,999,999, which fits int32_t; 12345678 is then cut to 9999999.
    // On a false answer funds keeps its old value.
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *funds = value > kMaxFunds ? kMaxFunds : value;
    return true;
}
