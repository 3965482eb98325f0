// Transformation and merge: the commands that depend on the party's own weapon and its neighbours.
#include "rules/action_predicates.h"
#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/move_state.h"
#include "rules/rule_constants.h"
#include "rules/weapon_access.h"

namespace {

constexpr uint16_t kTransforms = 0x0002;   // ability flag
constexpr uint16_t kMergeable = 0x0001;    // weapon flags
constexpr uint16_t kGroundClass = 2;
constexpr uint16_t kRoadRow = 18;
constexpr uint16_t kInfantryMove = 4;

} // namespace

// Judges the command hex by the move type of the weapon the party would become, not the one it has
// now.
int CanTransform(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view || !(view.weapon->ability & kTransforms))
        return 0;
    const WeaponRecord* target = FindWeapon(view.weapon->transformsInto);
    const TerrainTypeRecord* terrain = GetTerrainTypeTable();
    // The move type indexes moveCost below, so one beyond the table must be refused here.
    if (!target || !terrain || target->moveType >= kMoveTypeCount)
        return 0;
    const uint16_t move = target->moveType;
    CellInfoRecord info{};
    GetActingCellInfo(&info);
    uint16_t row = info.terrain;
    if (row == kBridgeType) {
        // A fallen bridge carries only infantry across.
        if (info.siteRecord && info.siteRecord->durability == 0)
            return move == kInfantryMove ? 1 : 0;
    } else if (view.weapon->targetClass == kGroundClass && info.edgeLinks != 0) {
        // A ground party on a hex with edge links is judged by the road row instead of the
        // terrain, so it may transform where the bare terrain would be impassable. A standing
        // bridge keeps its own row.
        row = kRoadRow;
    }
    return row < kTerrainTypeCount && terrain[row].moveCost[move] != kImpassable ? 1 : 0;
}

// The list is reset first, so it is valid even on a refusal. Partners then fill it from the front
// without gaps, at most one for each of the six neighbours, so it cannot overflow.
int CanMerge(uint16_t party, uint16_t list[6]) {
    for (int i = 0; i < 6; ++i)
        list[i] = kNoIndex;
    const PartyView view = ViewParty(party);
    if (!view || view.record->cargoCount != 0 || !(view.weapon->flags & kMergeable))
        return 0;
    const CommandState& command = GetCommandState();
    CellInfoRecord around[6];
    GetNeighbourCellInfo(command.targetX, command.targetY, around);
    int count = 0;
    for (const CellInfoRecord& cell : around) {
        const PartyRecord* other = cell.partyRecord;
        // The null test must stay first, as the later terms read the neighbour's records. A
        // partner needs the same weapon and nation and a strength below full.
        if (!other || cell.party == party || other->weapon != view.record->weapon ||
            GetPartyNation(cell.party) != GetPartyNation(party) || !(cell.weaponRecord->flags & kMergeable) ||
            other->strength >= kFullStrength)
            continue;
        list[count++] = cell.party;
        if (GetTargetMarking())
            SetHexTargetMark(cell.x, cell.y);
    }
    return count > 0 ? 1 : 0;
}
