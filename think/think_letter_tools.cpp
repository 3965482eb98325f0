/*
 * Answers what the think letters ask about the cursor party, the parties and sites in a cell, and
 * the hexes around one. Everything is read from the shared think state. The party and site lookups
 * turn an index that is out of range or names an unusable record into nullptr or kNoIndex, and the
 * ownership and occupancy tests build on that. FirstFreeNeighbour and DropCandidate work on the
 * search grid, so the letter's search or scoring has to come before them.
 */
#include "think/think_letter_tools.h"

#include <algorithm>

#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/nation_predicates.h"
#include "rules/site_type_row.h"
#include "think/think_search.h"
#include "think/think_state.h"

namespace {

constexpr uint16_t kLaunchedMunition = 0x0001;
constexpr uint16_t kInsideSiteFlags = kPartyStowed | kPartyStowed2;
constexpr int kSiteListRoom = 16;

} // namespace

// Bytes 2, 3 and 4 map to param[0] to param[2]; another number, such as 5, reads as 0.
int CommandByte(int byte) {
    const int index = byte - 2;
    return index >= 0 && index < 3 ? GetThinkState().command.param[index] : 0;
}

CellRecord& LetterCell(int x, int y) {
    // Row by row and unchecked: x equal to kMapGrid would land on the first cell of the next row.
    return GetThinkState().cells[y * kMapGrid + x];
}

const PartyRecord* FindUsedParty(uint16_t u) {
    const ThinkState& state = GetThinkState();
    // The index is tested before the record is read, so kNoIndex or a stale number never reaches
    // past the array.
    if (u >= kPartyCount || state.parties[u].weapon >= kWeaponCount)
        return nullptr;
    return &state.parties[u];
}

const WeaponRecord* FindPartyWeapon(uint16_t u) {
    const PartyRecord* party = FindUsedParty(u);
    return party ? &GetThinkState().weapons[party->weapon] : nullptr;
}

uint16_t PartyAt(int x, int y) {
    const uint16_t u = LetterCell(x, y).party;
    return FindUsedParty(u) ? u : kNoIndex;
}

const SiteRecord* SiteAt(int x, int y) {
    const uint16_t s = LetterCell(x, y).site;
    if (s >= kSiteCount)
        return nullptr;
    const SiteRecord& site = GetThinkState().sites[s];
    return IsSiteType(site.type) ? &site : nullptr;
}

int IsOwnParty(uint16_t u) {
    return FindUsedParty(u) && GetPartyNation(u) == GetThinkState().nation ? 1 : 0;
}

int IsFriendlyNation(int nation) {
    return IsSameOrAlliedNation(GetThinkState().nation, nation);
}

int IsLaunchedMunition(const PartyRecord& party) {
    return (party.munitionFlags & kLaunchedMunition) ? 1 : 0;
}

int IsInsideSite(const PartyRecord& party) {
    return (party.status & kInsideSiteFlags) ? 1 : 0;
}

int StandsAlone() {
    const PartyRecord& party = ThinkParty();
    if (!IsThinkHex(party.x, party.y))
        return 0;
    // Reads the raw cell word, not PartyAt: an index whose record is unusable counts as empty
    // there but as occupied here.
    const uint16_t there = LetterCell(party.x, party.y).party;
    return there == kNoIndex || there == GetThinkState().cursor ? 1 : 0;
}

int HoldsNoParty(int x, int y) { return PartyAt(x, y) == kNoIndex ? 1 : 0; }

int HasFreeCargoSlot(const PartyRecord& carrier, const WeaponRecord& weapon) {
    // The clamp keeps the loop inside the cargo list when the weapon's capacity is larger;
    // capacity 0 leaves no slot.
    const int room = std::min<int>(weapon.capacity, kMaxCargo);
    for (int i = 0; i < room; ++i) {
        if (carrier.cargo[i] == kNoIndex)
            return 1;
    }
    return 0;
}

int HasFreeSiteSlot(const SiteRecord& site) {
    const int room = std::min<int>(site.capacity, kSiteListRoom);
    for (int i = 0; i < room; ++i) {
        if (site.parties[i] == kNoIndex)
            return 1;
    }
    return 0;
}

int PassesMovementGroupTest(const SiteRecord& site, uint16_t targetClass) {
    SiteTypeRecord row{};
    // Comes before the class test, so an unknown site type turns away class 5 as well.
    if (!GetSiteTypeRow(site.type, &row))
        return 0;
    static constexpr uint16_t kGroupOfClass[5] = {0x01, 0x08, 0x02, 0x04, 0x04};
    // Also guards the five-entry array below against classes from 5 up.
    if (targetClass >= 5)
        return 1;
    return (row.groupWord & kGroupOfClass[targetClass]) ? 1 : 0;
}

int IsSupplyClassCode(uint16_t classCode) {
    return classCode == 10 || classCode == 33 || classCode == 47 ? 1 : 0;
}

// Letter C passes 1 for the flag and D passes 0, so a class 5 party may seek out a supply party
// but does not make one hold its place.
int ServesTargetClass(uint16_t classCode, uint16_t targetClass, int anyForClass5) {
    switch (classCode) {
    case 10:
        return targetClass == 0 || (anyForClass5 && targetClass == 5);
    case 33:
        return targetClass == 1 || targetClass == 2 || (anyForClass5 && targetClass == 5);
    case 47:
        return targetClass == 3 || targetClass == 4 || (anyForClass5 && targetClass == 5);
    default:
        return 0;
    }
}

int GridNeighbours(int x, int y, LetterHex (&out)[6]) {
    int count = 0;
    for (int d = 0; d < kHexDirections; ++d) {
        LetterHex n;
        GetHexNeighbour(x, y, d, &n.x, &n.y);
        // Found() looks at x alone, so a neighbour off the grid has to come back with a negative
        // x. Kept ones are packed from the front, and only the first `count` entries are
        // meaningful.
        if (n.Found())
            out[count++] = n;
    }
    return count;
}

LetterHex FirstFreeNeighbour(int x, int y) {
    LetterHex around[6];
    const int count = GridNeighbours(x, y, around);
    for (int i = 0; i < count; ++i) {
        // The cursor party's own hex fails the second test while its cell names it, even where the
        // letter has marked that hex as reached.
        if (Result(ThinkCell(around[i].x, around[i].y)) == kReachYes && HoldsNoParty(around[i].x, around[i].y))
            return around[i];
    }
    return LetterHex{};
}

int IsReadyToFight(const PartyRecord& party) {
    return party.strength >= CommandByte(3) && ThinkAmmoSum(party) > 0 && party.morale > 0 ? 1 : 0;
}

HexBox BoxAround(int x, int y, int reach) {
    // On a grid of 64, x 60 with reach 5 gives columns 55 to 63.
    return HexBox{std::max(x - reach, 0), std::max(y - reach, 0), std::min(x + reach, kMapGrid - 1),
                  std::min(y + reach, kMapGrid - 1)};
}

int MultipliedPoints(int points, int multiplier) {
    // Computed as int: 300 points times 250 stay 75000, where 16 bits would wrap to 9464.
    return points * multiplier;
}

// Letters that pick in a loop call this before the next round, so that the same hex does not come
// up again.
void DropCandidate(int x, int y) {
    ReachCellRecord& cell = ThinkCell(x, y);
    Result(cell) = 0;
    Score(cell) = 0;
}
