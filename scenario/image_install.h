#pragma once
// Moving whole images between memory and the game-state tables.
#include "scenario/map_image.h"

// True when every table a map image fills exists (header, sites, nations, cells, extra layer,
// place labels, parties, comments); `withTurnStats` adds the turn statistics.
bool MapTablesAvailable(bool withTurnStats);
// Live sections an installer leaves as they are (a bit set): a file read keeps nothing, an
// image received from another machine keeps this machine's comments.
enum KeptSections : unsigned { kKeepNothing = 0, kKeepComments = 1 };
// Copies every section of a checked map image into the live tables but the `kept` ones.
void InstallMapSections(const MapImage& image, unsigned kept);
// Copies a checked game image (map sections and turn statistics) into the live tables but the
// `kept` ones.
void InstallGameSections(const GameImage& image, unsigned kept);
// Fills the image's sections (all but the file header) from the live tables.
void CaptureMapSections(MapImage& image);
void CaptureGameSections(GameImage& image);
// Writes a complete file header: the magic of `kind` (0 to 5), the kind byte, the written
// byte, the accessor byte; the other bytes 0.
void SetFileHeader(FileHeader& header, int kind, uint8_t kindByte, uint8_t written, uint8_t accessorByte);
