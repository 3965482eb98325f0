#pragma once
// Small pieces shared by the action predicates and steps: the target marks of the view cells,
// the seen-enemy test of the target searches, and the hex where a launched munition appears.
#include <cstdint>

#include "model/game_arenas.h"

// 1 when (x, y) lies inside the map (the header's map size).
int IsHexOnMap(int x, int y);
// Clears the target mark (view flag 0x20) of hex (x, y); nothing off the grid.
void ClearHexTargetMark(int x, int y);
// Sets the target mark of hex (x, y); nothing off the grid.
void SetHexTargetMark(int x, int y);
// Sets the mark of a target found allowed: only while target marking is on and the view shows
// the hex (view flag 0x04).
void MarkShownTarget(int x, int y);
// The used party named by `cell` when it belongs to a nation other than `nation` and the
// alliance of the nation on move sees its target class there; 0xFFFF otherwise.
uint16_t SeenForeignParty(const CellRecord& cell, int nation);
// The hex beside (x, y) on the map holding no party that is nearest to (targetX, targetY), the
// first in the neighbour order of GetNeighbourCellInfo on a tie. 1 with it written out; 0 when
// every neighbour is off the map or taken.
int FindLaunchHex(int x, int y, int targetX, int targetY, int* outX, int* outY);
// Adds the sighting of site `site` with the alliance mask of its owner `nation`; nothing for a
// neutral owner or another number.
void AddSiteSighting(const SiteRecord& site, int nation);
// 1 when the picture of a site action is shown: the nation on move is played by a person at
// this machine, or the fog of war is off.
int ShowsSiteActions();
// 1 when one of the 16 places of the site's party list holds `party`.
int SiteListHolds(const SiteRecord& site, uint16_t party);

#include "rules/cell_info.h"

// A party target as the battle and launch tests see it.
struct PartyTarget {
    PartyView party;
    PartyView target;
    int x = 0;        // the target's hex
    int y = 0;
    int distance = 0; // from where the acting party stands now (the command's target hex)
};
// The opening of those tests: both parties looked up and the target's mark cleared. 1 when both
// are used parties, the target's nation is neither the party's own nor allied with it, and the
// party has morale; `out` is filled as far as the parties go.
int OpenPartyTarget(uint16_t party, uint16_t target, PartyTarget* out);

// The hexes two parties had before an action put them where the command state has them.
struct PlacedParties {
    PartyRecord* party = nullptr;
    uint16_t x = 0;
    uint16_t y = 0;
    PartyRecord* target = nullptr;
    uint16_t targetX = 0;
    uint16_t targetY = 0;
};
// For the length of an action the acting party stands on the command's target hex and the target
// party (when given) on the command's target party hex.
PlacedParties PlaceCommandParties(const PartyView& party, const PartyView& target);
// Puts each party back on its hex while its record is still used.
void RestoreCommandParties(const PlacedParties& placed);
