#pragma once
// The production planner of a computer nation: counts the enemy's and its own parties, lists its
// needs, chooses a weapon and a producing site for each and creates the party there. It is
// switched off: nothing calls PlanProduction, the party limit answers 0 and the weapon chooser
// answers none.
#include <cstddef>
#include <cstdint>

#include "model/grid_records.h"

// One producer site (in the work area at the production-list pointer; site 0xFFFF ends the list).
#pragma pack(push, 1)
struct ProducerEntry {
    uint16_t site;            // site index, 0xFFFF ends the list
    uint16_t freeSlots;       // decreased when a party is planned there
    uint16_t groups;          // the site's movement groups
    uint16_t reached;         // 1 when the search from the target HQ reached its hex
    uint16_t anchorDistance;  // hex distance from the anchor hex
    uint16_t targetDistance;  // hex distance from the target HQ
};
#pragma pack(pop)
static_assert(sizeof(ProducerEntry) == 12);

inline constexpr int kProducerEntryMax = 100;
inline constexpr int kNeedListMax = 16;
// Need codes 0..10 (0..2 close attack, 3..5 ranged, 6 category-6 group, 7 low-flying air,
// 8 category-8, 9 transport, 10 category-10).
inline constexpr uint8_t kNeedCodeMax = 10;

// The list of needs of one plan run; an append to a full list is ignored.
struct NeedList {
    uint8_t codes[kNeedListMax] = {};
    int count = 0;
    void Append(uint8_t code);
};

// Fills the think state as a think run does, plans for the nation on move, then clears the reach
// grid. Answers the number of parties created.
int PlanProduction(ReachCellRecord* grid, uint8_t* workArea);
// The most parties a computer nation plans up to (fixed answer 0: the planner stops at once).
int GetPartyLimit();
// The status of a party the planner creates in site `site` (0 to 455): acted, plus 0x10 when the
// site's stowing flags have 0x01 and 0x20 when they have 0x02.
uint16_t PlannedPartyStatus(uint16_t site);
// The weapon for a need of `code` from producer group `group` with a preference (a class code,
// 11, 20 or 0 for none); fixed answer 0xFFFF (none).
uint16_t ChooseWeaponForNeed(int group, int code, int preference);
