#pragma once
// Small hand-made map and game images for the file tests, and helpers around them.
#include <memory>
#include <string>
#include <vector>

#include "scenario/map_image.h"

// Sites, parties and hexes of the small map, named for the tests.
namespace fixture {
inline constexpr int kCapital = 0;       // type 27 at (3, 4), Blue
inline constexpr int kPort = 1;          // type 31 at (10, 12), Red, holds party kStowed
inline constexpr int kMissileBase = 2;   // type 38 at (20, 5), neutral
inline constexpr int kTank = 0;          // Blue, on (3, 4)
inline constexpr int kShip = 1;          // Blue, on (5, 5), carries kPassenger
inline constexpr int kPassenger = 2;     // Blue, carried by kShip
inline constexpr int kStowed = 200;      // Red, inside kPort on its hex
inline constexpr int kPlainTerrain = 1;
} // namespace fixture

// A mostly empty valid map: three sites, four parties, one place label, game under way.
std::unique_ptr<MapImage> MakeSmallMap();
// The small map as a game file with a few turn statistics.
std::unique_ptr<GameImage> MakeSmallGame();

// A fresh folder for the files of one test; removed with everything in it when destroyed.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Path(const char* name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

void WriteBytes(const std::string& path, const void* data, size_t size);
std::vector<uint8_t> ReadBytes(const std::string& path);
// Every byte the file routines may change in the live game state: the regions of the map, the
// parties, the turn statistics, the comments and the work buffer.
std::vector<uint8_t> SnapshotLiveState();
