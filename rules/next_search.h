#pragma once
// The next-party and next-site commands: each press moves the current hex to the nation on
// move's next party or site that still has something to do in this phase.

// Makes the next party of the nation on move the current hex and party and flashes it: a used
// party on the map; in the action phase one that has neither acted nor been loaded. Nothing
// happens when there is none.
void FindNextParty();
// Makes the next site of the nation on move that can act in this phase the current hex and
// flashes it: in the production phase a capital, port, airport or factory with a free place; in
// the action phase a missile base or fortress able to fire, or a site holding an own party that
// has not acted. Nothing happens in other phases or when there is none.
void FindNextSite();
// Both searches start from the first party and site again.
void ResetSearchCursors();
