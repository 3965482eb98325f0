/*
 * Checks one weapon record field by field and returns a fixed label for the first value out of
 * range, or null when there is none. The checks stop at the first failure, so a record with
 * several bad values is reported by one label. The fields are unsigned, so an upper bound is
 * enough for each.
 */
#include "model/weapon_validation.h"

#include "model/party_record.h"

namespace {
constexpr uint16_t kNoClass = 0xFFFF;
constexpr uint16_t kNoTransform = 0xFFFF;
constexpr int kLoadoutCount = 4;
constexpr int kCategoryGroupCount = 11;  // 0 to 10 (the computer player's census rows)
constexpr int kFormationCount = 8;       // battle-scene formation kinds 0 to 7
constexpr int kMoveSoundCount = 8;       // move sounds 0 to 7
constexpr uint16_t kNoMoveSound = 255;
constexpr int kLastIcon32 = 24;          // icons of the 32-pixel party sheet
constexpr int kLastIcon16 = 49;          // icons of the 16-pixel party sheet
// With 23 nationalities this is 0x007FFFFF.
constexpr uint32_t kNationalityMask = (uint32_t{1} << kNationalityCount) - 1;
} // namespace

const char* FindWeaponRecordFault(const WeaponRecord& weapon) {
    if (weapon.targetClass >= kTargetClassCount) return "target class";
    if (weapon.moveType >= kMoveTypeCount) return "move type";
    if (weapon.categoryGroup >= kCategoryGroupCount) return "category group";
    // 0xFFFF lies above the limit as well, so it has to be let through by name; 53 to 0xFFFE are
    // refused.
    if (weapon.classCode >= kWeaponClassCount && weapon.classCode != kNoClass) return "class code";
    if (weapon.capacity > kMaxCargo) return "cargo capacity";
    if (weapon.initialLoadout >= kLoadoutCount) return "initial loadout";
    for (const ArmamentRecord& armament : weapon.armaments) {
        // An armament that launches nothing holds 0, which passes without an exception.
        if (armament.munition >= kWeaponCount) return "munition";
    }
    // The weapon pictures are numbered like the weapons.
    if (weapon.picture >= kWeaponCount) return "picture";
    if ((weapon.nationality & ~kNationalityMask) != 0) return "nationality";
    if (weapon.transformsInto >= kWeaponCount && weapon.transformsInto != kNoTransform) return "transforms into";
    if (weapon.formation >= kFormationCount) return "formation";
    if (weapon.moveSound >= kMoveSoundCount && weapon.moveSound != kNoMoveSound) return "move sound";
    // The icon limits are last valid indices, not counts: 24 passes, 25 fails.
    if (weapon.icon32 > kLastIcon32) return "icon32";
    if (weapon.icon16 > kLastIcon16) return "icon16";
    return nullptr;
}
