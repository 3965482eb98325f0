// Questions the move rules ask about single parties: who may strike a mover, when a munition has
// arrived, whether a carried party may get off here, and whether a party is shown to a nation.
#include "model/game_arenas.h"
#include "rules/armament_choice.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"
#include "rules/weapon_access.h"

namespace {

// Armament kinds that never strike a party passing by (they cannot fire back either).
bool IsNonStrikingKind(uint16_t kind) {
    return kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 11;
}

// A range the choice treats as covering any distance.
inline constexpr uint16_t kAnyRange = 0xFFFE;

inline constexpr uint16_t kShoalTerrain = 5;
inline constexpr uint16_t kUnloadAbility = 0x100;

// 1 when the terrain at (x, y) has an entry cost for movement type `moveType` that is neither 0
// nor impassable.
bool HasEntryCost(int x, int y, uint16_t moveType) {
    const CellRecord* cell = GetCellPtr(x, y);
    if (!cell || x >= GetMapSize() || y >= GetMapSize())
        return false;
    const uint16_t cost = GetSiteTerrainCost(cell->terrain, moveType, cell->site);
    return cost != 0 && cost != kImpassable;
}

bool NeighbourHasEntryCost(int x, int y, uint16_t moveType) {
    for (int d = 0; d < kHexDirections; ++d) {
        int nx = 0;
        int ny = 0;
        GetHexNeighbour(x, y, d, &nx, &ny);
        if (nx >= 0 && HasEntryCost(nx, ny, moveType))
            return true;
    }
    return false;
}

uint16_t TerrainAt(int x, int y) {
    const CellRecord* cell = GetCellPtr(x, y);
    return cell ? cell->terrain : kNoIndex;
}

} // namespace

int CanStrikeMover(uint16_t enemy, uint16_t mover) {
    const PartyView e = ViewParty(enemy);
    const PartyView m = ViewParty(mover);
    if (!e || !m)
        return 0;
    if (IsSameOrAlliedNation(GetPartyNation(enemy), GetPartyNation(mover)))
        return 0;
    const uint16_t slot = ChooseCounterArmament(e, m, kAnyRange);
    if (slot == kNoIndex)
        return 0;
    return IsNonStrikingKind(GetArmamentKind(e, slot)) ? 0 : 1;
}

int HasMunitionArrived(uint16_t munition) {
    const PartyView u = ViewParty(munition);
    if (!u)
        return 0;
    const PartyRecord& record = *u.record;
    // "Next to" its destination: one hex away, or on it (a site hex it flew onto).
    if (HexDistance(record.x, record.y, record.destX, record.destY) <= 1)
        return 1;
    const uint16_t target = record.destinationOrTarget;
    if (target == kNoIndex)
        return 0;
    const PartyView t = ViewParty(target);
    if (!t || (t.record->status & kPartyNotOnMap))
        return 1;
    return IsHexSeenByNation(t.record->x, t.record->y, GetPartyNation(munition), t.weapon->targetClass) ? 0 : 1;
}

int CanUnloadPartyRecord(const PartyRecord& party) {
    const WeaponRecord* own = FindWeapon(party.weapon);
    if (!own)
        return 0;
    if (!(party.status & kPartyCarried))
        return 1;
    const PartyView carrier = ViewParty(party.carrier);
    if (!carrier)
        return 0;
    const PartyRecord& c = *carrier.record;
    const uint16_t cls = carrier.weapon->classCode;
    const uint16_t terrain = TerrainAt(c.x, c.y);
    if ((c.status & (kPartyStowed | kPartyStowed2)) && (terrain == 32 || terrain == 31))
        return 1;
    if ((cls == 44 || cls == 45 || cls == 51) && terrain == kShoalTerrain)
        return 1;
    if ((cls == 12 || cls == 13 || cls == 18 || cls == 19 || cls == 45) && !(c.status & kPartyCarried)) {
        const bool ownHex = cls != 45 || HasEntryCost(c.x, c.y, own->moveType);
        if (ownHex && NeighbourHasEntryCost(c.x, c.y, own->moveType))
            return 1;
    }
    if (cls == 42 || cls == 43 || cls == 49 || (cls == 51 && own->targetClass <= 1))
        return 1;
    if (carrier.weapon->targetClass <= 1 && (own->ability & kUnloadAbility))
        return NeighbourHasEntryCost(c.x, c.y, own->moveType) ? 1 : 0;
    return 0;
}

int CanUnloadParty(uint16_t party) {
    const PartyView a = ViewParty(party);
    if (!a)
        return 0;
    const CellRecord* cell = GetCellPtr(a.record->x, a.record->y);
    if (cell && ViewParty(cell->party) &&
        !IsSameOrAlliedNation(GetPartyNation(party), GetPartyNation(cell->party)))
        return 0;
    return CanUnloadPartyRecord(*a.record);
}

int IsPartyShownTo(uint16_t party, const uint16_t masks[6], int nation) {
    const PartyView view = ViewParty(party);
    if (!view)
        return 0;
    const MapHeader* header = GetMapHeader();
    if (!header || header->fogOfWar != 1)
        return 1;
    // A nation played by a person here is shown every party.
    if (IsHumanNation(nation))
        return 1;
    const uint16_t cls = view.weapon->targetClass;
    return cls < kTargetClassCount && (masks[cls] & NationBit(nation)) ? 1 : 0;
}
