#pragma once
// The rename dialog of the party table.
#include <cstdint>

#include "model/party_record.h"
#include "platform/win_types.h"

// Asks for the party's new name; 1 when the name was changed, 0 when cancelled or on failure.
int RenameParty(HWND owner, uint16_t party);
// Stores a typed name (CP932) as the party's name: cut at the 16-byte field before a
// double-byte character the cut would split, the rest of the field cleared.
void StorePartyName(PartyRecord& party, const char* typed);
