#pragma once
// What the tests of velmora-tool's rule commands share: the tool's command line, a small map over
// the built data set, and a weapon of that data set to put on it.
#include <cstdint>
#include <string>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/map_records.h"
#include "model/program_folder.h"
#include "tests/rules/tiny_map.h"
#include "tests/tools/temp_folder.h"

// The tool's path, quoted for a shell command line.
inline const std::string kTool = ShellQuoted(VELMORA_TOOL_PATH);

// The first weapon of the loaded data set that moves on the ground with at least 4 movement
// points and 4 fuel in its initial loadout; kNoIndex when there is none.
inline uint16_t FindGroundWeapon() {
    const WeaponRecord* weapons = GetWeaponTable();
    for (uint16_t w = 0; weapons && w < kWeaponCount; ++w) {
        const LoadoutRecord& loadout = weapons[w].loadouts[weapons[w].initialLoadout & 3];
        if (weapons[w].moveType >= 2 && weapons[w].moveType <= 4 && loadout.move >= 4 && loadout.fuel >= 4)
            return w;
    }
    return kNoIndex;
}

// A small hand-made map with the weapons of the built data set, and a folder for the files the
// tool reads and writes.
class DataSetMapTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetProgramFolder(VELMORA_GAME_DIR);
        ASSERT_EQ(LoadGameData(), 1);
    }

    TempFolder folder;
};
