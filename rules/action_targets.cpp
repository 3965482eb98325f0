/*
 * Keeps the target marks of the view cells and answers questions shared by attacks and launches:
 * which party is a seen target, where a munition can appear, how far away a target is.
 * OpenPartyTarget begins a target test by clearing the old mark, and MarkShownTarget can set it
 * again once the target is allowed. Around an action, PlaceCommandParties moves the party records
 * to the command state's hexes, and its result must reach RestoreCommandParties afterwards.
 */
#include "rules/action_targets.h"

#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"

namespace {

ViewCellRecord* FindViewCell(int x, int y) {
    ViewCellRecord* cells = GetViewCellTable();
    if (!cells || x < 0 || y < 0 || x >= kMapGrid || y >= kMapGrid)
        return nullptr;
    // Rows lie kMapGrid cells apart whatever the map's size, so on a smaller map a hex outside it
    // still has a view cell, though IsHexOnMap refuses it.
    return &cells[y * kMapGrid + x];
}

} // namespace

int IsHexOnMap(int x, int y) {
    const int size = GetMapSize();
    return x >= 0 && y >= 0 && x < size && y < size ? 1 : 0;
}

void ClearHexTargetMark(int x, int y) {
    if (ViewCellRecord* cell = FindViewCell(x, y))
        cell->flags &= ~static_cast<uint32_t>(kViewTargetMark);
}

void SetHexTargetMark(int x, int y) {
    if (ViewCellRecord* cell = FindViewCell(x, y))
        cell->flags |= kViewTargetMark;
}

void MarkShownTarget(int x, int y) {
    ViewCellRecord* cell = FindViewCell(x, y);
    if (cell && GetTargetMarking() && (cell->flags & kViewVisible))
        cell->flags |= kViewTargetMark;
}

uint16_t SeenForeignParty(const CellRecord& cell, int nation) {
    const PartyView party = ViewParty(cell.party);
    if (!party || GetPartyNation(cell.party) == nation || party.weapon->targetClass >= kTargetClassCount)
        return kNoIndex;
    const MapHeader* header = GetMapHeader();
    const NationRecord* nations = GetNationTable();
    const int onMove = header ? header->nationOnMove : 0;
    // Nation numbers start at 1 and table rows at 0: nation 1 reads row 0, and a number of 0 would
    // reach row -1.
    if (!nations || onMove < 1 || onMove > kNationCount)
        return kNoIndex;
    // The alliance is that of the nation on move, which need not be `nation`; one shared bit is
    // enough.
    return (cell.sightMask[party.weapon->targetClass] & nations[onMove - 1].allianceMask) ? cell.party : kNoIndex;
}

int FindLaunchHex(int x, int y, int targetX, int targetY, int* outX, int* outY) {
    CellInfoRecord around[kHexDirections];
    GetNeighbourCellInfo(x, y, around);
    int best = -1;
    int bestDistance = 0;
    for (int k = 0; k < kHexDirections; ++k) {
        if (!IsHexOnMap(around[k].x, around[k].y) || around[k].party != kNoIndex)
            continue;
        const int distance = HexDistance(around[k].x, around[k].y, targetX, targetY);
        // Only a strictly smaller distance replaces the best, so distances 3, 2, 2 choose the
        // second neighbour.
        if (best < 0 || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return 0;
    *outX = around[best].x;
    *outY = around[best].y;
    return 1;
}

void AddSiteSighting(const SiteRecord& site, int nation) {
    const NationRecord* owner = GetNationRecord(nation);
    if (!owner)
        return;
    uint16_t ranges[6];
    for (int c = 0; c < 6; ++c)
        ranges[c] = site.sightRange[c];
    AddSighting(site.x, site.y, ranges, owner->allianceMask);
}

int ShowsSiteActions() {
    const MapHeader* header = GetMapHeader();
    return header && (IsHumanNation(header->nationOnMove) || header->fogOfWar == 0) ? 1 : 0;
}

int SiteListHolds(const SiteRecord& site, uint16_t party) {
    for (int i = 0; i < 16; ++i) {
        if (site.parties[i] == party)
            return 1;
    }
    return 0;
}

int OpenPartyTarget(uint16_t party, uint16_t target, PartyTarget* out) {
    out->party = ViewParty(party);
    out->target = ViewParty(target);
    if (!out->party || !out->target)
        return 0;
    out->x = out->target.record->x;
    out->y = out->target.record->y;
    // This comes before the refusals below, so a refused target also loses a mark left by an
    // earlier test. A refusal leaves `distance` unset.
    ClearHexTargetMark(out->x, out->y);
    if (IsSameOrAlliedNation(GetPartyNation(party), GetPartyNation(target)) || out->party.record->morale == 0)
        return 0;
    const CommandState& command = GetCommandState();
    out->distance = HexDistance(command.targetX, command.targetY, out->x, out->y);
    return 1;
}

PlacedParties PlaceCommandParties(const PartyView& party, const PartyView& target) {
    const CommandState& command = GetCommandState();
    PlacedParties placed;
    // Each hex is saved before it is overwritten. Only the records' coordinates change; the map
    // cells still name the parties where they were.
    if ((placed.party = party.record) != nullptr) {
        placed.x = party.record->x;
        placed.y = party.record->y;
        party.record->x = command.targetX;
        party.record->y = command.targetY;
    }
    if ((placed.target = target.record) != nullptr) {
        placed.targetX = target.record->x;
        placed.targetY = target.record->y;
        target.record->x = command.targetPartyX;
        target.record->y = command.targetPartyY;
    }
    return placed;
}

void RestoreCommandParties(const PlacedParties& placed) {
    // A record whose weapon became kNoIndex during the action is free, so the saved hex is not
    // written into it.
    if (placed.party && placed.party->weapon != kNoIndex) {
        placed.party->x = placed.x;
        placed.party->y = placed.y;
    }
    if (placed.target && placed.target->weapon != kNoIndex) {
        placed.target->x = placed.targetX;
        placed.target->y = placed.targetY;
    }
}
