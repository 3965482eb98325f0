/*
 * Keeps one shared snapshot of a map cell, and the getters answer from it without going back to
 * the map. SetCurrentHex fills the whole snapshot, while SetCurrentParty replaces just the party
 * part. Terrain, owner and indices are copies, so a later change to the map cell shows in them
 * after the next SetCurrentHex.
 */
#include "display/current_hex.h"

#include "model/game_arenas.h"
#include "rules/window_refresh.h"

namespace {
constexpr int kNoSiteOwner = 5;

struct CurrentHex {
    uint16_t x = 0;
    uint16_t y = 0;
    const CellRecord* cell = nullptr;
    int terrain = 0;
    int siteOwner = kNoSiteOwner;
    uint16_t party = kNoIndex;
    uint16_t site = kNoIndex;
    SiteRecord* siteRecord = nullptr;
    PartyRecord* partyRecord = nullptr;
};
CurrentHex gCurrent;

PartyRecord* PartyRecordOf(uint16_t party) { return party < kPartyCount ? &GetPartyTable()[party] : nullptr; }
} // namespace

void ResetCurrentHex() { gCurrent = CurrentHex{}; }

// Coordinates off the grid leave the previous selection in place and send no refresh.
void SetCurrentHex(int x, int y, int broadcast) {
    if (x < 0 || x >= kMapGrid || y < 0 || y >= kMapGrid) return;
    const CellRecord& cell = GetCellTable()[y * kMapGrid + x];
    gCurrent.x = static_cast<uint16_t>(x);
    gCurrent.y = static_cast<uint16_t>(y);
    gCurrent.cell = &cell;
    gCurrent.terrain = cell.terrain;
    gCurrent.siteOwner = cell.siteOwner;
    gCurrent.party = cell.party;
    gCurrent.site = cell.site;
    // The site index counts only when the cell has an owner code other than 5 and the index lies
    // inside the table.
    gCurrent.siteRecord = cell.siteOwner != kNoSiteOwner && cell.site < kSiteCount ? &GetSiteTable()[cell.site] : nullptr;
    gCurrent.partyRecord = PartyRecordOf(cell.party);
    // Comes last, so that windows redrawn by it read the new values.
    if (broadcast) RefreshChildren();
}

void SetCurrentParty(uint16_t party) {
    gCurrent.party = party;
    gCurrent.partyRecord = PartyRecordOf(party);
}

uint32_t GetCurrentHex() { return gCurrent.x | static_cast<uint32_t>(gCurrent.y) << 16; }
const CellRecord* GetCurrentCell() { return gCurrent.cell; }
uint16_t GetCurrentParty() { return gCurrent.party; }
PartyRecord* GetCurrentPartyRecord() { return gCurrent.partyRecord; }
uint16_t GetCurrentHexSite() { return gCurrent.site; }
int GetCurrentTerrain() { return gCurrent.terrain; }
int GetCurrentSiteOwner() { return gCurrent.siteOwner; }
