#pragma once
// The digest of one hex (terrain, sighting words, party and site with their records) and of its
// six neighbours, and the step to a neighbour in either order of directions.
#include <cstdint>

#include "model/game_arenas.h"

struct CellInfoRecord {
    int16_t x;                    // -1 for a neighbour off the grid
    int16_t y;
    uint16_t terrain;             // 0xFFFF off the grid
    uint16_t masks[6];            // sighting word per target class, 0xFFFF off the grid
    uint16_t party;               // 0xFFFF none
    uint16_t site;                // 0xFFFF none
    uint16_t edgeLinks;           // the cell's edge-link word (0 off the grid)
    PartyRecord* partyRecord;     // null when none
    const WeaponRecord* weaponRecord;
    SiteRecord* siteRecord;
};

// Moves (x, y) one hex in `direction` 0 to 5: with `reversed` 0 the order is down-left, left,
// up-left, up-right, right, down-right; with 1 it is down-right, right, up-right, up-left, left,
// down-left. 1 with the neighbour written back; 0 and nothing written when it would leave the
// 64 x 64 grid.
int StepToNeighbour(int* x, int* y, int direction, int reversed);
// Fills every field but x and y for hex (x, y). A hex outside the grid gives the off-grid digest;
// a cell word naming no used party or no site record counts as none.
void GetCellInfo(int x, int y, CellInfoRecord* info);
// Fills the six neighbours of (x, y), each with its hex, in the reversed order of
// StepToNeighbour (down-right first); neighbours off the grid get the off-grid digest. Answers 6.
int GetNeighbourCellInfo(int x, int y, CellInfoRecord info[6]);
// 1 with the party's record and weapon record when `party` names a used party; else 0 and nulls.
int GetPartyPointers(uint16_t party, PartyRecord** record, const WeaponRecord** weapon);

// A used party's record with its weapon record; both null when the index names no used party.
struct PartyView {
    PartyRecord* record = nullptr;
    const WeaponRecord* weapon = nullptr;
    explicit operator bool() const { return weapon != nullptr; }
};
inline PartyView ViewParty(uint16_t party) {
    PartyView view;
    GetPartyPointers(party, &view.record, &view.weapon);
    return view;
}
