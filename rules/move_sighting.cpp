// Sight gained along a walked path.
#include <cstring>

#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"
#include "rules/weapon_access.h"

namespace {
// The byte count is that of the record's sight field, so the six words of the destination must
// hold it.
void CopyRanges(const WeaponRecord& weapon, uint16_t ranges[6]) {
    std::memcpy(ranges, weapon.sight, sizeof weapon.sight);
}
} // namespace

// The acting nation and the source hex come from the move state, so this has to run before
// ResetMoveState drops them.
void UpdatePathSighting(uint16_t weapon, uint16_t loadout) {
    const WeaponRecord* own = FindWeapon(weapon);
    const CommandState& state = GetCommandState();
    const NationRecord* nation = GetNationRecord(state.actingNation);
    const uint8_t* buffer = GetWorkBuffer();
    if (!own || !nation || !buffer)
        return;
    uint16_t pathRanges[6];
    uint16_t endRanges[6];
    CopyRanges(*own, pathRanges);
    CopyRanges(*own, endRanges);
    // A transforming weapon that cannot move in its current loadout sees along the path with the
    // lower-numbered of its two forms and at the end with the other.
    const WeaponRecord* other = FindWeapon(own->transformsInto);
    const LoadoutRecord* pack = FindLoadout(own, loadout);
    if (other && pack && pack->move == 0) {
        // The order does not depend on the form now held: for forms 12 and 30 that turn into each
        // other, 12 sees along the path and 30 at the end.
        const bool ownFirst = weapon < own->transformsInto;
        CopyRanges(ownFirst ? *own : *other, pathRanges);
        CopyRanges(ownFirst ? *other : *own, endRanges);
    }
    const uint16_t mask = nation->allianceMask;
    int x = state.sourceX;
    int y = state.sourceY;
    if (x < kMapGrid && y < kMapGrid)
        AddSighting(x, y, pathRanges, mask);
    const uint32_t steps = GetMoveProgress().stepsWalked;
    const int8_t* path = reinterpret_cast<const int8_t*>(buffer + kMovePathOffset);
    for (uint32_t i = 0; i < steps && i < static_cast<uint32_t>(kMaxPathSteps); ++i) {
        x += path[2 * i];
        y += path[2 * i + 1];
        // Steps are offsets from the hex before, so once one leaves the grid the later positions
        // mean nothing and the walk ends.
        if (x < 0 || y < 0 || x >= kMapGrid || y >= kMapGrid)
            break;
        AddSighting(x, y, pathRanges, mask);
    }
    // The 255 that ResetMoveState leaves lies beyond the grid, so an unset hex adds nothing.
    if (state.afterX < kMapGrid && state.afterY < kMapGrid)
        AddSighting(state.afterX, state.afterY, endRanges, mask);
}
