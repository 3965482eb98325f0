// The walk of the acting party along its traced path, hex by hex, and the encounter with an
// enemy it could not see.
#include <string>

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "rules/battle.h"
#include "rules/combat.h"
#include "rules/command_state.h"
#include "rules/command_window_display.h"
#include "rules/encounter_notice.h"
#include "rules/flow_flags.h"
#include "rules/hex_geometry.h"
#include "rules/map_redraw.h"
#include "rules/map_view.h"
#include "rules/move_acting.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/order_relay.h"
#include "rules/sighting.h"
#include "rules/walk_display.h"
#include "rules/weapon_access.h"

namespace {

// The walker is drawn for the person's nation when the view shows some nation's sight.
bool ShownAt(uint16_t party, const CellRecord& cell, int viewer) {
    const MapHeader* header = GetMapHeader();
    if (!header || header->viewingNation < 1 || header->viewingNation > kNationCount)
        return false;
    uint16_t masks[6];
    for (int c = 0; c < 6; ++c)
        masks[c] = cell.sightMask[c];
    return IsPartyShownTo(party, masks, viewer) != 0;
}

// A used party at (x, y) that the nation on move cannot see in its own target class.
bool IsHiddenParty(uint16_t party, int x, int y, int nationOnMove) {
    const PartyView view = ViewParty(party);
    return view && !IsHexSeenByNation(x, y, nationOnMove, view.weapon->targetClass);
}

// With fog of war: a party of another nation beside (x, y), on a hex the nation on move sees in
// no class, that could strike the mover. 0xFFFF when none.
uint16_t FindHiddenStriker(uint16_t mover, int x, int y, int nationOnMove) {
    const int moverNation = GetPartyNation(mover);
    for (int d = 0; d < kHexDirections; ++d) {
        int nx = 0;
        int ny = 0;
        GetHexNeighbour(x, y, d, &nx, &ny);
        const CellRecord* cell = nx >= 0 ? GetCellPtr(nx, ny) : nullptr;
        if (!cell || !ViewParty(cell->party) || GetPartyNation(cell->party) == moverNation)
            continue;
        if (!IsHexSeenByNation(nx, ny, nationOnMove, kAnyTargetClass) && CanStrikeMover(cell->party, mover))
            return cell->party;
    }
    return kNoIndex;
}

// Traces the path to (x, y) over the reach grid into `path`: its number of steps when it leads
// from the source there (0 for the source itself), else -1.
int TracePathFromSource(const ReachCellRecord* grid, int8_t* path, int x, int y) {
    const CommandState& state = GetCommandState();
    const int steps = TraceMovePath(grid, path, x, y);
    int endX = state.sourceX;
    int endY = state.sourceY;
    for (int i = 0; i < steps; ++i) {
        endX += path[2 * i];
        endY += path[2 * i + 1];
        if (!GetCellPtr(endX, endY))
            return -1;
    }
    return endX == x && endY == y ? steps : -1;
}

uint32_t ReachCostAt(int x, int y) {
    const ReachCellRecord* grid = GetReachGrid();
    if (!grid || x < 0 || y < 0 || x >= kMapGrid || y >= kMapGrid)
        return 0;
    const uint16_t cost = grid[y * kMapGrid + x].cost;
    return cost == kUnreached ? 0 : cost;
}

// The stopper's weapon name, at most its 16-byte field, terminated, without a lead byte whose
// second byte lies beyond the field.
void EnemyWeaponName(uint16_t stopper, char name[17]) {
    const WeaponRecord* weapon = FindWeapon(GetPartyTable()[stopper].weapon);
    const std::string field = FixedFieldToString(weapon->name, sizeof weapon->name);
    size_t length = 0;
    while (length < field.size()) {
        const bool lead = IsCp932LeadByte(static_cast<uint8_t>(field[length]));
        if (lead && length + 1 >= field.size())
            break;
        length += lead ? 2 : 1;
    }
    CopyCp932ToBuffer(std::string_view(field).substr(0, length), name, 17);
}

void RunEncounter(uint16_t mover, uint16_t stopper, int nationOnMove) {
    ShowCommandWindow(0);
    if (!CanStrikeMover(stopper, mover))
        return;
    EnableToolAndCommand(0, 1);
    if (IsHumanNation(nationOnMove) && !IsAutoPlay()) {
        char name[17];
        EnemyWeaponName(stopper, name);
        ShowEncounterNotice(name);
    }
    SetSkipReachCheckFlag(1);
    ResolveEncounter(mover, stopper, 0);
    SetSkipReachCheckFlag(0);
    EnableToolAndCommand(1, 1);
}

} // namespace

int IsPathTracedTo(int x, int y) {
    const ReachCellRecord* grid = GetReachGrid();
    uint8_t* buffer = GetWorkBuffer();
    if (!grid || !buffer)
        return 0;
    return TracePathFromSource(grid, reinterpret_cast<int8_t*>(buffer + kMovePathOffset), x, y) >= 0 ? 1 : 0;
}

int WalkMovePath() {
    CommandState& state = GetCommandState();
    MoveProgress& progress = GetMoveProgress();
    const MapHeader* header = GetMapHeader();
    ReachCellRecord* grid = GetReachGrid();
    uint8_t* buffer = GetWorkBuffer();
    const uint16_t mover = state.actingParty;
    const PartyView view = ViewParty(mover);
    progress.stepsWalked = 0;
    progress.endCost = ReachCostAt(state.afterX, state.afterY);
    if (!view || !header || !grid || !buffer)
        return 0;
    int8_t* path = reinterpret_cast<int8_t*>(buffer + kMovePathOffset);
    const int steps = TracePathFromSource(grid, path, state.afterX, state.afterY);
    if (steps <= 0)
        return 0;
    const int nationOnMove = header->nationOnMove;
    const NationRecord* onMove = GetNationRecord(nationOnMove);
    if (onMove && (onMove->controller == kControllerComputer || onMove->controller == kControllerPerson2))
        ClearReachMarks(grid);
    progress.walking = 1;

    const int viewer = FindNationPlayedHere();
    const bool fog = header->fogOfWar == 1;
    const uint16_t startOccupant = GetSavedStartCell().party;
    uint16_t previous = startOccupant == mover ? kNoIndex : startOccupant;
    uint16_t stopper = kNoIndex;
    int x = state.sourceX;
    int y = state.sourceY;
    int walked = 0;
    for (int i = 0; i < steps && stopper == kNoIndex; ++i) {
        CellRecord* left = GetCellPtr(x, y);
        left->party = previous;
        RedrawViewCell(x, y);
        if (ShownAt(mover, *left, viewer))
            RedrawViewMap();
        const int nx = x + path[2 * i];
        const int ny = y + path[2 * i + 1];
        CellRecord* next = GetCellPtr(nx, ny);
        if (next->party != mover && IsHiddenParty(next->party, nx, ny, nationOnMove)) {
            stopper = next->party; // the party stays one hex short of it
            left->party = mover;
            break;
        }
        previous = next->party == mover ? kNoIndex : next->party;
        next->party = mover;
        x = nx;
        y = ny;
        ++walked;
        if (ShownAt(mover, *next, viewer))
            RedrawViewCell(x, y);
        if (!fog && IsComputerActing())
            CenterViewOnHex(x, y, 1);
        if (fog)
            stopper = FindHiddenStriker(mover, x, y, nationOnMove);
    }
    progress.endCost = ReachCostAt(x, y);
    progress.stepsWalked = static_cast<uint32_t>(walked);
    progress.walking = 0;
    if (stopper == kNoIndex)
        return 0;

    state.targetX = state.afterX = static_cast<uint16_t>(x);
    state.targetY = state.afterY = static_cast<uint16_t>(y);
    view.record->x = static_cast<uint16_t>(x);
    view.record->y = static_cast<uint16_t>(y);
    UpdatePathSighting(view.record->weapon, view.record->loadout);
    RunEncounter(mover, stopper, nationOnMove);
    FinishMove();
    // The stopped move is sent once, here, while the command state still describes it.
    RelayOrder();
    state.selection = kSelectNothing;
    ResetMoveState(1);
    ClearReachMarks(grid);
    ClearReachGrid(grid);
    RedrawViewMap();
    return 1;
}
