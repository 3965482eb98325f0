/*
 * Turns the game's cell, site, party and reach tables into one flat record per hex. RebuildCell
 * does the work for a single hex, and both public rebuilds go through it with a Sight taken
 * beforehand. Visibility is asked twice: once for the hex in any class, then for the party in the
 * class of its weapon. The cache does not follow the game by itself, so a change shows only after
 * a rebuild.
 */
#include "display/view_cells.h"

#include "model/game_arenas.h"
#include "model/party_record.h"
#include "rules/flow_flags.h"
#include "rules/nation_predicates.h"
#include "rules/weapon_access.h"

namespace {
constexpr uint16_t kAnyClass = 0xFFFF;
constexpr int kTargetClasses = 6;
constexpr int kSiteSlots = 16;

int Viewer() {
    const MapHeader* header = GetMapHeader();
    if (header == nullptr) return 0;
    return header->turn == 1 ? FindNationPlayedHere() : header->viewingNation;
}

// An index past the table and an entry without a weapon both give null, so callers have one test
// for no party.
const PartyRecord* PartyOf(uint16_t index) {
    if (index >= kPartyCount) return nullptr;
    const PartyRecord* party = &GetPartyTable()[index];
    return party->weapon == kNoIndex ? nullptr : party;
}

const SiteRecord* SiteOf(const CellRecord& cell) {
    // Owner 5 counts as having no site, whatever index the cell holds.
    if (cell.siteOwner == 5 || cell.site >= kSiteCount) return nullptr;
    return &GetSiteTable()[cell.site];
}
} // namespace

ViewCellRecord* GetViewCell(int x, int y) {
    if (x < 0 || x >= kMapGrid || y < 0 || y >= kMapGrid) return nullptr;
    return &GetViewCellTable()[y * kMapGrid + x];
}

namespace {
// The viewer's sight bit (0 for no viewer) and whether the computer acts, taken once for all the
// hexes a rebuild looks at.
struct Sight {
    uint16_t bit = 0;
    bool computerActs = false;
};

Sight CurrentSight() {
    const int viewer = Viewer();
    Sight sight;
    // Nation 3 gets bit 1 << 2, which is 4. Any viewer outside 1 to 4 keeps bit 0 and matches no
    // sight mask.
    if (viewer >= 1 && viewer <= 4) sight.bit = static_cast<uint16_t>(1u << (viewer - 1));
    sight.computerActs = IsComputerActing() != 0;
    return sight;
}

int IsVisible(const CellRecord& cell, uint16_t targetClass, const Sight& sight) {
    if (sight.bit != 0) {
        if (targetClass == kAnyClass) {
            for (int c = 0; c < kTargetClasses; ++c)
                if (cell.sightMask[c] & sight.bit) return 1;
        } else if (targetClass < kTargetClasses && (cell.sightMask[targetClass] & sight.bit)) {
            return 1;
        }
    }
    // Reached when the sight masks did not show the hex. A picked party then makes it visible
    // whatever the target class asked for.
    const PartyRecord* party = PartyOf(cell.party);
    return party != nullptr && (party->status & kPartyPicked) && !sight.computerActs ? 1 : 0;
}

void RebuildCell(int i, const Sight& sight) {
    ViewCellRecord& view = GetViewCellTable()[i];
    const CellRecord& cell = GetCellTable()[i];
    // Clears the flags left from the last rebuild, since the lines below only add bits.
    view.flags &= kViewTargetMark;
    view.weapon = kNoIndex;
    view.nation = 0;
    view.strength = 0;
    if (IsVisible(cell, kAnyClass, sight)) {
        if (const SiteRecord* site = SiteOf(cell)) {
            for (int slot = 0; slot < kSiteSlots; ++slot)
                if (site->parties[slot] != kNoIndex) view.flags |= kViewSiteOccupied;
            if (site->usedThisTurn & 1) view.flags |= kViewActed;
        }
        view.flags |= kViewVisible;
        const PartyRecord* party = PartyOf(cell.party);
        const WeaponRecord* weapon = party != nullptr ? FindWeapon(party->weapon) : nullptr;
        // A hex can be seen while its party is not: if the viewer's bit is set for class 0 only, a
        // party whose weapon has class 3 is left out of the record.
        if (weapon != nullptr && IsVisible(cell, weapon->targetClass, sight)) {
            view.nation = static_cast<uint16_t>(GetPartyNation(cell.party));
            // A site-bound party leaves weapon at kNoIndex but still sets the nation and strength.
            if (!(party->status & kPartySiteBound)) view.weapon = party->weapon;
            // The party's own acted bit replaces the site's used-this-turn bit.
            view.flags = (view.flags & ~kViewActed) | ((party->status & kPartyActed) ? uint32_t{kViewActed} : 0u);
            view.strength = party->strength;
            if (party->status & kPartyCarrying) view.flags |= kViewCarrying;
        }
    }
    // Stands outside the visibility test, so a hex in reach is marked even when the viewer does
    // not see it.
    if (GetReachGrid()[i].mark != 0 && !sight.computerActs) view.flags |= kViewInReach;
}
} // namespace

int IsCellVisibleToViewer(const CellRecord& cell, uint16_t targetClass) {
    return IsVisible(cell, targetClass, CurrentSight());
}

void RebuildViewCells() {
    // Taken once, so the viewer and the computer's state are not looked up again for all 4096
    // hexes.
    const Sight sight = CurrentSight();
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) RebuildCell(i, sight);
}

void RebuildViewCell(int x, int y) {
    if (x >= 0 && x < kMapGrid && y >= 0 && y < kMapGrid) RebuildCell(y * kMapGrid + x, CurrentSight());
}
