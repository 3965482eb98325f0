#pragma once
// The built-in parties of missile bases (site type 38) and fortresses (41): made from the site's
// stored ammunition when the site fires, and dissolved again after use or at the next turn start.
#include <cstdint>

// The built-in weapon of site `site`: 590 for a fortress, 583 + variant for a missile base of
// type 38; 0xFFFF for other sites and for a variant beyond the weapon table.
uint16_t GetSiteBuiltInWeapon(uint16_t site);
// Fills the site's four ammunition bytes from its built-in weapon's initial loadout (low bytes).
void InitSiteAmmo(uint16_t site);
// The built-in party of site `site` at hex (x, y), or 0xFFFF when the site has none to give:
// no site, used this turn, no ammunition, not a base or fortress, or not owned by the nation on
// move. `party` is the party picked on the hex (0xFFFF none); it does not change the answer.
uint16_t CreateSiteParty(int x, int y, uint16_t party, uint16_t site);
// Makes a site-bound party of `weapon` for nation 1 to 4 in its first free slot; 0xFFFF and no
// change when every slot is used or an argument names nothing.
uint16_t MakeSiteParty(int x, int y, uint16_t weapon, uint16_t site, int nation);
// The built-in party of every missile base (type 38) owned by the nation on move.
void CreateMissileBaseParties();
// Frees every site-bound party of all nations.
void RemoveSiteParties();
