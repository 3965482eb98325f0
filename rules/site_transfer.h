#pragma once
// Handing a nation's sites to another nation, and taking over a fallen nation.

// Every site whose cell owner word is `oldOwner` goes to `newOwner` (cell and site owner): the
// parties inside are destroyed, the hex is repainted, and for a new owner 1 to 4 the site's
// sighting is added with the new owner's alliance mask. Nothing for a new owner outside 0 to 4.
void TransferNationSites(int oldOwner, int newOwner);
// Nation `nation` falls to `conqueror` (no command of the game does this): its parties are
// deleted, its sites and per-type site counts go to the conqueror, its fall turn becomes the
// current turn and its conqueror word `conqueror`, and its statistics of the turn are recorded
// without income. Nothing unless both are nations 1 to 4 and differ.
void AnnexNation(int nation, int conqueror);
