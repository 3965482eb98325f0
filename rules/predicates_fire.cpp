// Fire: which parties and sites a launcher of the acting party reaches, and whether it can fire.
#include "rules/action_predicates.h"
#include "rules/action_targets.h"
#include "rules/armament_choice.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"
#include "rules/site_type_row.h"
#include "rules/weapon_access.h"

namespace {

constexpr uint16_t kBombsSites = 0x1000; // munition ability flag
constexpr uint16_t kSiteAttackKind = 11;

// Hex distance from where the acting party stands now.
int DistanceFromCurrentHex(int x, int y) {
    // Measured from the command's target hex rather than the x and y in the party record.
    const CommandState& command = GetCommandState();
    return HexDistance(command.targetX, command.targetY, x, y);
}

// A launcher is an armament whose munition is not 0; it counts only with ammunition left.
int HasLoadedLauncher(const PartyView& party) {
    for (int j = 0; j < 4; ++j) {
        if (party.weapon->armaments[j].munition != 0 && party.record->ammo[j] != 0)
            return 1;
    }
    return 0;
}

} // namespace

uint16_t FindFreePartySlot(int nation) {
    const PartyRecord* parties = GetPartyTable();
    if (!parties || nation < 1 || nation > kNationCount)
        return kNoIndex;
    // Each nation owns one unbroken block of the party table: nation 1 starts at record 0, nation
    // 2 at kPartiesPerNation. A record whose weapon is kNoIndex is free, and the lowest one is
    // taken.
    const int first = (nation - 1) * kPartiesPerNation;
    for (int u = first; u < first + kPartiesPerNation; ++u) {
        if (parties[u].weapon == kNoIndex)
            return static_cast<uint16_t>(u);
    }
    return kNoIndex;
}

// Answers the armament's index, 0 to 3, not its kind. An empty armament is passed over in favour
// of a later loaded one.
uint16_t FindSiteAttackArmament(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view)
        return kNoIndex;
    for (uint16_t j = 0; j < 4; ++j) {
        if (view.weapon->armaments[j].kind == kSiteAttackKind && view.record->ammo[j] != 0)
            return j;
    }
    return kNoIndex;
}

// The counterpart of CanAttackParty for armaments that launch a munition. Adjacent targets are
// refused, and the range includes its limit: range 3 reaches distance 3 but not 4.
int CanLaunchAt(uint16_t party, uint16_t target) {
    PartyTarget t;
    if (!OpenPartyTarget(party, target, &t) || t.distance <= 1)
        return 0;
    for (int j = 0; j < 4; ++j) {
        const ArmamentRecord& arm = t.party.weapon->armaments[j];
        if (arm.munition != 0 && PowerAgainst(arm, t.target.weapon->targetClass) != 0 && t.party.record->ammo[j] != 0 &&
            arm.range >= t.distance) {
            MarkShownTarget(t.x, t.y);
            return 1;
        }
    }
    return 0;
}

int CanLaunchAtSite(uint16_t party, uint16_t site) {
    const PartyView launcher = ViewParty(party);
    const SiteRecord* sites = GetSiteTable();
    if (!launcher || !sites || site >= kSiteCount || !IsSiteType(sites[site].type))
        return 0;
    const SiteRecord& record = sites[site];
    // Cleared before the refusals that follow, so a site that can no longer be hit does not keep
    // an old mark.
    ClearHexTargetMark(record.x, record.y);
    if (IsSameOrAlliedNation(GetPartyNation(party), record.owner) || launcher.record->morale == 0)
        return 0;
    const int distance = DistanceFromCurrentHex(record.x, record.y);
    if (distance <= 1)
        return 0;
    for (int j = 0; j < 4; ++j) {
        const ArmamentRecord& arm = launcher.weapon->armaments[j];
        // The munition is itself a weapon, and its ability flags, not the launcher's, decide
        // whether a site can be hit. An armament without a munition leaves the pointer null and is
        // skipped.
        const WeaponRecord* munition = arm.munition != 0 ? FindWeapon(arm.munition) : nullptr;
        if (munition && (munition->ability & kBombsSites) && launcher.record->ammo[j] != 0 && arm.range >= distance) {
            MarkShownTarget(record.x, record.y);
            return 1;
        }
    }
    return 0;
}

// Scans the whole grid without stopping at the first hit, because marking every target matters as
// much as the answer.
int MarkLaunchTargets(uint16_t party) {
    if (!ViewParty(party))
        return 0;
    const int nation = GetPartyNation(party);
    int any = 0;
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            const CellRecord& cell = *GetCellPtr(x, y);
            const uint16_t target = SeenForeignParty(cell, nation);
            const int atParty = target != kNoIndex && CanLaunchAt(party, target);
            // The owner test only saves work for the nation's own sites; CanLaunchAtSite refuses
            // allied ones too.
            const int atSite = cell.site < kSiteCount && cell.siteOwner != nation && CanLaunchAtSite(party, cell.site);
            // The site test clears the hex's mark first; a party target on it keeps its mark.
            if (atParty && !atSite)
                MarkShownTarget(x, y);
            any |= atParty | atSite;
        }
    }
    return any;
}

int CanFire(uint16_t party) {
    const PartyView launcher = ViewParty(party);
    // MarkLaunchTargets stands last because it changes the marks: a party with no loaded launcher,
    // or a nation with no free party record, is refused before the map is touched.
    if (!launcher || !HasLoadedLauncher(launcher) || FindFreePartySlot(GetPartyNation(party)) == kNoIndex ||
        !MarkLaunchTargets(party))
        return 0;
    const CommandState& command = GetCommandState();
    int x = 0;
    int y = 0;
    // Only the answer counts here; the hex written to x and y is dropped.
    return FindLaunchHex(command.targetX, command.targetY, command.targetX, command.targetY, &x, &y);
}
