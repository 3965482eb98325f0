#pragma once
// Small reads of the nation table and the map header.
#include <cstddef>
#include <cstdint>

// The 16-byte name of nation index 0 to 3, terminated, into `buffer` (17 bytes hold it whole;
// a smaller buffer gets a cut that keeps double-byte characters whole). Another index gives "".
void GetNationName(int nationIndex, char* buffer, size_t bufferSize);
// Sites of site-type index 0 to 15 (type 27 + index) owned by nation index 0 to 3, or with -1
// the whole map's count of sites in play from the header. 0 for any other argument.
int GetNationSiteCount(int nationIndex, int siteTypeIndex);
// The nation on move (map header +68); 0 when there is no game state.
int GetNationOnMove();
// Stores the header's current turn (0 when there is no game state).
void GetCurrentTurn(uint16_t* turn);
