#include "model/weapon_validation.h"

#include "model/party_record.h"

namespace {
constexpr uint16_t kNoClass = 0xFFFF;
constexpr uint16_t kNoTransform = 0xFFFF;
constexpr int kLoadoutCount = 4;
} // namespace

const char* FindWeaponRecordFault(const WeaponRecord& weapon) {
    if (weapon.targetClass >= kTargetClassCount) return "target class";
    if (weapon.moveType >= kMoveTypeCount) return "move type";
    if (weapon.classCode >= kWeaponClassCount && weapon.classCode != kNoClass) return "class code";
    if (weapon.capacity > kMaxCargo) return "cargo capacity";
    if (weapon.initialLoadout >= kLoadoutCount) return "initial loadout";
    for (const ArmamentRecord& armament : weapon.armaments) {
        if (armament.munition >= kWeaponCount) return "munition";
    }
    if (weapon.transformsInto >= kWeaponCount && weapon.transformsInto != kNoTransform) return "transforms into";
    return nullptr;
}
