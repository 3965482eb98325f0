/*
 * Decides whether the person's nation has won or lost, and whether a nation still takes part.
 * CheckVictoryConditions finds that nation, lets JudgePlayer weigh the site and party tables, and
 * stores a result only when the game is decided. The counting helpers scan a whole table on each
 * call and keep nothing between calls, so the answer reflects the state at that moment.
 * IsNationInPlay is a separate, milder test that does not look at the chosen conditions.
 */
#include "rules/victory.h"

#include "model/game_arenas.h"
#include "rules/game_over.h"
#include "rules/game_result.h"
#include "rules/nation_parties.h"
#include "rules/nation_predicates.h"
#include "rules/rule_constants.h"

namespace {

enum VictoryBit : uint16_t {
    kWinCapitals = 0x1,
    kWinKeySites = 0x2,
    kWinTargetParties = 0x4,
    kWinDestinations = 0x8,
};
// Tested against defeatConditions, and the next constant against munitionFlags; neither belongs to
// the victory bits, though the values coincide.
constexpr uint16_t kLoseWithoutSurvivor = 0x1;
constexpr uint16_t kLaunchedMunition = 0x1;

enum Outcome { kGoesOn, kVictory, kDefeat };

// The player nation h is allied with itself and with every nation 1 to 4 whose mask has h's bit.
bool AlliedWithPlayer(int nation, int player) {
    return nation == player || IsAlliedNation(nation, player);
}

// A site counts for the capital and key-site conditions unless both coordinates are off the map.
bool IsSiteOnMap(const SiteRecord& site) {
    return !(site.x >= kMapGrid && site.y >= kMapGrid);
}

bool IsEnemyIntactSite(const SiteRecord& site, int player) {
    // A site stops counting once it is allied or its durability is 0, so a condition can be met by
    // capture or by destruction.
    return site.type != kNoIndex && !AlliedWithPlayer(site.owner, player) && site.durability != 0 &&
           IsSiteOnMap(site);
}

int CountEnemySites(int player, bool keySitesOnly) {
    const SiteRecord* sites = GetSiteTable();
    int count = 0;
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = sites[s];
        if (!IsEnemyIntactSite(site, player))
            continue;
        // A capital that is also a key site is counted by both calls when both conditions are
        // chosen. That is harmless, since JudgePlayer only asks whether the sum is 0.
        if (keySitesOnly ? site.keySite != 0 : site.type == kCapitalType)
            ++count;
    }
    return count;
}

int CountEnemyTargetParties(int player) {
    const PartyRecord* parties = GetPartyTable();
    int count = 0;
    for (int u = 0; u < kPartyCount; ++u) {
        const PartyRecord& party = parties[u];
        if (party.weapon != kNoIndex && !AlliedWithPlayer(GetPartyNation(static_cast<uint16_t>(u)), player) &&
            party.targetOrSite != 0)
            ++count;
    }
    return count;
}

// Allied parties with a destination that have not reached it; -1 when no such party exists.
int CountPartiesAwayFromDestination(int player) {
    const PartyRecord* parties = GetPartyTable();
    int withDestination = 0;
    int away = 0;
    for (int u = 0; u < kPartyCount; ++u) {
        const PartyRecord& party = parties[u];
        // Launched munitions are left out, so a munition in flight neither blocks the victory nor
        // counts as a party with a destination.
        if (party.weapon == kNoIndex || !AlliedWithPlayer(GetPartyNation(static_cast<uint16_t>(u)), player) ||
            (party.munitionFlags & kLaunchedMunition) || party.destinationOrTarget == 0)
            continue;
        ++withDestination;
        if (party.x != party.destX || party.y != party.destY)
            ++away;
    }
    // With three such parties and one arrived the answer is 2, and with all arrived 0. The -1
    // keeps "none left" apart from "all arrived", which JudgePlayer treats as opposite outcomes.
    return withDestination == 0 ? -1 : away;
}

bool HasAlliedSurvivor(int player) {
    const PartyRecord* parties = GetPartyTable();
    for (int u = 0; u < kPartyCount; ++u) {
        const PartyRecord& party = parties[u];
        if (party.weapon != kNoIndex && party.mustSurvive != 0 &&
            AlliedWithPlayer(GetPartyNation(static_cast<uint16_t>(u)), player))
            return true;
    }
    return false;
}

int CountUsedEnemyParties(int player) {
    const PartyRecord* parties = GetPartyTable();
    int count = 0;
    for (int u = 0; u < kPartyCount; ++u) {
        if (parties[u].weapon != kNoIndex &&
            !AlliedWithPlayer(GetPartyNation(static_cast<uint16_t>(u)), player))
            ++count;
    }
    return count;
}

// The victory test in its order: the chosen victory conditions, the must-survive defeat, then
// the last-enemy rule. Pure: it only reads the game state.
Outcome JudgePlayer(int player) {
    const NationRecord* record = GetNationRecord(player);
    const uint16_t wins = record->victoryConditions;
    // Without this test a nation with no chosen condition would keep remaining at 0 and win at
    // once.
    if (wins & (kWinCapitals | kWinKeySites | kWinTargetParties | kWinDestinations)) {
        int remaining = 0;
        if (wins & kWinCapitals)
            remaining += CountEnemySites(player, false);
        if (wins & kWinKeySites)
            remaining += CountEnemySites(player, true);
        if (wins & kWinTargetParties)
            remaining += CountEnemyTargetParties(player);
        if (wins & kWinDestinations) {
            const int away = CountPartiesAwayFromDestination(player);
            // Losing every party that has a destination is a defeat at once, even if the other
            // chosen conditions are met.
            if (away < 0)
                return kDefeat;
            remaining += away;
        }
        // The counts are summed, so all chosen conditions must hold at the same time. One enemy
        // capital left and no key sites gives 1, and the game goes on to the tests below.
        if (remaining == 0)
            return kVictory;
    }
    if ((record->defeatConditions & kLoseWithoutSurvivor) && !HasAlliedSurvivor(player))
        return kDefeat;
    // This rule applies even when chosen conditions are unmet. It stands before the test of the
    // player's own parties, so if both sides have none left the player wins.
    if (CountUsedEnemyParties(player) == 0)
        return kVictory;
    if (CountUsedPartySlots(player) == 0)
        return kDefeat;
    return kGoesOn;
}

} // namespace

int CheckVictoryConditions() {
    const int player = FindHumanNation();
    // JudgePlayer uses the record unchecked, so a game without a person's nation must leave here.
    if (!GetNationRecord(player))
        return 0;
    const Outcome outcome = JudgePlayer(player);
    if (outcome == kGoesOn)
        return 0;
    // 1 stands for victory and 2 for defeat; the result is stored before the game is declared
    // over.
    SetGameResult(outcome == kVictory ? 1 : 2);
    SetGameOver();
    return 1;
}

int CheckVictory() {
    return CheckVictoryConditions();
}

int IsNationInPlay(int nation) {
    if (!IsNationActive(nation))
        return 0;
    uint32_t capital = 0;
    if (GetCapitalPos(nation, &capital))
        return 1;
    // Without a capital only a nation of this controller kind can stay in play, through its
    // remaining parties.
    if (GetNationRecord(nation)->controller != kControllerPerson)
        return 0;
    return CountUsedPartySlots(nation) > 0 ? 1 : 0;
}

int CanOfferSurrender() {
    return 0;
}
