#pragma once
// The whole-file readers and writers of map and game files, the installers of images received
// from other machines, and the header writer. Every reader checks the image (image_check.h)
// before anything reaches the game-state tables: a refused file changes nothing. Every writer
// replaces its file safely (safe_file_write.h). All answer 1 for done, 0 for refused or failed.
#include <cstddef>
#include <cstdint>

#include "scenario/image_file_read.h"
#include "scenario/map_image.h"

// The magic of file kind 0 to 5; none for another kind.
const char* GetFileMagic(int kind);

// Reads a map file (a map image, or a saved game whose first part is one) and installs it. With
// a `buffer` (the network sender) the checked image is also left there, its person nations
// (kind 2) turned into computer ones (3) and its anthems renumbered 0 to 3, and it is installed
// so changed. The header is not examined.
int ReadMapFile(const char* path, MapImage* buffer);
// Installs a map image received from another machine; this machine's comments and party table
// stay.
int ApplyMapImage(const MapImage* image);
// Writes the game state as a map file ("TQMAP20", byte 14 = 101).
int WriteMapFile(const char* path);
// Reads a game file and installs it; `buffer` as for ReadMapFile, without the changes.
int ReadGameFile(const char* path, GameImage* buffer);
// Installs a game image received from another machine; this machine's comments stay.
int ApplyGameImage(const GameImage* image);
// Writes the game state as a complete game file ("TQGAME2", kind byte 4, byte 9 = 1), created
// when missing.
int WriteGameFile(const char* path);
// Op 2: makes sure the file exists (an existing one is untouched); op 4: ReadGameFile (path,
// none); op 8: WriteGameFile (path); any other op answers 0.
int GameFileOp(const char* path, int op);
// Rewrites the first 16 bytes of an existing file with a complete header: the magic of `kind`,
// `kindByte`, 1, then zeros. On failure shows 22003 with the caption "WriteHeadder".
int WriteHeadder(const char* path, int kind, int kindByte);
