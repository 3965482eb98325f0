/*
 * Gathers the numbers behind the status pages from the game's records: sites and visible parties
 * by category, and per-turn statistics as graph points. The largest-value functions read through
 * the same getters as the values themselves, so a scale and its graph stay in the same units.
 * Missing records count as zero or give no points.
 */
#include "panels/status_pages.h"

#include <algorithm>

#include "model/game_arenas.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"
#include "rules/turn_stats.h"
#include "rules/weapon_access.h"

namespace {

constexpr int kGraphX0 = 3;
constexpr int kGraphX1 = 204;

int CurrentTurn() {
    const MapHeader* header = GetMapHeader();
    return header ? header->turn : 0;
}

bool TakesPart(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    return record && record->controller != kControllerNone && record->controller != kControllerAbsent;
}

} // namespace

int SiteCategoryOfType(int siteType) {
    switch (siteType) {
    case 32: return 0;
    case 31: return 1;
    case 38: case 39: case 41: return 2;
    case 33: case 34: case 35: case 36: case 37: case 40: return 3;
    case 27: case 28: case 29: case 30: case 42: return 4;
    default: return -1;
    }
}

// Nation 0 stands for the whole map and reads the header's sites in play, so it needs no nation
// record.
int SiteCategoryCount(int nation, int category) {
    const MapHeader* header = GetMapHeader();
    const NationRecord* record = GetNationRecord(nation);
    if (header == nullptr || (nation != 0 && record == nullptr)) return 0;
    int count = 0;
    for (int i = 0; i < 16; ++i)
        if (SiteCategoryOfType(kFirstSiteType + i) == category) count += nation == 0 ? header->sitesInPlay[i] : record->sitesOwned[i];
    return count;
}

// Classes 31 and 35 and those above 52 belong to no category and give -1, which VisiblePartyCounts
// leaves uncounted.
int PartyCategoryOfClass(int c) {
    if (c >= 0 && c <= 10) return 0;
    if (c >= 11 && c <= 16) return 1;
    if ((c >= 17 && c <= 26) || c == 33 || c == 50) return 2;
    if (c == 34) return 3;
    if ((c >= 36 && c <= 48) || c == 51 || c == 52) return 4;
    if ((c >= 27 && c <= 30) || c == 32 || c == 49) return 5;
    return -1;
}

// Counts what the nation played here can see of the given nation, not what that nation has. All
// counts stay zero when no such player is found.
std::array<int, kPartyCategories> VisiblePartyCounts(int nation) {
    std::array<int, kPartyCategories> counts{};
    const int person = FindNationPlayedHere();
    const PartyRecord* parties = GetPartyTable();
    if (person < 1 || person > kNationCount || nation < 1 || nation > kNationCount || parties == nullptr) return counts;
    for (int i = 0; i < kPartiesPerNation; ++i) {
        const PartyRecord& p = parties[(nation - 1) * kPartiesPerNation + i];
        const WeaponRecord* w = FindWeapon(p.weapon);
        const CellRecord* cell = w && IsPartyOnMapForSight(p) ? GetCellPtr(p.x, p.y) : nullptr;
        // The class indexes sightMask below, so it has to be checked against the array's size
        // first.
        if (cell == nullptr || w->targetClass >= kTargetClassCount) continue;
        const int category = PartyCategoryOfClass(w->classCode);
        if (category >= 0 && (cell->sightMask[w->targetClass] & NationBit(person))) ++counts[static_cast<size_t>(category)];
    }
    return counts;
}

int GraphValue(int page, int nation, int turn) {
    const TurnStatsRecord* stats = GetTurnStatsRecord(nation, turn);
    if (stats == nullptr) return 0;
    switch (page) {
    case kPageIncome: return stats->income / 100;
    case kPageKills: return stats->machinesDestroyed;
    case kPageLosses: return stats->machinesLost;
    default: return 0;
    }
}

int LargestGraphValue(int page) {
    int largest = 0;
    for (int nation = 1; nation <= kNationCount; ++nation)
        for (int turn = 0; turn < CurrentTurn(); ++turn) largest = std::max(largest, GraphValue(page, nation, turn));
    return largest;
}

// Starts at nation 1, so the whole-map totals of nation 0 do not stretch the scale.
int LargestSiteCount() {
    int largest = 0;
    for (int nation = 1; nation <= kNationCount; ++nation)
        for (int category = 0; category < kSiteCategories; ++category)
            largest = std::max(largest, SiteCategoryCount(nation, category));
    return largest;
}

std::vector<POINT> GraphPoints(int page, int nation, const GraphScale& scale) {
    std::vector<POINT> points;
    const NationRecord* record = GetNationRecord(nation);
    if (record == nullptr || !TakesPart(nation)) return points;
    const int factor = AxisFactor(kGraphX0, kGraphX1, scale.turnsShown);
    // On turn 5 the last point is turn 4; a nation with fallTurn 3 stops at turn 2. On turn 0 last
    // is -1 and the loop adds nothing.
    int last = std::min(CurrentTurn(), kTurnStatsTurns) - 1;
    if (record->fallTurn != 0) last = std::min(last, record->fallTurn - 1);
    // The factor is in tenths of a pixel and is multiplied before the division to keep precision:
    // factor 67 at turn 3 gives 201 / 10 + 3 = 23. Heights are taken from 201 because y grows
    // downwards.
    for (int turn = 0; turn <= last; ++turn)
        points.push_back({turn * factor / 10 + 3, 201 - GraphHeight(GraphValue(page, nation, turn), scale.yMaximum)});
    return points;
}
