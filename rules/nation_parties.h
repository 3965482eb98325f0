#pragma once
// Counting a nation's parties for the turn flow, and the acted flags of a new turn.

// Used slots of nation 1 to 4 (0 for any other number).
int CountUsedPartySlots(int nation);
// Used slots without status 0x02 (held by the scenario): parties that can act.
int CountReadyParties(int nation);
// Used slots that are launched munitions and have not acted yet.
int CountWaitingMunitions(int nation);
// Clears the acted status of the nation on move's parties and the used-this-turn word of every site.
void ClearActedFlags();
