#pragma once
// The acting party leaving the site it was stored in, or the carrier that carried it, before it
// moves off or fights. Entering a site or a carrier is in cargo.h.

// Takes the command state's acting party out of the party list of the site on the command's
// source hex when it was stored there (status 0x10 or 0x20): the list is compacted and both
// flags are cleared; the entry goes even when the site has since changed hands, so no list
// names a party that stands on the map again. When it was carried (0x08), its carrier's cargo
// list loses it and is compacted, the carrier's count and flag 0x04 follow, and the party loses
// 0x08 and its carrier word. Nothing for no acting party or a free record.
void DetachActingParty();
