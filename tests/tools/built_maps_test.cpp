// The built test maps: each is what the sources make, passes the program's own image check and
// loads through the map-file reader into the game state, and is the battlefield it is meant
// to be.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/party_record.h"
#include "scenario/image_check.h"
#include "scenario/image_file_read.h"
#include "scenario/map_files.h"
#include "tests/scenario/file_message_recorder.h"
#include "tests/tools/temp_folder.h"
#include "tools/databuild/data_set.h"

namespace {

struct MapExpectation {
    const char* name;
    int size;
    int nations;            // nations that take part
    int partiesPerNation;   // at least, for each of them
    bool island;            // a piece of land with a site that no land path joins to the rest
    bool everyTerrain;      // every terrain type 0 to 42, so every site type too
};

// Nations and the island flag must match exactly, so a map marked without an island fails if it
// gains one. The number of parties is only a lower limit.
const MapExpectation kMaps[] = {
    {"test16", 16, 2, 10, false, false},
    {"test16x4", 16, 4, 9, false, false},
    {"test32", 32, 3, 10, true, false},
    {"test64", 64, 4, 101, false, true},
};

std::string MapPath(const char* name) {
    return std::string(VELMORA_GAME_DIR) + "/map/" + name + ".vez";
}

bool IsWater(int terrain) {
    return terrain == 4 || terrain == 5 || terrain == 6 || terrain == 9;  // lake, shoal, shallows, sea
}

// The number of land areas (joined through neighbouring land hexes) that hold a site.
int LandAreasWithSites(const MapImage& image) {
    const int n = image.mapHeader.mapSize;
    std::vector<int> area(kCellCount, -1);
    int areas = 0;
    std::set<int> withSites;
    for (int start = 0; start < kCellCount; ++start) {
        const int sx = start % kMapGrid, sy = start / kMapGrid;
        if (sx >= n || sy >= n || area[start] >= 0 || IsWater(image.cells[start].terrain)) continue;
        std::vector<int> stack = {start};
        // A hex is marked when it is pushed, not when it is taken off, so it cannot enter the
        // stack twice.
        area[start] = areas;
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            if (image.cells[k].site != kNoIndex) withSites.insert(areas);
            const int x = k % kMapGrid, y = k / kMapGrid, shift = y % 2;  // odd rows lie half a hex to +x
            // From 3, 2 in an even row the upper neighbours are x 2 and 3. From 3, 3 in an odd row
            // they are x 3 and 4.
            const int next[6][2] = {{x - 1, y}, {x + 1, y}, {x - 1 + shift, y - 1}, {x + shift, y - 1},
                                    {x - 1 + shift, y + 1}, {x + shift, y + 1}};
            for (const auto& [nx, ny] : next) {
                // The limit is the map's own size and not the storage grid, or land could join up
                // through cells outside the map.
                if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
                const int j = ny * kMapGrid + nx;
                if (area[j] < 0 && !IsWater(image.cells[j].terrain)) {
                    area[j] = areas;
                    stack.push_back(j);
                }
            }
        }
        ++areas;
    }
    return static_cast<int>(withSites.size());
}

TEST(BuiltMaps, AreWhatTheSourcesMake) {
    const DataSetFiles files = BuildDataSet(std::string(VELMORA_SOURCE_DIR) + "/data");
    std::set<std::string> names;
    for (const auto& [name, bytes] : files.maps) {
        names.insert(name);
        // The files in the game folder are compared byte for byte with a fresh build, so a map
        // left over from older sources fails here.
        EXPECT_EQ(ReadWholeFile(std::string(VELMORA_GAME_DIR) + "/" + name), bytes) << name;
    }
    // The loop above passes whatever number of maps was built, so the expected names are looked
    // for separately.
    for (const MapExpectation& expected : kMaps) EXPECT_TRUE(names.count(std::string("map/") + expected.name + ".vez")) << expected.name;
    for (const auto& [name, bytes] : files.briefings) {
        EXPECT_EQ(ReadWholeFile(std::string(VELMORA_GAME_DIR) + "/" + name), bytes) << name;
    }
}

// Every road link is answered by the neighbour it points to, so roads join across hex sides.
TEST(BuiltMaps, RoadsJoinAcrossHexSides) {
    // The order makes directions d and 5 - d opposites. From 3, 2 bit 0 leads north-east to 3, 1.
    // That is an odd row, where bit 5 has column step 0 and leads back to 3, 2.
    static constexpr int kRowStep[6] = {-1, 0, 1, -1, 0, 1};  // north-east, east, south-east, north-west, west, south-west
    static constexpr int kColumnStep[2][6] = {{0, 1, 0, -1, -1, -1}, {1, 1, 1, 0, -1, 0}};
    for (const MapExpectation& expected : kMaps) {
        SCOPED_TRACE(expected.name);
        auto file = std::make_unique<EditWorkFile>();
        ASSERT_EQ(ReadAnyImageFile(MapPath(expected.name).c_str(), *file), ImageRead::kOk);
        const MapImage& image = file->map;
        int roadHexes = 0;
        for (int k = 0; k < kCellCount; ++k) {
            const int x = k % kMapGrid, y = k / kMapGrid;
            const uint16_t links = image.cells[k].edgeLinks;
            roadHexes += links != 0;
            for (int d = 0; d < 6; ++d) {
                if ((links & (1 << d)) == 0) continue;
                const int nx = x + kColumnStep[y & 1][d], ny = y + kRowStep[d];
                // The test stops here for a link that leaves the map, because the line below would
                // otherwise read a cell that is no neighbour.
                ASSERT_TRUE(nx >= 0 && ny >= 0 && nx < expected.size && ny < expected.size) << x << ", " << y;
                EXPECT_TRUE(image.cells[ny * kMapGrid + nx].edgeLinks & (1 << (5 - d))) << x << ", " << y << " bit " << d;
            }
            // A hex has six sides, so no bit above the sixth may be set.
            EXPECT_EQ(links & ~0x3F, 0);
        }
        // A map without roads would pass all the link checks, so a minimum is asked for.
        EXPECT_GT(roadHexes, 10) << "the map should carry roads";
    }
}

TEST(BuiltMaps, NameTownsOverTheMap) {
    for (const MapExpectation& expected : kMaps) {
        SCOPED_TRACE(expected.name);
        auto file = std::make_unique<EditWorkFile>();
        ASSERT_EQ(ReadAnyImageFile(MapPath(expected.name).c_str(), *file), ImageRead::kOk);
        int named = 0;
        for (const PlaceLabelRecord& label : file->map.placeLabels) {
            // An anchor of kNoIndex marks an unused label, which has no cell to look up.
            if (label.anchorX == kNoIndex) continue;
            ++named;
            EXPECT_NE(file->map.cells[label.anchorY * kMapGrid + label.anchorX].site, kNoIndex)
                << "a place name off a site at " << label.anchorX << ", " << label.anchorY;
        }
        EXPECT_GE(named, 4);
    }
}

TEST(BuiltMaps, PassTheImageCheckAndLoadIntoTheGame) {
    // The map-file reader loads into the game arenas, so they must exist before the first map and
    // are freed after the last.
    ASSERT_TRUE(AllocGameArenas());
    for (const MapExpectation& expected : kMaps) {
        SCOPED_TRACE(expected.name);
        auto file = std::make_unique<EditWorkFile>();
        ASSERT_EQ(ReadAnyImageFile(MapPath(expected.name).c_str(), *file), ImageRead::kOk);
        const MapImage& image = file->map;
        ImageProblems problems;
        EXPECT_EQ(CheckMapImage(image, &problems), 1);
        for (const std::string& problem : problems) ADD_FAILURE() << problem;

        // The recorder still holds what earlier reads reported, so it is emptied to judge this map
        // alone.
        RecordedFileMessages().clear();
        // This is a second read of the same file, now into the game state. The header is then
        // taken from there and not from the image above.
        EXPECT_EQ(ReadMapFile(MapPath(expected.name).c_str(), nullptr), 1);
        EXPECT_TRUE(RecordedFileMessages().empty());
        EXPECT_EQ(GetMapHeader()->mapSize, expected.size);

        EXPECT_EQ(image.mapHeader.mapSize, expected.size);
        int playing = 0;
        for (int n = 0; n < kNationCount; ++n) {
            const NationRecord& nation = image.nations[n];
            if (nation.controller == kControllerNone || nation.controller == kControllerAbsent) continue;
            ++playing;
            EXPECT_NE(nation.hqX, kNoIndex) << "nation " << n + 1 << " has no HQ hex";
            int parties = 0;
            // The party table is divided into equal blocks, one per nation, with nation 1 at index
            // 0. A slot whose weapon is kNoIndex is empty, so the sum counts the slots in use.
            for (int s = 0; s < kPartiesPerNation; ++s) parties += image.parties[n * kPartiesPerNation + s].weapon != kNoIndex;
            EXPECT_GE(parties, expected.partiesPerNation) << "nation " << n + 1;
        }
        EXPECT_EQ(playing, expected.nations);
        EXPECT_EQ(LandAreasWithSites(image) > 1, expected.island);
        if (expected.everyTerrain) {
            std::set<int> terrain;
            for (int k = 0; k < kCellCount; ++k) {
                // The storage grid is wider than a small map, and terrain in the cells outside it
                // must not count.
                if (k % kMapGrid < expected.size && k / kMapGrid < expected.size) terrain.insert(image.cells[k].terrain);
            }
            EXPECT_EQ(terrain.size(), size_t(kTerrainTypeCount));
        }
    }
    FreeGameArenas();
}

} // namespace
