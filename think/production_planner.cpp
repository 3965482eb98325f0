// The production planner of a computer nation. It is complete but switched off: nothing calls
// PlanProduction, GetPartyLimit answers 0 (so a plan run stops at its first test) and
// ChooseWeaponForNeed answers none (so no party would be created).
#include "think/production_planner.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "rules/cell_party_index.h"
#include "rules/combat_random.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/nation_parties.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/production.h"
#include "rules/production_relay.h"
#include "rules/site_type_row.h"
#include "rules/window_refresh.h"
#include "think/think_area_memory.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"

namespace {

constexpr int kFarPoints = 1000;
constexpr int kHomeAreaPoints = 15;
constexpr int kGroupCount = 11;
// Bits 0 to 2. PickSite tests the bit of the wanted group, and a site with none of these three
// never enters the producer list.
constexpr uint16_t kProducerGroups = 0x01 | 0x02 | 0x04;
constexpr int kNoGroup = -1;
constexpr uint16_t kHardLevel = 3;
constexpr uint32_t kNoArea = 255u | (255u << 16);

using HexFlags = std::array<uint8_t, kMapGrid * kMapGrid>;

// Party counts the needs are weighed against. They are a snapshot: each purchase makes them out of
// date, so WorkThroughNeeds takes a new one for each need.
struct Census {
    uint8_t enemy[kTargetClassCount] = {};
    uint8_t own[kGroupCount][kTargetClassCount] = {};

    int Own(int firstGroup, int lastGroup) const {
        int sum = 0;
        for (int g = firstGroup; g <= lastGroup; ++g)
            for (int c = 0; c < kTargetClassCount; ++c)
                sum += own[g][c];
        return sum;
    }
    int Own(int firstGroup, int lastGroup, int targetClass) const {
        int sum = 0;
        for (int g = firstGroup; g <= lastGroup; ++g)
            sum += own[g][targetClass];
        return sum;
    }
};

struct Plan {
    ThinkState* state = nullptr;
    ProducerEntry* producers = nullptr;
    int anchorX = 0;
    int anchorY = 0;
    Census census;
    NeedList needs;
    int created = 0;
};

// n must be above 0. Without abs a negative remainder could end up as a group or an index.
int RandomBelow(int n) {
    return std::abs(RandomPercent()) % n;
}

int OwnPartyCount(const Plan& plan) {
    return CountUsedPartySlots(plan.state->nation);
}

// Unless an enemy stands near, a nation with half as many parties again as the others' average
// (of 20 or more) has enough. Without another nation in play there is no average: not enough.
bool HasEnoughParties(const Plan& plan) {
    if (plan.state->farThreat)
        return false;
    int sum = 0;
    int others = 0;
    for (int n = 1; n <= kNationCount; ++n) {
        if (n == plan.state->nation)
            continue;
        sum += CountUsedPartySlots(n);
        others += IsNationActive(n) ? 1 : 0;
    }
    if (others == 0)
        return false;
    const int average = sum / others;
    // Integer arithmetic: an average of 21 gives 63 / 2 = 31, so 32 parties are enough and 31 are
    // not.
    return average >= 20 && OwnPartyCount(plan) > average * 3 / 2;
}

bool ShouldStop(const Plan& plan) {
    return OwnPartyCount(plan) >= GetPartyLimit() || HasEnoughParties(plan);
}

// Every used party of the target nation by target class, and of the own nation by category
// group and target class; values beyond the tables are not counted.
void TakeCensus(Plan& plan) {
    plan.census = Census{};
    const ThinkState& state = *plan.state;
    for (int u = 0; u < kPartyCount; ++u) {
        const WeaponRecord* weapon = FindPartyWeapon(static_cast<uint16_t>(u));
        if (!weapon || weapon->targetClass >= kTargetClassCount)
            continue;
        const uint16_t nation = GetPartyNation(static_cast<uint16_t>(u));
        if (nation == state.targetNation)
            ++plan.census.enemy[weapon->targetClass];
        else if (nation == state.nation && weapon->categoryGroup < kGroupCount)
            ++plan.census.own[weapon->categoryGroup][weapon->targetClass];
    }
}

// A search with the probe weapon from the target HQ ignoring zones: which hexes it reaches.
HexFlags SearchFromTarget(const ThinkState& state, int points) {
    // Each search overwrites the one shared grid, so the result is copied out; TransportGroup
    // needs two at the same time.
    RunThinkSearch(state.targetX, state.targetY, state.weapons[kProbeWeapon], points, state.nation, 0, 1);
    HexFlags reached{};
    for (int i = 0; i < kMapGrid * kMapGrid; ++i)
        reached[i] = Cost(state.grid[i]) != kUnreached ? 1 : 0;
    return reached;
}

// Looks at no more than 16 slots, whatever the capacity: capacity 20 with 3 of those slots taken
// leaves 13.
int FreeSlots(const SiteRecord& site) {
    int free = 0;
    for (int i = 0; i < 16 && i < site.capacity; ++i)
        free += site.parties[i] == kNoIndex ? 1 : 0;
    return free;
}

// The producer list: each own site that can produce and has room, at most kProducerEntryMax.
int BuildProducers(Plan& plan) {
    const ThinkState& state = *plan.state;
    // The list has no stored length: PickSite stops at the first entry without a site, so every
    // entry is reset first.
    for (int i = 0; i < kProducerEntryMax; ++i)
        plan.producers[i] = ProducerEntry{kNoIndex, 0, 0, 0, 0, 0};
    const HexFlags reached = SearchFromTarget(state, kFarPoints);
    plan.anchorX = state.homeX;
    plan.anchorY = state.homeY;
    // At this level the anchor moves from home to the area with the most own parties. The count
    // must come first, as FindBestOwnArea reads the counted table; when it finds no area, home
    // stays.
    if (state.nations[state.nation - 1].computerLevel == kHardLevel) {
        CountAreaMemory();
        const uint32_t area = FindBestOwnArea();
        if (area != kNoArea) {
            plan.anchorX = static_cast<int>(area & 0xFFFF);
            plan.anchorY = static_cast<int>(area >> 16);
        }
    }
    int count = 0;
    for (int s = 0; s < kSiteCount && count < kProducerEntryMax; ++s) {
        const SiteRecord& site = state.sites[s];
        if (!IsSiteType(site.type) || !IsThinkHex(site.x, site.y) || site.owner != state.nation || !(site.groupWord & kProducerGroups) ||
            FreeSlots(site) == 0)
            continue;
        ProducerEntry& entry = plan.producers[count++];
        entry.site = static_cast<uint16_t>(s);
        entry.freeSlots = static_cast<uint16_t>(FreeSlots(site));
        entry.groups = site.groupWord;
        entry.reached = reached[site.y * kMapGrid + site.x];
        entry.anchorDistance = static_cast<uint16_t>(HexDistance(plan.anchorX, plan.anchorY, site.x, site.y));
        entry.targetDistance = static_cast<uint16_t>(HexDistance(state.targetX, state.targetY, site.x, site.y));
    }
    return count;
}

void AppendTimes(NeedList& needs, int code, int times) {
    for (int i = 0; i < times; ++i)
        needs.Append(static_cast<uint8_t>(code));
}

// Needs that answer the enemy's mix of air, ground and sea parties (base 0 close attack, 3 ranged).
void AppendMix(Plan& plan, int base) {
    const Census& c = plan.census;
    // What the own groups leave unanswered, class by class, and never below 0: 8 enemies of class
    // 0 against 3 own parties in groups 0 and 3 leave a = 5.
    const int a = std::max(c.enemy[0] - c.Own(0, 0) - c.Own(3, 3), 0);
    const int g = std::max(c.enemy[2] - c.Own(1, 1) - c.Own(4, 4), 0);
    const int s = std::max(c.enemy[3] - c.Own(2, 2) - c.Own(5, 5), 0);
    // k is the share for class 3: none when nothing is open there, 2 when it exceeds both others,
    // else 1.
    const int k = s == 0 ? 0 : (s > a && s > g ? 2 : 1);
    const int n = (base == 0 ? 5 : 4) - k;
    int counters[6] = {};
    // The larger of a and g takes n - 1 entries and the other 1; a tie favours g. With base 0, a =
    // 5, g = 3 and s = 0, n is 5: code 0 is added four times and code 2 once.
    counters[0] = a > g ? n - 1 : 1;
    counters[2] = a > g ? 1 : n - 1;
    counters[3] = k;
    for (int i = 0; i < 6; ++i)
        AppendTimes(plan.needs, base + i, counters[i]);
}

// The order is the priority, since WorkThroughNeeds goes from front to back and may stop on the
// way. With an enemy near the list gets 5 + 4 + 2 = 11 codes; otherwise 14, plus one each for fog
// of war and a turn after 2, as far as kNeedListMax allows.
void BuildNeeds(Plan& plan) {
    plan.needs = NeedList{};
    const ThinkState& state = *plan.state;
    if (state.farThreat) {
        for (int i = 0; i < 5; ++i)
            plan.needs.Append(static_cast<uint8_t>(RandomBelow(2)));
        AppendMix(plan, 3);
        AppendTimes(plan.needs, 6, 2);
        return;
    }
    AppendTimes(plan.needs, 6, 3);
    if (state.header->fogOfWar)
        plan.needs.Append(10);
    AppendMix(plan, 0);
    AppendMix(plan, 3);
    plan.needs.Append(9);
    plan.needs.Append(7);
    if (state.header->turn > 2)
        plan.needs.Append(8);
}

// The group is the producer group a site must offer, or kNoGroup to leave the need out; the
// preference goes only to ChooseWeaponForNeed.
struct Choice {
    int group = kNoGroup;
    int preference = 0;
};

// The first test that fits decides. For code 0 that means group 2 with an enemy near, none at 16
// own parties in groups 0 to 2, group 2 again while the target is reachable and fewer than 8 of
// them are class 2, else a random group.
Choice AttackGroups(const Plan& plan, int first, int full, int fewClass2) {
    const Census& c = plan.census;
    if (plan.state->farThreat)
        return Choice{2, 0};
    if (c.Own(first, first + 2) >= full)
        return Choice{};
    if (plan.state->targetReachable && c.Own(first, first + 2, 2) < fewClass2)
        return Choice{2, 0};
    if (OwnPartyCount(plan) > 20)
        return Choice{RandomBelow(3), 0};
    const int group = RandomBelow(2);
    return Choice{group, group == 0 ? 11 : 0};
}

bool OwnsSite(const ThinkState& state, uint16_t type, const HexFlags* within) {
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = state.sites[s];
        if (site.owner == state.nation && site.type == type && IsThinkHex(site.x, site.y) &&
            (!within || (*within)[site.y * kMapGrid + site.x]))
            return true;
    }
    return false;
}

bool OwnsShoalReached(const HexFlags& reached) {
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) {
        if (reached[i] && GetThinkState().cells[i].terrain == kShoalTerrain)
            return true;
    }
    return false;
}

// A transport: by air from an airport, a ship or a landing craft from a port (a landing craft
// also from a shoal the search from the target HQ reaches); one of the available at random.
Choice TransportGroup(const Plan& plan) {
    const ThinkState& state = *plan.state;
    const Census& c = plan.census;
    const HexFlags reached = SearchFromTarget(state, kFarPoints);
    const HexFlags home = SearchFromTarget(state, kHomeAreaPoints);
    // A null lifts the limit on where the airport or port may lie; while the target is not
    // reachable, it must lie within kHomeAreaPoints of the target HQ.
    const HexFlags* within = state.targetReachable ? nullptr : &home;
    Choice options[3];
    int count = 0;
    if (c.Own(9, 9, 0) < 2 && OwnsSite(state, kAirportType, within))
        options[count++] = Choice{0, 9};
    if (c.Own(9, 9, 3) <= 1 && OwnsSite(state, kPortType, within))
        options[count++] = Choice{3, 46};
    if (c.Own(9, 9, 3) <= 1 && (OwnsSite(state, kPortType, within) || OwnsShoalReached(reached)))
        options[count++] = Choice{3, 44};
    // An airport and a port together can give three options, two of them by sea. An empty list
    // must not reach RandomBelow, which would divide by 0.
    return count ? options[RandomBelow(count)] : Choice{};
}

bool OwnsSiteOfGroups(const ThinkState& state, uint16_t groups) {
    for (int s = 0; s < kSiteCount; ++s) {
        if (state.sites[s].owner == state.nation && IsSiteType(state.sites[s].type) && (state.sites[s].groupWord & groups))
            return true;
    }
    return false;
}

// Turns a need code into a producer group, or none when the nation already has enough of that
// kind. The limits are tested on the last census, so it must be fresh.
Choice ChooseGroup(const Plan& plan, int code) {
    const ThinkState& state = *plan.state;
    const Census& c = plan.census;
    const int turn = state.header->turn;
    switch (code) {
    case 0:
    case 1:
    case 2:
        return AttackGroups(plan, 0, 16, 8);
    case 3:
    case 4:
    case 5:
        return AttackGroups(plan, 3, 10, 5);
    case 6:
        if (state.farThreat)
            return Choice{2, 0};
        // Stops at 7 parties of group 6 up to turn 10, and at 5 after it.
        if (c.Own(6, 6) > (turn > 10 ? 4 : 6))
            return Choice{};
        return Choice{state.targetReachable ? RandomBelow(2) : 0, 0};
    case 7:
        if (c.Own(7, 7, 3) >= 2 || !OwnsSiteOfGroups(state, 0x01) || OwnPartyCount(plan) <= 20)
            return Choice{};
        return Choice{3, 0};
    case 8:
        return turn <= 2 || c.Own(8, 8, 2) > 1 ? Choice{} : Choice{2, 0};
    case 9:
        return TransportGroup(plan);
    case 10:
        return c.Own(10, 10, 0) + c.Own(10, 10, 2) > 1 ? Choice{} : Choice{2, 20};
    default:
        return Choice{};
    }
}

// The producing site for producer group `group`: with an enemy near the one nearest the anchor;
// else the one nearest the target HQ among those the search reached, else among the others.
ProducerEntry* PickSite(Plan& plan, int group) {
    ProducerEntry* nearest[2] = {nullptr, nullptr}; // [reached]
    ProducerEntry* nearestAnchor = nullptr;
    for (int i = 0; i < kProducerEntryMax && plan.producers[i].site != kNoIndex; ++i) {
        ProducerEntry& entry = plan.producers[i];
        if (entry.freeSlots == 0 || !(entry.groups & (1u << group)))
            continue;
        if (!nearestAnchor || entry.anchorDistance < nearestAnchor->anchorDistance)
            nearestAnchor = &entry;
        // Two separate bests are kept, so without an enemy near an unreached site is used just
        // when no reached one fits, however close it lies. A tie keeps the earlier entry.
        ProducerEntry*& kept = nearest[entry.reached ? 1 : 0];
        if (!kept || entry.targetDistance < kept->targetDistance)
            kept = &entry;
    }
    ProducerEntry* chosen = plan.state->farThreat ? nearestAnchor : (nearest[1] ? nearest[1] : nearest[0]);
    // Takes the slot in the list at once, so later needs see it as gone. A purchase refused
    // afterwards does not give it back.
    if (chosen)
        --chosen->freeSlots;
    return chosen;
}

// Buys the party: refused when the funds do not cover it or the nation or site has no room.
bool CreateParty(Plan& plan, const ProducerEntry& entry, uint16_t weapon) {
    ThinkState& state = *plan.state;
    NationRecord& nation = state.nations[state.nation - 1];
    const int32_t cost = NationProductionCost(state.nation, weapon);
    if (cost > nation.funds)
        return false;
    // The site number is checked before PlannedPartyStatus indexes the site table with it. Funds
    // are taken after the party is placed, so a refusal costs nothing.
    if (entry.site >= kSiteCount || PlacePurchasedParty(state.nation, entry.site, weapon, PlannedPartyStatus(entry.site)) == kNoIndex)
        return false;
    nation.funds -= cost;
    RebuildCellPartyIndex();
    if (!IsSingleGame()) {
        if (IsNetHost())
            RelayProduction(state.nation, entry.site, weapon);
        else
            RelayProductionRequest(state.nation, entry.site, weapon);
    }
    return true;
}

void WorkThroughNeeds(Plan& plan) {
    for (int i = 0; i < plan.needs.count; ++i) {
        if (ShouldStop(plan))
            return;
        TakeCensus(plan);
        const int code = plan.needs.codes[i];
        const Choice choice = ChooseGroup(plan, code);
        if (choice.group == kNoGroup)
            continue;
        const uint16_t weapon = ChooseWeaponForNeed(choice.group, code, choice.preference);
        if (weapon >= kWeaponCount)
            continue;
        // Asked once the weapon is known, as PickSite uses up a slot even if nothing is bought.
        ProducerEntry* entry = PickSite(plan, choice.group);
        if (entry && CreateParty(plan, *entry, weapon))
            ++plan.created;
    }
}

int RunPlan(Plan& plan) {
    if (ShouldStop(plan) || BuildProducers(plan) == 0)
        return 0;
    // AppendMix reads the census, so it has to be taken before the needs are built.
    TakeCensus(plan);
    BuildNeeds(plan);
    WorkThroughNeeds(plan);
    RefreshChildren();
    return plan.created;
}

} // namespace

// A full list drops the code without a sign.
void NeedList::Append(uint8_t code) {
    if (count < kNeedListMax)
        codes[count++] = code;
}

int GetPartyLimit() {
    return 0;
}

// A new party counts as having acted. Bits 0 and 1 of the site's flags add one stow mark each. The
// caller must make sure the site is below kSiteCount.
uint16_t PlannedPartyStatus(uint16_t site) {
    const uint16_t flags = GetSiteTable()[site].stowFlags;
    uint16_t status = kPartyActed;
    if (flags & 0x01)
        status |= kPartyStowed;
    if (flags & 0x02)
        status |= kPartyStowed2;
    return status;
}

uint16_t ChooseWeaponForNeed(int, int, int) {
    return kNoIndex;
}

int PlanProduction(ReachCellRecord* grid, uint8_t* workArea) {
    if (!SetUpThinkState(grid, workArea))
        return 0;
    ThinkState& state = GetThinkState();
    // The list lies in the work area behind the first kThinkQueueBytes, so the area needs room for
    // kProducerEntryMax entries after them.
    state.productionList = workArea + kThinkQueueBytes;
    Plan plan;
    plan.state = &state;
    plan.producers = reinterpret_cast<ProducerEntry*>(state.productionList);
    const int created = RunPlan(plan);
    // The searches leave their marks in the caller's grid, so it is cleared even when nothing was
    // bought.
    ClearReachGrid(grid);
    return created;
}
