/*
 * Scans the map once and lists the hexes that bear on the local player's victory and defeat
 * conditions, and supplies the grey for each blink step. The condition bits decide up front
 * whether parties, sites or both are looked at; PartyCounts and SiteCounts then judge each
 * occupant. When no nation is played here both condition words stay 0 and the list is empty.
 */
#include "shell/briefing_targets.h"

#include "model/game_arenas.h"
#include "platform/win_types.h"
#include "rules/nation_predicates.h"
#include "rules/rule_constants.h"

namespace {

constexpr uint16_t kCapitalsCondition = 1;
constexpr uint16_t kKeySitesCondition = 2;
constexpr uint16_t kTargetPartiesCondition = 4;
constexpr uint16_t kDestinationsCondition = 8;
constexpr uint16_t kMustSurviveCondition = 1;

bool PartyCounts(const PartyRecord& party) {
    const bool launched = (party.munitionFlags & 1) != 0;
    // One of the three fields is enough, but a launched munition is ruled out whatever they hold.
    return !launched && (party.destinationOrTarget != 0 || party.targetOrSite != 0 || party.mustSurvive != 0);
}

bool SiteCounts(const SiteRecord& site, int player, uint16_t victory) {
    // A key site counts as soon as sites are scanned, even if only the capitals condition is set.
    if (site.keySite != 0) return true;
    return (victory & kCapitalsCondition) != 0 && site.type == kCapitalType && !IsAlliedNation(player, site.owner);
}

} // namespace

std::vector<BlinkTarget> CollectBlinkTargets() {
    std::vector<BlinkTarget> targets;
    const int player = FindNationPlayedHere();
    const NationRecord* nation = player >= 1 && player <= kNationCount ? GetNationRecord(player) : nullptr;
    const uint16_t victory = nation != nullptr ? nation->victoryConditions : 0;
    const uint16_t defeat = nation != nullptr ? nation->defeatConditions : 0;
    // Victory bits 9 (1 + 8) turn on both scans. Bit 1 means capitals in the victory word but
    // survival in the defeat word, so the two words must not be mixed.
    const bool parties = (victory & (kTargetPartiesCondition | kDestinationsCondition)) != 0 || (defeat & kMustSurviveCondition) != 0;
    const bool sites = (victory & (kCapitalsCondition | kKeySitesCondition)) != 0;
    for (uint16_t y = 0; y < kMapGrid; ++y) {
        for (uint16_t x = 0; x < kMapGrid; ++x) {
            const CellRecord* cell = GetCellPtr(x, y);
            // One hex can add both a party and a site, so the limit is tested before each push.
            if (parties && cell->party < kPartyCount && targets.size() < kMaxBlinkTargets &&
                PartyCounts(GetPartyTable()[cell->party]))
                targets.push_back({x, y});
            if (sites && cell->site < kSiteCount && targets.size() < kMaxBlinkTargets &&
                SiteCounts(GetSiteTable()[cell->site], player, victory))
                targets.push_back({x, y});
        }
    }
    return targets;
}

COLORREF BlinkPhaseColor(int phase) {
    switch (phase) {
    case 1:
    case 6: return RGB(127, 127, 127);
    case 2:
    case 5: return RGB(223, 223, 223);
    case 3:
    case 4: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);
    }
}
