#pragma once
// Setting up a game: site parameters from the site-type table, nation defaults, the party table,
// and the first-turn refresh that makes the sites of absent nations neutral.

// Copies income, sighting ranges, stowing flags, capacity and group word from the type row
// into every site of type 27 to 42 (durability and occupation points stay). Answers 1.
int InitSitesFromTypes();
// Nation defaults of a new game: computer level 2 for computer and person nations, alliance
// mask and funds 0 for absent ones, the reserved word 255 for all. Answers 1.
int InitNations();
// Frees all 800 party slots. Answers 1.
int ClearAllParties();
// Every used party back to full: strength 10, its loadout's fuel, morale 30, its weapon's value.
// Answers 1.
int RefillAllParties();
// First-turn refresh of all sites (absent nations' sites turn neutral, capitals among them
// into large cities; built-in ammunition; type rows), then the HQ hexes and the labels.
void RefreshSites();
