#pragma once
// Whether the acting party may perform each command where it stands, and which targets it has.
// They read the command state (acting party and nation, selection state, the hex the party
// stands on after its move) and the command-hex digest of the move (GetActingCellInfo). They
// change no game state: the only thing they write is the target mark of the view cells (0x20).
// Every one answers 0 for party 0xFFFF or a free record.
#include <cstdint>

#include "model/game_arenas.h"

// Button predicates: 1 when the command may be given, else 0.

// Battle: some seen party of another nation can be attacked now (each such hex gets marked).
int CanBattle(uint16_t party);
// Fire: a launcher with ammunition, a free party slot of the nation, a target that a launcher
// reaches, and a free neighbour hex on the map for the munition.
int CanFire(uint16_t party);
// Occupation: the weapon occupies, and the command hex holds a site of a nation neither the
// party's own nor allied with it (a neutral site included).
int CanOccupy(uint16_t party);
// Transformation: the weapon transforms, and the form it turns into can stand on the command hex.
int CanTransform(uint16_t party);
// Destruction: site `site` at (x, y) of the command hex is destroyed in place (abilities 0x800
// and 0x2000), or a bomber (0x1000) with site-attack ammunition has an intact non-allied site
// beside (x, y); those sites are marked.
int CanDestroy(uint16_t party, uint16_t site, int x, int y);
// Repair: the weapon repairs, the party is not stored in an own site, and site `site` is its
// nation's and destroyed.
int CanRepair(uint16_t party, uint16_t site);
// Merge: the neighbours holding a party of the same weapon and nation below full strength go
// into `list` (six places, the rest 0xFFFF) and are marked while target marking is on.
int CanMerge(uint16_t party, uint16_t list[6]);
// Store or land in the site of the command hex.
int CanStore(uint16_t party);
// Load or land on a carrier on the command hex or in its site.
int CanLoad(uint16_t party);
// Armament change: two loadouts with ammunition, and the party carried or in an own site that
// admits its movement type.
int CanChangeLoadout(uint16_t party);

// Target predicates.

// 1 when `party` may attack `target` now with an armament that is no launcher; the target's
// hex mark is cleared first and set again when allowed, seen and target marking is on.
int CanAttackParty(uint16_t party, uint16_t target);
// 1 when a launcher of `party` reaches `target` at two hexes or more; marks as CanAttackParty.
int CanLaunchAt(uint16_t party, uint16_t target);
// 1 when a launcher of `party` whose munition bombs sites reaches site `site` at two hexes or
// more; marks the site's hex the same way.
int CanLaunchAtSite(uint16_t party, uint16_t site);
// Tries CanLaunchAt on every seen party of another nation and CanLaunchAtSite on every site of
// another owner; 1 when any was allowed.
int MarkLaunchTargets(uint16_t party);
// 1 when `party` may board `carrier`: same nation, the carrier's place rule, room aboard (a full
// carrier only for a party already aboard) and the carriable-by flag the carrier's class needs.
int CanBoardCarrier(uint16_t party, uint16_t carrier);

// Helpers.

// The site of the party's own nation whose party list holds it; 0xFFFF when none.
uint16_t FindPartySite(uint16_t party);
// 1 when the movement-group word of site-type row 0 to 15 admits the movement type of `weapon`
// (type 0 needs 0x01, type 1 0x08, types 2 to 4 0x02, types 5 to 7 0x04); 0 for anything else.
int SiteAcceptsWeapon(uint16_t weapon, int row);
// The first free party index of nation 1 to 4; 0xFFFF when all 200 are used or for another nation.
uint16_t FindFreePartySlot(int nation);
// The first armament slot of kind 11 (site attack) with ammunition; 0xFFFF when none.
uint16_t FindSiteAttackArmament(uint16_t party);
// The used places among the first six of the site's party list; 0 for no site.
int CountSiteParties(uint16_t site);
