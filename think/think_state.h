#pragma once
// The computer player's working record, the think run over the think-command list, the per-party
// condition test, the small party predicates and the order issuers every think letter uses.
// Everything works on the party under the think cursor of GetThinkState().
#include <cstdint>

#include "model/game_arenas.h"
#include "rules/order_record.h"

// The work area handed to a think run (WorkBuffer + 2,048, at least 16,384 bytes) starts with the
// ring queue of every range search; the path buffer and the production list follow it.
inline constexpr size_t kThinkQueueBytes = 8192;
// The target nation and HQ fields when nothing is chosen or a nation has no HQ on the grid.
inline constexpr uint16_t kNoTargetNation = 0;
inline constexpr uint16_t kNoThinkHex = 255;

struct ThinkState {
    MapHeader* header = nullptr;
    SiteRecord* sites = nullptr;
    NationRecord* nations = nullptr;
    CellRecord* cells = nullptr;
    PartyRecord* parties = nullptr;
    TurnStatsRecord* turnStats = nullptr;
    WeaponRecord* weapons = nullptr;
    uint16_t nation = 0;            // the thinking nation 1..4
    uint16_t homeX = kNoThinkHex;   // its HQ hex; 255, 255 when the HQ lies outside the grid
    uint16_t homeY = kNoThinkHex;
    uint16_t nearThreat = 0;        // a hostile party within 8 hexes of the HQ
    uint16_t targetNation = kNoTargetNation; // 1..4, or none
    uint16_t targetX = kNoThinkHex; // the target's HQ hex, 255, 255 when none
    uint16_t targetY = kNoThinkHex;
    uint16_t targetReachable = 0;   // the target HQ was reached by the target search
    ReachCellRecord* grid = nullptr; // the game's reach grid
    uint8_t* workArea = nullptr;     // first kThinkQueueBytes: the search queue
    uint8_t* productionList = nullptr; // work area + 8,192 (production planner)
    uint8_t* pathBuffer = nullptr;     // work area + 8,192: traced path, or the K/L area map
    ThinkCommandRecord command{};   // copy of the current command; its repeat byte counts down
    uint16_t commandCount = 0;      // commands before the first zero letter, 1..64
    uint16_t commandIndex = 0;      // 0-based index of the current command
    uint16_t firstParty = 0;        // (nation - 1) x 200
    uint16_t endParty = 0;          // firstParty + 200
    uint16_t cursor = 0;            // the party the next step looks at
    uint8_t farThreat = 0;          // a hostile party within 16 hexes of the HQ
    OrderRecord order{};            // the one order record the issuers fill
};

// The one record of the computer player (kept between think runs).
ThinkState& GetThinkState();
// Forgets every field: no target nation, no HQ. For a new game and for tests.
void ResetThinkState();

// Steps 1 to 3 of a think run (and of the production planner): table pointers, the nation on
// move, its HQ, the threat flags and the target nation. 0 when no game or no nation 1..4 is on
// move (nothing is changed then).
int SetUpThinkState(ReachCellRecord* grid, uint8_t* workArea);
// The whole start of a think run (StartThink forwards here): set-up, then the command list.
// 0 when the nation has no party at all, or the list's first letter is 0.
int PrepareThinkRun(ReachCellRecord* grid, uint8_t* workArea);
// One think step: looks at one party and runs the current command on it (or, in the munition
// phase, the munition branch on a launched munition). Answers command index x 100 / command
// count, and 100 after issuing the end order at the end of the list (a list without a zero letter
// ends after its 64th command).
int ThinkStep();

// 1 when (x, y) lies on the 64 x 64 grid.
inline bool IsThinkHex(int x, int y) {
    return x >= 0 && x < kMapGrid && y >= 0 && y < kMapGrid;
}
// 1 when a target nation 1..4 is chosen and its HQ hex lies on the grid.
int HasThinkTarget();

// The cursor party's record and weapon (valid while a handler runs).
PartyRecord& ThinkParty();
const WeaponRecord& ThinkWeapon();

// 0 fit; 1 low on fuel, or out of ammunition though its loadout carries some; 2 strength 5 or
// less (wins over 1). On the cursor party.
int GetPartyCondition();
// None of the status flags 0x38: neither carried nor inside a site.
int IsPartyOnMap(const PartyRecord& party);
// Not carried, or carried and its carrier lets it unload where it stands.
int CanLeavePosition(const PartyRecord& party);
// The lesser of its fuel and its loadout's movement points.
int GetThinkMovePoints(const PartyRecord& party, const WeaponRecord& weapon);
// The sum of the party's four ammunition words.
int ThinkAmmoSum(const PartyRecord& party);

// Order issuers on the cursor party: each fills the order record and runs it with ExecuteOrder,
// answering its result (0 also when the party cannot be placed: missing from its carrier's or
// site's list). With `move` set the party first moves to (x, y); without it the destination is its
// own hex. The attack issuer chooses fire (type 7) for class code 30 and weapons 583..589.
int IssueEndOrder();
int IssueMoveOrder(int x, int y);
int IssueAttackOrder(int move, int x, int y, int targetX, int targetY);
int IssueDestroyOrder(int move, int x, int y, int targetX, int targetY);
int IssueOccupyOrder(int move, int x, int y);
int IssueRepairOrder(int move, int x, int y);
int IssueStoreOrder(int move, int x, int y);
int IssueLoadOrder(int move, int x, int y, uint16_t carrier);
