#pragma once
// What a map or game file holds, read from the file alone for choosing a map: its name, the
// nations that can be played, its sites by owner and type, its comments. Building it never
// touches the running game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MapImage;

inline constexpr int kSummaryOwnerRows = 5;

struct MapSummary {
    uint16_t playableMask = 0;  // bit n - 1: nation n's controller kind is neither 0 nor 1
    uint16_t fogOfWar = 0;
    uint16_t playableCount = 0;
    uint16_t difficulty = 0;    // 0 to 9
    uint16_t siteCounts[kSummaryOwnerRows][16] = {}; // row owner - 1 (nations 1 to 4), column type - 27
    std::string name;           // the map title, at most 32 bytes (CP932)
    std::string comments[5];    // 0 general, 1 to 4 the nations (CP932)
    std::string path;
    bool savedGame = false;     // a saved game's file, else a map's
};

// The summary of the map or game file at `path`: 1, or 0 (summary untouched) when the file
// cannot be read or is neither a map nor a game file. Only sites of a site type owned by
// nations 1 to 4 are counted.
int BuildMapSummary(const char* path, MapSummary* summary);
// The same in two steps, for a chooser that also draws the file's mini-maps: the file read into
// the caller's scratch image (1, or 0 with the same refusals), then the summary of that image.
int ReadSummaryImage(const char* path, MapImage* image);
MapSummary SummarizeMapImage(const MapImage& image, const char* path);

// The current summary, the one the file dialog's preview shows.
MapSummary& GetMapSummary();
// Forgets the current summary; 1.
int ClearMapSummary();

// The network host's map check: the map has a nation for every occupied player slot.
bool MapSeatsPlayers(const MapSummary& summary, int occupiedSlots);

// A comment cut into the lines of a comment list of `width` bytes: a newline ends a line and is
// dropped, and so is one that starts a line; a double-byte character is kept whole, joining the
// line it starts on when `joinAtEdge` (so a line may grow to width + 1), else starting the next
// one. Empty lines are not listed; at most 512.
std::vector<std::string> CutCommentLines(std::string_view text, size_t width, bool joinAtEdge);
