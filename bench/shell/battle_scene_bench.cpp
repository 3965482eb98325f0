// One frame of the battle scene: the whole still picture composed (frame, cards, strength rows,
// both views with ten pictures each), and one explosion frame with its restore. Goal: at most
// 2 milliseconds a frame.
#include "display/battle_scene.h"
#include "display/battle_scene_pictures.h"
#include "display/category_icons.h"
#include "display/palettes.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "model/terrain_table.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "shell/settings.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Holds a unique_ptr, so a scene can be moved but not copied; the benchmarks borrow the image
// through get() and never own it.
struct BenchScene {
    SceneState state;
    ScenePictures pictures;
    std::unique_ptr<DibImage> image;
};

// Clearing the record first also supplies the terminator after the five copied name bytes. The
// carrier cannot stay zero, since 0 is itself a valid party index. Returning the index lets a call
// fill a battle record field directly.
uint16_t Party(uint16_t index, uint16_t weapon) {
    PartyRecord& p = GetPartyTable()[index];
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.name, "bench", 5);
    p.weapon = weapon;
    p.strength = 10;
    p.carrier = 0xFFFF;
    return index;
}

// The setup runs once, on the first call, and both benchmarks then share the same scene. They
// fetch it before their loops, so none of the loading is timed.
BenchScene& Scene() {
    static BenchScene scene = [] {
        // Qt reads the platform name when it starts, so this comes first; the final 0 keeps a
        // value the user has already set.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        SetScriptedAnswersOnly(TRUE);
        SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
        SetProgramFolder(VELMORA_GAME_DIR);
        AllocGameArenas();
        SetTerrainTypeTable(GetBuiltInTerrainTable());
        SetDataPath(PATH_WEAPON, std::string(VELMORA_GAME_DIR) + "/real");
        SetDataPath(PATH_BACKGROUND, std::string(VELMORA_GAME_DIR) + "/realbg");
        LoadGamePaletteFile(nullptr, (std::string(VELMORA_GAME_DIR) + "/ter32.bmp").c_str());
        LoadRealFightCategoryBitmap();
        for (int w : {1, 2}) {
            WeaponRecord& weapon = GetWeaponTable()[w];
            weapon.targetClass = 2;
            weapon.classCode = 17;
            weapon.formation = 3;
            weapon.picture = 7;
        }
        BattleRecord record{};
        record.attacker = Party(0, 1);
        // With 200 parties to a nation, index 200 is the first slot of the second nation (200 /
        // 200 = 1, remainder 0), so the two sides differ.
        record.defender = Party(200, 2);
        record.attackerTerrain = 1;
        record.targetTerrain = 10;
        record.defenderResult.losses = 4;
        record.attackerResult.losses = 4;
        BenchScene s;
        s.state = FillSceneState(record);
        // Runs after FillSceneState, whose assignment replaces the whole state and would wipe
        // these positions. The address comparison is true for the attacker only.
        for (SceneSide* side : {&s.state.attacker, &s.state.defender})
            SetBattleSpritePositions(GetWeaponTable()[side->weapon], side == &s.state.attacker, side->places,
                                     side->blasts);
        s.pictures = LoadScenePictures(s.state, true);
        s.image = CreateSceneImage(nullptr);
        return s;
    }();
    return scene;
}

void BM_ComposeBattleScene(benchmark::State& state) {
    BenchScene& s = Scene();
    for (auto _ : state) ComposeScene(nullptr, s.image.get(), s.pictures, s.state);
}
BENCHMARK(BM_ComposeBattleScene)->Unit(benchmark::kMicrosecond);

void BM_BattleSceneExplosionFrame(benchmark::State& state) {
    BenchScene& s = Scene();
    const SceneStep frame{SceneStep::kBlastFrame, true, 0, 3, 32, false};
    const SceneStep restore{SceneStep::kBlastRestore, true, 0, 3, 0, false};
    // Each pass draws the blast and then restores the same place, so the reported time covers the
    // pair and blasts do not pile up between passes.
    for (auto _ : state) {
        DrawSceneStep(s.image.get(), s.pictures, s.state, frame);
        DrawSceneStep(s.image.get(), s.pictures, s.state, restore);
    }
}
BENCHMARK(BM_BattleSceneExplosionFrame)->Unit(benchmark::kMicrosecond);

} // namespace
